#pragma once
// Shared by the advert tests: pictures and broken files made on the spot, and an application
// whose error handler records what the operator would have been shown.

#include "EArcheryError.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>

// Stands in for the program's application object: an EArcheryError leaving an event handler ends
// up here instead of in a message box.
class TErrorRecordingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *aReceiver, QEvent *aEvent) override
    {
        try {
            return QApplication::notify(aReceiver, aEvent);
        } catch (const EArcheryError &error) {
            Errors << error.Message();
            return true;
        }
    }

    static TErrorRecordingApplication *Instance() { return static_cast<TErrorRecordingApplication *>(qApp); }

    QStringList Errors;
};

#define NOCKLINE_ADVERT_TEST_MAIN(TestObject)                                                                          \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TErrorRecordingApplication app(argc, argv);                                                                    \
        TestObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A picture of one colour; the format follows the file's extension unless given.
inline bool WriteAdvertPicture(const QString &aFileName, const QSize &aSize, const QColor &aColour,
                               const char *aFormat = nullptr)
{
    QImage image(aSize, QImage::Format_RGB32);
    image.fill(aColour);
    return image.save(aFileName, aFormat);
}

inline bool WriteAdvertBytes(const QString &aFileName, const QByteArray &aBytes)
{
    QFile file(aFileName);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
}

// A PNG that declares aWidth x aHeight in its header but holds no picture data: a reader that
// believed the header would try to allocate width x height x 4 bytes.
inline QByteArray AdvertPngHeaderOnly(quint32 aWidth, quint32 aHeight)
{
    const auto crc32 = [](const QByteArray &aBytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : aBytes) {
            crc ^= static_cast<quint8>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    };
    const auto be32 = [](quint32 aValue) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((aValue >> (24 - 8 * i)) & 0xFF);
        return bytes;
    };
    QByteArray ihdr = QByteArrayLiteral("IHDR") + be32(aWidth) + be32(aHeight);
    ihdr += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + be32(13) + ihdr + be32(crc32(ihdr));
}

inline bool MakeAdvertFifo(const QString &aFileName)
{
    return ::mkfifo(QFile::encodeName(aFileName).constData(), 0600) == 0;
}

// True when aActual is aExpected give or take JPEG's rounding.
inline bool SameAdvertColour(const QColor &aActual, const QColor &aExpected)
{
    return qAbs(aActual.red() - aExpected.red()) <= 12 && qAbs(aActual.green() - aExpected.green()) <= 12 &&
           qAbs(aActual.blue() - aExpected.blue()) <= 12;
}
