#pragma once
// Shared by the advert tests: pictures and broken files made on the spot, and an application
// whose error handler records what the operator would have been shown.

#include "archeryerror.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>

// Stands in for the program's application object: an ArcheryError leaving an event handler ends
// up here instead of in a message box.
class ErrorRecordingApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const ArcheryError &error) {
            errors << error.message();
            return true;
        }
    }

    static ErrorRecordingApplication *instance() { return static_cast<ErrorRecordingApplication *>(qApp); }

    QStringList errors;
};

#define NOCKLINE_ADVERT_TEST_MAIN(testObject)                                                                          \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        ErrorRecordingApplication app(argc, argv);                                                                    \
        testObject test;                                                                                               \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

// A picture of one colour; the format follows the file's extension unless given.
inline bool writeAdvertPicture(const QString &fileName, const QSize &size, const QColor &colour,
                               const char *format = nullptr)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(fileName, format);
}

inline bool writeAdvertBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A PNG that declares width x height in its header but holds no picture data: a reader that
// believed the header would try to allocate width x height x 4 bytes.
inline QByteArray advertPngHeaderOnly(quint32 width, quint32 height)
{
    const auto crc32 = [](const QByteArray &bytes) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char byte : bytes) {
            crc ^= static_cast<quint8>(byte);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    };
    const auto be32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((value >> (24 - 8 * i)) & 0xFF);
        return bytes;
    };
    QByteArray ihdr = QByteArrayLiteral("IHDR") + be32(width) + be32(height);
    ihdr += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no filter, no interlace
    return QByteArrayLiteral("\x89PNG\r\n\x1a\n") + be32(13) + ihdr + be32(crc32(ihdr));
}

inline bool makeAdvertFifo(const QString &fileName)
{
    return ::mkfifo(QFile::encodeName(fileName).constData(), 0600) == 0;
}

// True when actual is expected give or take JPEG's rounding.
inline bool sameAdvertColour(const QColor &actual, const QColor &expected)
{
    return qAbs(actual.red() - expected.red()) <= 12 && qAbs(actual.green() - expected.green()) <= 12 &&
           qAbs(actual.blue() - expected.blue()) <= 12;
}
