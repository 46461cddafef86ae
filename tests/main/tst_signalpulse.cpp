// The signal output on a real sound server: a PulseAudio of the test's own with a null sink,
// whose monitor is recorded; a played signal must be heard there, whole.
#include "privatepulseaudio.h"
#include "signaloutput.h"

#include <QTest>

class TestSignalPulse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signalIsHeard_data();
    void signalIsHeard();

private:
    PrivatePulseAudio m_pulse;
    std::unique_ptr<SignalOutput> m_output;
};

void TestSignalPulse::initTestCase()
{
    QString error;
    if (!m_pulse.start(error))
        QSKIP(qPrintable(QStringLiteral("no sound server for this test: ") + error));
    QVERIFY(m_pulse.startRecording());
    m_output = std::make_unique<SignalOutput>(); // the production output, on its own thread
    const QString folder = QStringLiteral(NOCKLINE_SOUNDS_DIR "/");
    QVERIFY(m_output->load(0, folder + QStringLiteral("beep.wav")));
    QVERIFY(m_output->load(1, folder + QStringLiteral("beepbeep.wav")));
    QVERIFY(m_output->load(2, folder + QStringLiteral("beepbeepbeep.wav")));
    QTRY_VERIFY_WITH_TIMEOUT(m_pulse.recordedFrames() > PrivatePulseAudio::recordRate / 4, 10'000);
}

void TestSignalPulse::signalIsHeard_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("beeps");
    QTest::newRow("one beep") << 0 << 1;
    QTest::newRow("two beeps") << 1 << 2;
    QTest::newRow("three beeps") << 2 << 3;
}

void TestSignalPulse::signalIsHeard()
{
    QFETCH(int, signal);
    QFETCH(int, beeps);
    const qsizetype from = m_pulse.recordedFrames();
    m_output->play(signal);
    const auto heard = [&] { return toneSegments(m_pulse.recording(), PrivatePulseAudio::recordRate, from); };
    // Heard: its beeps, most of their length (a machine under load may drop a few
    // milliseconds, which splits a beep but never silences it), then a fifth of a second of
    // silence after the last one.
    const auto toneMs = [](const QList<ToneSegment> &aSegments) {
        double total = 0;
        for (const ToneSegment &segment : aSegments)
            total += segment.lengthMs;
        return total;
    };
    const auto signalHeard = [&] {
        const QList<ToneSegment> segments = heard();
        if (segments.size() < beeps || toneMs(segments) < 0.7 * 450 * beeps)
            return false;
        const double endMs = segments.last().startMs + segments.last().lengthMs;
        return m_pulse.recordedFrames() > qsizetype((endMs + 200) / 1000.0 * PrivatePulseAudio::recordRate);
    };
    QTRY_IMPL(signalHeard(), 10'000);
    QStringList found;
    for (const ToneSegment &segment : heard())
        found << QStringLiteral("%1+%2 ms").arg(segment.startMs).arg(segment.lengthMs);
    QVERIFY2(signalHeard(), qPrintable(QStringLiteral("heard: ") + found.join(QStringLiteral(", "))));
    // Never longer than the signal: a replay of old audio or a signal played twice shows here.
    QVERIFY2(toneMs(heard()) <= 450 * beeps + 30, qPrintable(found.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(TestSignalPulse)
#include "tst_signalpulse.moc"
