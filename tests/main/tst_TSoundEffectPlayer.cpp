// The production signal player: which files it accepts as sounds, and the project's own
// three signal files.
#include "TSoundEffectPlayer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray le32(quint32 aValue)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(aValue, bytes.data());
    return bytes;
}

QByteArray le16(quint16 aValue)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(aValue, bytes.data());
    return bytes;
}

// A minimal WAV file: optional chunk before "fmt ", the given format tag, 4 bytes of data.
QByteArray wave(quint16 aFormatTag, const QByteArray &aChunkBefore = {})
{
    QByteArray fmt = le16(aFormatTag) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16);
    QByteArray body =
        "WAVE" + aChunkBefore + "fmt " + le32(quint32(fmt.size())) + fmt + "data" + le32(4) + QByteArray(4, '\0');
    return "RIFF" + le32(quint32(body.size())) + body;
}

} // namespace

class tst_TSoundEffectPlayer : public QObject {
    Q_OBJECT
private slots:
    void playableWave_data();
    void playableWave();
    void shippedSignals_data();
    void shippedSignals();
    void emptyPlayerIsSilent();
};

void tst_TSoundEffectPlayer::playableWave_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("playable");
    QTest::newRow("16-bit PCM") << wave(1) << true;
    QTest::newRow("extensible PCM") << wave(0xFFFE) << true;
    QTest::newRow("a LIST chunk before the format") << wave(1, "LIST" + le32(3) + "abc" + QByteArray(1, '\0')) << true;
    QTest::newRow("compressed (MP3 in WAV)") << wave(0x55) << false;
    QTest::newRow("text file named .wav") << QByteArray("not a sound at all") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    QTest::newRow("header cut short") << wave(1).left(20) << false;
    QTest::newRow("no format chunk") << QByteArray("RIFF" + le32(4) + "WAVE") << false;
}

void tst_TSoundEffectPlayer::playableWave()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, playable);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("signal.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QCOMPARE(TSoundEffectPlayer::IsPlayableWave(path), playable);
    TSoundEffectPlayer player;
    QCOMPARE(player.Load(path), playable);
}

void tst_TSoundEffectPlayer::shippedSignals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::newRow("one beep") << "beep.wav" << 0.45;
    QTest::newRow("two beeps") << "beepbeep.wav" << 1.1;
    QTest::newRow("three beeps") << "beepbeepbeep.wav" << 1.75;
}

void tst_TSoundEffectPlayer::shippedSignals()
{
    QFETCH(QString, name);
    QFETCH(double, seconds);
    QFile file(QStringLiteral(NOCKLINE_SOUNDS_DIR "/") + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(TSoundEffectPlayer::IsPlayableWave(file.fileName()));
    // 16-bit PCM, mono, and as long as the signal is meant to be.
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 20), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16(16));
    const double rate = qFromLittleEndian<quint32>(bytes.constData() + 24);
    const double length = qFromLittleEndian<quint32>(bytes.constData() + 40) / 2.0 / rate;
    QVERIFY2(qAbs(length - seconds) < 0.01, qPrintable(QString::number(length)));
    // Loud: the peak sample is near full scale.
    qint16 peak = 0;
    for (qsizetype i = 44; i + 1 < bytes.size(); i += 2)
        peak = std::max<qint16>(peak, qAbs(qFromLittleEndian<qint16>(bytes.constData() + i)));
    QVERIFY2(peak > 0.8 * 32767, qPrintable(QString::number(peak)));
}

void tst_TSoundEffectPlayer::emptyPlayerIsSilent()
{
    TSoundEffectPlayer player;
    QVERIFY(!player.Load(QStringLiteral("/no/such/beep.wav")));
    player.Play(); // nothing loaded: nothing happens, nothing breaks
}

QTEST_MAIN(tst_TSoundEffectPlayer)
#include "tst_TSoundEffectPlayer.moc"
