// The signal output on a fake sound card: signals decoded once and mixed into the one open
// stream, and the stream opened again by itself when the device goes away.
#include "TFakeSignalStream.h"
#include "signaloutput.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using TSamples = QList<qint16>;

class tst_SignalOutput : public QObject {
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
    std::unique_ptr<SignalOutput> makeOutput(bool aOwnThread = false);
    QString writeWave(const QString &aName, const TSamples &aSamples);

    std::shared_ptr<TFakeSignalCard> fCard;
    QTemporaryDir fDir;
};

void tst_SignalOutput::init()
{
    fCard = std::make_shared<TFakeSignalCard>();
}

std::unique_ptr<SignalOutput> tst_SignalOutput::makeOutput(bool aOwnThread)
{
    SignalOutput::Options options;
    options.format.sampleRate = 8000;
    options.format.channels = 1;
    options.retryMs = 5;
    options.ownThread = aOwnThread;
    return std::make_unique<SignalOutput>(std::make_unique<TFakeSignalStreamFactory>(fCard), options);
}

// A mono 16-bit WAV at the output's rate, so its samples come out unchanged.
QString tst_SignalOutput::writeWave(const QString &aName, const TSamples &aSamples)
{
    const auto le32 = [](quint32 aValue) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(aValue, bytes.data());
        return bytes;
    };
    const auto le16 = [](quint16 aValue) {
        QByteArray bytes(2, '\0');
        qToLittleEndian(aValue, bytes.data());
        return bytes;
    };
    QByteArray data;
    for (qint16 sample : aSamples)
        data += le16(quint16(sample));
    const QByteArray fmt = le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
    const QByteArray body =
        "WAVE" + QByteArray("fmt ") + le32(quint32(fmt.size())) + fmt + "data" + le32(quint32(data.size())) + data;
    const QString path = fDir.filePath(aName);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("RIFF" + le32(quint32(body.size())) + body);
    return path;
}

void tst_SignalOutput::playsDecodedSignals()
{
    auto output = makeOutput();
    QCOMPARE(fCard->Opens, 1); // opened at once, before any signal
    SignalVoice beep(*output, 0);
    SignalVoice beepBeep(*output, 1);
    QVERIFY(beep.Load(writeWave(QStringLiteral("a.wav"), {1000, 2000, 3000})));
    QVERIFY(beepBeep.Load(writeWave(QStringLiteral("b.wav"), {-100, -100, -100, -100})));
    QCOMPARE(fCard->pull(2), TSamples({0, 0}));
    beep.Play();
    QCOMPARE(fCard->pull(2), TSamples({1000, 2000}));
    beepBeep.Play();
    beep.Play();
    QCOMPARE(fCard->pull(5), TSamples({900, 1900, 2900, -100, 0}));
    QCOMPARE(fCard->Opens, 1); // playing opens nothing
}

void tst_SignalOutput::emptyVoiceIsSilent()
{
    auto output = makeOutput();
    SignalVoice voice(*output, 2);
    QVERIFY(!voice.Load(QStringLiteral("/no/such/beep.wav")));
    voice.Play();
    QCOMPARE(fCard->pull(3), TSamples({0, 0, 0}));
}

void tst_SignalOutput::reopensALostDevice_data()
{
    QTest::addColumn<int>("failedAttempts");
    QTest::newRow("back at once (sound server restarted)") << 0;
    QTest::newRow("back after a while (speaker plugged in again)") << 3;
}

void tst_SignalOutput::reopensALostDevice()
{
    QFETCH(int, failedAttempts);
    auto output = makeOutput();
    QSignalSpy notices(output.get(), &SignalOutput::notice);
    SignalVoice beep(*output, 0);
    QVERIFY(beep.Load(writeWave(QStringLiteral("a.wav"), {5, 6})));

    fCard->Refusals = failedAttempts;
    fCard->lose();
    QTRY_VERIFY(fCard->Source);
    QCOMPARE(fCard->Opens, 2 + failedAttempts);
    // Said once that it was lost and once that it is back, however many attempts it took.
    QTRY_COMPARE(notices.size(), 2);
    QVERIFY(notices.at(0).at(0).toString().contains(QStringLiteral("lost")));
    QVERIFY(notices.at(1).at(0).toString().contains(QStringLiteral("Fake speaker")));
    beep.Play();
    QCOMPARE(fCard->pull(3), TSamples({5, 6, 0}));
}

void tst_SignalOutput::noOutputAtStartUp_data()
{
    QTest::addColumn<bool>("ownThread");
    QTest::newRow("fed on the creating thread") << false;
    // As in the program: the retries must run on the audio thread, where the worker lives.
    QTest::newRow("fed on its own thread") << true;
}

void tst_SignalOutput::noOutputAtStartUp()
{
    QFETCH(bool, ownThread);
    fCard->Refusals = 3;
    // On the creating thread it says at its first attempt, before the spy, that none opens; on
    // its own thread the spy may hear that too. Either way it is said once, then once it is back.
    auto output = makeOutput(ownThread);
    QSignalSpy notices(output.get(), &SignalOutput::notice);
    QTRY_VERIFY(fCard->Source);
    QCOMPARE(fCard->Opens, 4);
    QTRY_VERIFY(!notices.isEmpty() && notices.last().at(0).toString().contains(QStringLiteral("open again")));
    QVERIFY(notices.size() == 1 || (ownThread && notices.size() == 2));
}

void tst_SignalOutput::staleSignalsDoNotSoundAfterAReopen()
{
    // A signal asked for while no output was open would come late: it is dropped.
    fCard->Refusals = 1;
    auto output = makeOutput();
    SignalVoice beep(*output, 0);
    QVERIFY(beep.Load(writeWave(QStringLiteral("a.wav"), {5, 6})));
    beep.Play();
    QTRY_VERIFY(fCard->Source);
    QCOMPARE(fCard->pull(2), TSamples({0, 0}));
}

void tst_SignalOutput::chosenDevice()
{
    auto output = makeOutput();
    QSignalSpy notices(output.get(), &SignalOutput::notice);
    QCOMPARE(fCard->Device, QByteArray());
    output->setDevice("usb-speaker");
    QCOMPARE(output->device(), QByteArray("usb-speaker"));
    QTRY_COMPARE(fCard->Device, QByteArray("usb-speaker"));
    QCOMPARE(fCard->Opens, 2);
    QVERIFY(fCard->Source);
    QCOMPARE(notices.size(), 0);
}

QTEST_GUILESS_MAIN(tst_SignalOutput)
#include "tst_signaloutput.moc"
