// The signal output on a fake sound card: signals decoded once and mixed into the one open
// stream, and the stream opened again by itself when the device goes away.
#include "fakesignalstream.h"
#include "signaloutput.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using Samples = QList<qint16>;

class TestSignalOutput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void playsDecodedSignals();
    void emptyVoiceIsSilent();
    void reopensALostDevice_data();
    void reopensALostDevice();
    void noOutputAtStartUp_data();
    void noOutputAtStartUp();
    void staleSignalsDoNotSoundAfterAReopen();
    void chosenDevice();

private:
    std::unique_ptr<SignalOutput> makeOutput(bool ownThread = false);
    QString writeWave(const QString &name, const Samples &samples);

    std::shared_ptr<FakeSignalCard> m_card;
    QTemporaryDir m_dir;
};

void TestSignalOutput::init()
{
    m_card = std::make_shared<FakeSignalCard>();
}

std::unique_ptr<SignalOutput> TestSignalOutput::makeOutput(bool ownThread)
{
    SignalOutput::Options options;
    options.format.sampleRate = 8000;
    options.format.channels = 1;
    options.retryMs = 5;
    options.ownThread = ownThread;
    return std::make_unique<SignalOutput>(std::make_unique<FakeSignalStreamFactory>(m_card), options);
}

// A mono 16-bit WAV at the output's rate, so its samples come out unchanged.
QString TestSignalOutput::writeWave(const QString &name, const Samples &samples)
{
    const auto le32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    const auto le16 = [](quint16 value) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    QByteArray data;
    for (qint16 sample : samples)
        data += le16(quint16(sample));
    const QByteArray fmt = le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
    const QByteArray body =
        "WAVE" + QByteArray("fmt ") + le32(quint32(fmt.size())) + fmt + "data" + le32(quint32(data.size())) + data;
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("RIFF" + le32(quint32(body.size())) + body);
    return path;
}

void TestSignalOutput::playsDecodedSignals()
{
    auto output = makeOutput();
    QCOMPARE(m_card->opens, 1); // opened at once, before any signal
    SignalVoice beep(*output, 0);
    SignalVoice beepBeep(*output, 1);
    QVERIFY(beep.load(writeWave(QStringLiteral("a.wav"), {1000, 2000, 3000})));
    QVERIFY(beepBeep.load(writeWave(QStringLiteral("b.wav"), {-100, -100, -100, -100})));
    QCOMPARE(m_card->pull(2), Samples({0, 0}));
    beep.play();
    QCOMPARE(m_card->pull(2), Samples({1000, 2000}));
    beepBeep.play();
    beep.play();
    QCOMPARE(m_card->pull(5), Samples({900, 1900, 2900, -100, 0}));
    QCOMPARE(m_card->opens, 1); // playing opens nothing
}

void TestSignalOutput::emptyVoiceIsSilent()
{
    auto output = makeOutput();
    SignalVoice voice(*output, 2);
    QVERIFY(!voice.load(QStringLiteral("/no/such/beep.wav")));
    voice.play();
    QCOMPARE(m_card->pull(3), Samples({0, 0, 0}));
}

void TestSignalOutput::reopensALostDevice_data()
{
    QTest::addColumn<int>("failedAttempts");
    QTest::newRow("back at once (sound server restarted)") << 0;
    QTest::newRow("back after a while (speaker plugged in again)") << 3;
}

void TestSignalOutput::reopensALostDevice()
{
    QFETCH(int, failedAttempts);
    auto output = makeOutput();
    QSignalSpy notices(output.get(), &SignalOutput::notice);
    SignalVoice beep(*output, 0);
    QVERIFY(beep.load(writeWave(QStringLiteral("a.wav"), {5, 6})));

    m_card->refusals = failedAttempts;
    m_card->lose();
    QTRY_VERIFY(m_card->source);
    QCOMPARE(m_card->opens, 2 + failedAttempts);
    // Said once that it was lost and once that it is back, however many attempts it took.
    QTRY_COMPARE(notices.size(), 2);
    QVERIFY(notices.at(0).at(0).toString().contains(QStringLiteral("lost")));
    QVERIFY(notices.at(1).at(0).toString().contains(QStringLiteral("Fake speaker")));
    beep.play();
    QCOMPARE(m_card->pull(3), Samples({5, 6, 0}));
}

void TestSignalOutput::noOutputAtStartUp_data()
{
    QTest::addColumn<bool>("ownThread");
    QTest::newRow("fed on the creating thread") << false;
    // As in the program: the retries must run on the audio thread, where the worker lives.
    QTest::newRow("fed on its own thread") << true;
}

void TestSignalOutput::noOutputAtStartUp()
{
    QFETCH(bool, ownThread);
    m_card->refusals = 3;
    // On the creating thread it says at its first attempt, before the spy, that none opens; on
    // its own thread the spy may hear that too. Either way it is said once, then once it is back.
    auto output = makeOutput(ownThread);
    QSignalSpy notices(output.get(), &SignalOutput::notice);
    QTRY_VERIFY(m_card->source);
    QCOMPARE(m_card->opens, 4);
    QTRY_VERIFY(!notices.isEmpty() && notices.last().at(0).toString().contains(QStringLiteral("open again")));
    QVERIFY(notices.size() == 1 || (ownThread && notices.size() == 2));
}

void TestSignalOutput::staleSignalsDoNotSoundAfterAReopen()
{
    // A signal asked for while no output was open would come late: it is dropped.
    m_card->refusals = 1;
    auto output = makeOutput();
    SignalVoice beep(*output, 0);
    QVERIFY(beep.load(writeWave(QStringLiteral("a.wav"), {5, 6})));
    beep.play();
    QTRY_VERIFY(m_card->source);
    QCOMPARE(m_card->pull(2), Samples({0, 0}));
}

void TestSignalOutput::chosenDevice()
{
    auto output = makeOutput();
    QSignalSpy notices(output.get(), &SignalOutput::notice);
    QCOMPARE(m_card->device, QByteArray());
    output->setDevice("usb-speaker");
    QCOMPARE(output->device(), QByteArray("usb-speaker"));
    QTRY_COMPARE(m_card->device, QByteArray("usb-speaker"));
    QCOMPARE(m_card->opens, 2);
    QVERIFY(m_card->source);
    QCOMPARE(notices.size(), 0);
}

QTEST_GUILESS_MAIN(TestSignalOutput)
#include "tst_signaloutput.moc"
