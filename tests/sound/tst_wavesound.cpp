// Reading the signal sounds: which files are accepted as sounds, what they decode to, and
// the project's own three signal files.
#include "wavesound.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// qToLittleEndian fixes the byte order whatever the host's, so le32(3) gives 03 00 00 00, as RIFF
// size fields need.
QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Negative samples are passed through quint16, which keeps their two's-complement bits.
QByteArray le16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A minimal WAV file: optional chunk before "fmt ", the given format tag, 4 bytes of data.
QByteArray wave(quint16 formatTag, const QByteArray &chunkBefore = {})
{
    // 16 bytes: tag, one channel, 22050 frames a second, 44100 bytes a second (22050 * 2), 2 bytes
    // a frame, 16 bits. The tag alone varies, so a row that changes it tests nothing else.
    QByteArray fmt = le16(formatTag) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16);
    QByteArray body =
        "WAVE" + chunkBefore + "fmt " + le32(quint32(fmt.size())) + fmt + "data" + le32(4) + QByteArray(4, '\0');
    // The RIFF size leaves out its own 8-byte header: without chunkBefore the body is 4 + 8 + 16 +
    // 8 + 4 = 40 bytes and the file 48.
    return "RIFF" + le32(quint32(body.size())) + body;
}

} // namespace

// Qt Test runs each test slot once per row of the slot with the same name plus _data, so the two
// must be renamed together.
class TestWaveSound : public QObject {
    Q_OBJECT
private slots:
    void playableWave_data();
    void playableWave();
    void shippedSignals_data();
    void shippedSignals();
    void decodesToTheOutputRate_data();
    void decodesToTheOutputRate();
    void missingFileDecodesToNothing();
};

void TestWaveSound::playableWave_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("playable");
    QTest::newRow("16-bit PCM") << wave(1) << true;
    QTest::newRow("extensible PCM") << wave(0xFFFE) << true;
    // The chunk's size says 3, but chunks are padded to an even length: a reader that skips only 3
    // bytes looks for "fmt " one byte too early.
    QTest::newRow("a LIST chunk before the format") << wave(1, "LIST" + le32(3) + "abc" + QByteArray(1, '\0')) << true;
    QTest::newRow("compressed (MP3 in WAV)") << wave(0x55) << false;
    QTest::newRow("text file named .wav") << QByteArray("not a sound at all") << false;
    QTest::newRow("empty file") << QByteArray() << false;
    // 20 bytes end just after the format chunk's size field, so the chunk is announced but none of
    // its fields are there.
    QTest::newRow("header cut short") << wave(1).left(20) << false;
    QTest::newRow("no format chunk") << QByteArray("RIFF" + le32(4) + "WAVE") << false;
}

void TestWaveSound::playableWave()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, playable);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("signal.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Closing flushes the content, which the calls below read back through the path.
    file.close();

    QCOMPARE(waveSound::isPlayable(path), playable);
    // Both functions are held to the same flag: a file accepted as playable must also decode, and
    // a refused one must not.
    QCOMPARE(waveSound::decode(path, 48000).has_value(), playable);
}

void TestWaveSound::shippedSignals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("beeps");
    // Beeps last 0.45 s with 0.2 s between them: two take 2 * 0.45 + 0.2 = 1.1 s, three take 1.35
    // + 0.4 = 1.75 s.
    QTest::newRow("one beep") << "beep.wav" << 0.45 << 1;
    QTest::newRow("two beeps") << "beepbeep.wav" << 1.1 << 2;
    QTest::newRow("three beeps") << "beepbeepbeep.wav" << 1.75 << 3;
    // An emergency stop is signalled with five or more short beeps.
    QTest::newRow("emergency") << "emergency.wav" << 1.8 << 6;
}

void TestWaveSound::shippedSignals()
{
    QFETCH(QString, name);
    QFETCH(double, seconds);
    QFile file(QStringLiteral(NOCKLINE_SOUNDS_DIR "/") + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The fixed offsets below hold only for a 16-byte format chunk placed first and followed
    // directly by the data chunk, with samples from byte 44. A signal file saved with further
    // chunks before its data would fail here even if it plays.
    const QByteArray bytes = file.readAll();
    QVERIFY(waveSound::isPlayable(file.fileName()));
    // 16-bit PCM, mono, and as long as the signal is meant to be.
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 20), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 22), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16(16));
    const double rate = qFromLittleEndian<quint32>(bytes.constData() + 24);
    // Data bytes / 2 bytes a sample / rate: 7200 bytes at 8000 Hz are 3600 samples, 0.45 s.
    const double length = qFromLittleEndian<quint32>(bytes.constData() + 40) / 2.0 / rate;
    QVERIFY2(qAbs(length - seconds) < 0.01, qPrintable(QString::number(length)));
    // Loud: the peak sample is near full scale.
    qint16 peak = 0;
    for (qsizetype i = 44; i + 1 < bytes.size(); i += 2)
        peak = std::max<qint16>(peak, qAbs(qFromLittleEndian<qint16>(bytes.constData() + i)));
    QVERIFY2(peak > 0.8 * 32767, qPrintable(QString::number(peak)));
    // Beeps: stretches of sound at least 50 ms apart.
    int beeps = 0;
    // -1 means nothing loud yet, so the first loud sample opens the first beep.
    qsizetype lastLoud = -1;
    const qsizetype gap = qsizetype(rate * 0.05);
    for (qsizetype i = 44, n = 0; i + 1 < bytes.size(); i += 2, ++n) {
        // A tone's own swings through zero are quiet too, but far shorter than the gap, so they
        // don't split a beep.
        if (qAbs(qFromLittleEndian<qint16>(bytes.constData() + i)) < 1000)
            continue;
        // At 8000 Hz the gap is 400 samples: loud samples 3599 and 5200 lie 1601 apart, so the
        // second starts a new beep.
        if (lastLoud < 0 || n - lastLoud > gap)
            ++beeps;
        lastLoud = n;
    }
    // QTEST fetches the expected count from the row's "beeps" column itself, hence no QFETCH for
    // it above.
    QTEST(beeps, "beeps");
}

void TestWaveSound::decodesToTheOutputRate_data()
{
    QTest::addColumn<QByteArray>("format"); // channels, rate, bits
    QTest::addColumn<QByteArray>("samples");
    QTest::addColumn<int>("outputRate");
    QTest::addColumn<QList<qint16>>("expected");

    const auto fmt = [](quint16 channels, quint32 rate, quint16 bits) {
        // Bytes per frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4, so 32000 bytes a
        // second at 8000 Hz.
        const quint16 block = quint16(channels * bits / 8);
        return le16(1) + le16(channels) + le32(rate) + le32(rate * block) + le16(block) + le16(bits);
    };
    QTest::newRow("16-bit mono at the output rate: unchanged")
        << fmt(1, 8000, 16) << le16(1000) + le16(quint16(-2000)) << 8000 << QList<qint16>{1000, -2000};
    QTest::newRow("stereo: the mean of both channels")
        << fmt(2, 8000, 16) << le16(1000) + le16(3000) + le16(quint16(-100)) + le16(quint16(-300)) << 8000
        << QList<qint16>{2000, -200};
    // 0x80 is silence, and the distance from it is scaled by 256: 0xC0 gives 64 * 256 = 16384,
    // 0x00 gives -32768. The explicit length 3 keeps the final zero byte, which would otherwise
    // end the string.
    QTest::newRow("8-bit unsigned") << fmt(1, 8000, 8) << QByteArray("\x80\xC0\x00", 3) << 8000
                                    << QList<qint16>{0, 16384, -32768};
    // Output sample n is read at input position n / 2: position 0.5 gives 500, and 1.5, past the
    // last sample, holds 1000.
    QTest::newRow("twice the rate: every other sample in between")
        << fmt(1, 4000, 16) << le16(0) + le16(1000) << 8000 << QList<qint16>{0, 500, 1000, 1000};
}

void TestWaveSound::decodesToTheOutputRate()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, samples);
    QFETCH(int, outputRate);
    // No pad byte follows the samples, so the 8-bit row ends in an odd-sized data chunk that must
    // still decode.
    const QByteArray body = "WAVE" + QByteArray("fmt ") + le32(quint32(format.size())) + format + "data" +
                            le32(quint32(samples.size())) + samples;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("s.wav")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF" + le32(quint32(body.size())) + body);
    file.close();
    const std::optional<QList<qint16>> decoded = waveSound::decode(file.fileName(), outputRate);
    // QVERIFY leaves the test on failure, so the optional is not dereferenced while empty.
    QVERIFY(decoded.has_value());
    QTEST(*decoded, "expected");
}

void TestWaveSound::missingFileDecodesToNothing()
{
    QVERIFY(!waveSound::isPlayable(QStringLiteral("/no/such/beep.wav")));
    QVERIFY(!waveSound::decode(QStringLiteral("/no/such/beep.wav"), 48000).has_value());
}

QTEST_MAIN(TestWaveSound)
#include "tst_wavesound.moc"
