// The signal output on a real sound server: a PulseAudio of the test's own with a null sink,
// whose monitor is recorded; a played signal must be heard there, whole.
#include "TPrivatePulseAudio.h"
#include "signaloutput.h"

#include <QTest>

class tst_SignalPulse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signalIsHeard_data();
    void signalIsHeard();

private:
    TPrivatePulseAudio fPulse;
    std::unique_ptr<SignalOutput> fOutput;
};

void tst_SignalPulse::initTestCase()
{
    QString error;
    if (!fPulse.start(error))
        QSKIP(qPrintable(QStringLiteral("no sound server for this test: ") + error));
    QVERIFY(fPulse.startRecording());
    fOutput = std::make_unique<SignalOutput>(); // the production output, on its own thread
    const QString folder = QStringLiteral(NOCKLINE_SOUNDS_DIR "/");
    QVERIFY(fOutput->load(0, folder + QStringLiteral("beep.wav")));
    QVERIFY(fOutput->load(1, folder + QStringLiteral("beepbeep.wav")));
    QVERIFY(fOutput->load(2, folder + QStringLiteral("beepbeepbeep.wav")));
    QTRY_VERIFY_WITH_TIMEOUT(fPulse.recordedFrames() > TPrivatePulseAudio::RecordRate / 4, 10'000);
}

void tst_SignalPulse::signalIsHeard_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("beeps");
    QTest::newRow("one beep") << 0 << 1;
    QTest::newRow("two beeps") << 1 << 2;
    QTest::newRow("three beeps") << 2 << 3;
}

void tst_SignalPulse::signalIsHeard()
{
    QFETCH(int, signal);
    QFETCH(int, beeps);
    const qsizetype from = fPulse.recordedFrames();
    fOutput->play(signal);
    const auto heard = [&] { return ToneSegments(fPulse.recording(), TPrivatePulseAudio::RecordRate, from); };
    // Heard: its beeps, most of their length (a machine under load may drop a few
    // milliseconds, which splits a beep but never silences it), then a fifth of a second of
    // silence after the last one.
    const auto toneMs = [](const QList<TToneSegment> &aSegments) {
        double total = 0;
        for (const TToneSegment &segment : aSegments)
            total += segment.lengthMs;
        return total;
    };
    const auto signalHeard = [&] {
        const QList<TToneSegment> segments = heard();
        if (segments.size() < beeps || toneMs(segments) < 0.7 * 450 * beeps)
            return false;
        const double endMs = segments.last().startMs + segments.last().lengthMs;
        return fPulse.recordedFrames() > qsizetype((endMs + 200) / 1000.0 * TPrivatePulseAudio::RecordRate);
    };
    QTRY_IMPL(signalHeard(), 10'000);
    QStringList found;
    for (const TToneSegment &segment : heard())
        found << QStringLiteral("%1+%2 ms").arg(segment.startMs).arg(segment.lengthMs);
    QVERIFY2(signalHeard(), qPrintable(QStringLiteral("heard: ") + found.join(QStringLiteral(", "))));
    // Never longer than the signal: a replay of old audio or a signal played twice shows here.
    QVERIFY2(toneMs(heard()) <= 450 * beeps + 30, qPrintable(found.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(tst_SignalPulse)
#include "tst_signalpulse.moc"
