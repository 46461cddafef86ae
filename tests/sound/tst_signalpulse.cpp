// The signal output on a real sound server: a PulseAudio server of the test's own with a null
// sink, whose monitor is recorded; a played signal must be heard there, whole, on the output
// that writes a signal over its long queue of silence. Built twice: against PulseAudio itself,
// and (NOCKLINE_PIPEWIRE) against PipeWire's pipewire-pulse with WirePlumber, as Debian's
// desktop plays sound.
#include "privatepulseaudio.h"
#include "signaloutput.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <pulse/pulseaudio.h>

#include <algorithm>

namespace {

double toneMs(const QList<ToneSegment> &segments)
{
    double total = 0;
    for (const ToneSegment &segment : segments)
        total += segment.lengthMs;
    return total;
}

QString describe(const QList<ToneSegment> &segments)
{
    QStringList found;
    for (const ToneSegment &segment : segments)
        found << QStringLiteral("%1+%2 ms").arg(segment.startMs).arg(segment.lengthMs);
    return QStringLiteral("heard: ") + found.join(QStringLiteral(", "));
}

// Asks the server (PULSE_SERVER) to end playback stream index, as it does when its sink goes.
bool killSinkInput(uint32_t index)
{
    pa_mainloop *loop = pa_mainloop_new();
    pa_context *context = pa_context_new(pa_mainloop_get_api(loop), "tst_signalpulse");
    struct Outcome {
        bool done = false;
        bool killed = false;
    } outcome;
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        QElapsedTimer waited;
        waited.start();
        pa_operation *operation = nullptr;
        while (!outcome.done && waited.elapsed() < 10'000 && PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
            if (!operation && pa_context_get_state(context) == PA_CONTEXT_READY) {
                const auto finished = [](pa_context *, int success, void *userData) {
                    auto *result = static_cast<Outcome *>(userData);
                    result->done = true;
                    result->killed = success;
                };
                operation = pa_context_kill_sink_input(context, index, finished, &outcome);
                if (!operation)
                    break;
            }
            pa_mainloop_iterate(loop, 1, nullptr);
        }
        if (operation)
            pa_operation_unref(operation);
        pa_context_disconnect(context);
    }
    pa_context_unref(context);
    pa_mainloop_free(loop);
    return outcome.killed;
}

} // namespace

class TestSignalPulse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void signalIsHeard_data();
    void signalIsHeard();
    void replayStartsOver();
    void heardAtOnceWhileTheSinkHoldsASecond();
    void reopensWhenTheServerDropsTheStream();
    void reopensWhenTheServerHangs();

private:
    // The tone segments recorded from frame from on once at least beeps of them, most of
    // their length (a machine under load may drop a few milliseconds, which splits a beep but
    // never silences it), and a fifth of a second of silence after the last one are in.
    QList<ToneSegment> waitForTone(qsizetype from, int beeps);
    QByteArray sinkInputs();
    // The output's notices, the streams the server plays and what it logged, when a test fails.
    QByteArray report(const QSignalSpy &notices);

    PrivatePulseAudio m_pulse;
    std::unique_ptr<SignalOutput> m_output;
};

void TestSignalPulse::initTestCase()
{
#ifdef NOCKLINE_PIPEWIRE
    const auto kind = PrivatePulseAudio::Kind::PipeWire;
#else
    const auto kind = PrivatePulseAudio::Kind::PulseAudio;
#endif
    QString error;
    if (!m_pulse.start(error, kind))
        QSKIP(qPrintable(QStringLiteral("no sound server for this test: ") + error));
    QVERIFY(m_pulse.startRecording());
    SignalOutput::Options options;
    options.retryMs = 100;
    // On its own thread, as in the program.
    m_output = std::make_unique<SignalOutput>(makePulseSignalStreamFactory(), options);
    const QString folder = QStringLiteral(NOCKLINE_SOUNDS_DIR "/");
    QVERIFY(m_output->load(0, folder + QStringLiteral("beep.wav")));
    QVERIFY(m_output->load(1, folder + QStringLiteral("beepbeep.wav")));
    QVERIFY(m_output->load(2, folder + QStringLiteral("beepbeepbeep.wav")));
    QTRY_VERIFY_WITH_TIMEOUT(m_pulse.recordedFrames() > PrivatePulseAudio::recordRate / 4, 10'000);
}

QList<ToneSegment> TestSignalPulse::waitForTone(qsizetype from, int beeps)
{
    const auto heard = [&] { return toneSegments(m_pulse.recording(), PrivatePulseAudio::recordRate, from); };
    const auto complete = [&] {
        const QList<ToneSegment> segments = heard();
        if (segments.size() < beeps || toneMs(segments) < 0.7 * 450 * beeps)
            return false;
        const double endMs = segments.last().startMs + segments.last().lengthMs;
        return m_pulse.recordedFrames() > qsizetype((endMs + 200) / 1000.0 * PrivatePulseAudio::recordRate);
    };
    QElapsedTimer waited;
    waited.start();
    while (!complete() && waited.elapsed() < 10'000)
        QTest::qWait(20);
    return heard();
}

void TestSignalPulse::signalIsHeard_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("beeps");
    QTest::newRow("one beep") << QByteArray() << 0 << 1;
    QTest::newRow("two beeps") << QByteArray() << 1 << 2;
    QTest::newRow("three beeps") << QByteArray() << 2 << 3;
    // The output chosen in Setup is a sink of the server, by name.
    QTest::newRow("on the sink chosen by name") << QByteArray("signals") << 1 << 2;
    QTest::newRow("a chosen sink that is not there: the default") << QByteArray("usb-speaker-unplugged") << 0 << 1;
}

void TestSignalPulse::signalIsHeard()
{
    QFETCH(QByteArray, device);
    QFETCH(int, signal);
    QFETCH(int, beeps);
    if (m_output->device() != device) {
        QSignalSpy notices(m_output.get(), &SignalOutput::notice);
        m_output->setDevice(device);
        // Opened on the audio thread: what is heard after a moment comes from the new stream.
        QTest::qWait(300);
        QCOMPARE(notices.size(), 0);
    }
    const qsizetype from = m_pulse.recordedFrames();
    m_output->play(signal);
    const QList<ToneSegment> heard = waitForTone(from, beeps);
    QVERIFY2(heard.size() >= beeps && toneMs(heard) >= 0.7 * 450 * beeps, qPrintable(describe(heard)));
    // Never longer than the signal: a replay of old audio or a signal played twice shows here.
    QVERIFY2(toneMs(heard) <= 450 * beeps + 30, qPrintable(describe(heard)));
}

void TestSignalPulse::replayStartsOver()
{
    // Two beeps, played again during the first: that beep runs on into the new first beep
    // (one long tone), then the new second beep, whole. Had the replay been laid over the
    // first play instead, the second tone would be longer than one beep.
    const qsizetype from = m_pulse.recordedFrames();
    m_output->play(1);
    const auto sounding = [&] {
        const QList<ToneSegment> segments = toneSegments(m_pulse.recording(), PrivatePulseAudio::recordRate, from);
        return !segments.isEmpty() && segments.first().lengthMs >= 100;
    };
    QTRY_VERIFY_WITH_TIMEOUT(sounding(), 10'000);
    m_output->play(1);
    const QList<ToneSegment> heard = waitForTone(from, 2);
    QVERIFY2(heard.size() == 2, qPrintable(describe(heard)));
    QVERIFY2(heard.first().lengthMs > 450 + 50 && heard.first().lengthMs < 900, qPrintable(describe(heard)));
    QVERIFY2(qAbs(heard.last().lengthMs - 450) <= 30, qPrintable(describe(heard)));
    QVERIFY2(qAbs(heard.last().startMs - (heard.first().startMs + heard.first().lengthMs) - 200) <= 30,
             qPrintable(describe(heard)));
}

void TestSignalPulse::heardAtOnceWhileTheSinkHoldsASecond()
{
#ifdef NOCKLINE_PIPEWIRE
    QSKIP("PipeWire takes nothing back and its null sink reports nothing held: the case is PulseAudio's (and a "
          "recorder with long chunks places onsets more than a second off there)");
#endif
    // A recorder asking for more latency than the signals' stream leaves the sink holding what
    // that stream asks for (a second), as a sound card's buffer holds under PulseAudio. A signal
    // written where the server reads would be heard only behind all that: on average half a
    // second late, at worst a second. Each try starts on a fresh recording, whose timeline no
    // signal's taking back has yet touched, and at another moment of the sink's cycle.
    const auto backToTheUsualRecorder = qScopeGuard([this] {
        m_pulse.startRecording();
        QElapsedTimer waited;
        waited.start();
        while (m_pulse.recordedFrames() < PrivatePulseAudio::recordRate / 4 && waited.elapsed() < 10'000)
            QTest::qWait(20);
    });
    QList<double> onsetsMs;
    QByteArray text = "onsets (ms):";
    for (int i = 0; i < 4; ++i) {
        QVERIFY(m_pulse.startRecording(2000));
        QTest::qWait(3000 + 250 * i);
        const qsizetype from = m_pulse.recordedFrames();
        const qint64 playedNs = m_pulse.nowNs();
        m_output->play(0);
        const QList<ToneSegment> heard = waitForTone(from, 1);
        QVERIFY2(!heard.isEmpty(), qPrintable(describe(heard)));
        onsetsMs << double(m_pulse.heardAtNs(heard.first().startMs) - playedNs) / 1e6;
        text += ' ' + QByteArray::number(onsetsMs.last(), 'f', 0);
    }
    // A recorder with that much latency gets its chunks up to a fifth of a second before the
    // sink's clock reaches them, by as much as the machine lets it, so its timeline places
    // every onset early by up to that: the onsets are held to one bound, and to one another.
    // Played behind the sink's buffer, they land wherever its cycle stands at each try.
    const auto [earliest, latest] = std::minmax_element(onsetsMs.cbegin(), onsetsMs.cend());
    QVERIFY2(*latest < 150, text.constData());
    QVERIFY2(*latest - *earliest < 250, text.constData());
}

QByteArray TestSignalPulse::sinkInputs()
{
    QProcess pactl;
    pactl.setProcessEnvironment(m_pulse.clientEnvironment());
    pactl.start(QStringLiteral("pactl"),
                {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(10'000))
        return {};
    return pactl.readAllStandardOutput().trimmed();
}

QByteArray TestSignalPulse::report(const QSignalSpy &notices)
{
    QByteArray text = "notices:";
    for (const QList<QVariant> &notice : notices)
        text += " [" + notice.at(0).toString().toUtf8() + ']';
    text += "\nsink inputs now: " + sinkInputs();
    text += "\nserver log:\n" + m_pulse.serverLog().right(4000);
    return text;
}

void TestSignalPulse::reopensWhenTheServerDropsTheStream()
{
    // The server ends the stream (as when its sink goes away for good): the output says so
    // once, opens a new stream by itself, says that too, and the signals sound again.
    QSignalSpy notices(m_output.get(), &SignalOutput::notice);
    const QList<QByteArray> streams = sinkInputs().split('\n');
    QCOMPARE(streams.size(), 1); // the recorder is a source output: only the signals play
    QVERIFY(killSinkInput(streams.first().split('\t').value(0).toUInt()));
    // Generous: a loaded machine (a sanitizer build beside it) takes its time to restart streams.
    QTRY_VERIFY2_WITH_TIMEOUT(notices.size() == 2, report(notices).constData(), 30'000);
    QVERIFY(notices.at(0).at(0).toString().contains(QStringLiteral("lost")));
    QVERIFY(notices.at(1).at(0).toString().contains(QStringLiteral("open again")));

    const qsizetype from = m_pulse.recordedFrames();
    m_output->play(0);
    const QList<ToneSegment> heard = waitForTone(from, 1);
    QVERIFY2(heard.size() == 1 && qAbs(heard.first().lengthMs - 450) <= 30, qPrintable(describe(heard)));
}

void TestSignalPulse::reopensWhenTheServerHangs()
{
    // The server stands still with the stream's connection open and never says a word: once
    // the queue could have played out, the output takes the stream for lost; when the server
    // goes on, a new stream opens and the signals sound again.
    QSignalSpy notices(m_output.get(), &SignalOutput::notice);
    QVERIFY(m_pulse.setHung(true));
    QTRY_VERIFY_WITH_TIMEOUT(notices.size() >= 1, 15'000);
    QVERIFY(m_pulse.setHung(false));
    QTRY_VERIFY2_WITH_TIMEOUT(notices.size() == 2, report(notices).constData(), 30'000);
    QVERIFY2(notices.at(0).at(0).toString().contains(QStringLiteral("lost")), report(notices).constData());
    QVERIFY(notices.at(1).at(0).toString().contains(QStringLiteral("open again")));

    const qsizetype from = m_pulse.recordedFrames();
    m_output->play(0);
    const QList<ToneSegment> heard = waitForTone(from, 1);
    QVERIFY2(heard.size() == 1 && qAbs(heard.first().lengthMs - 450) <= 30, qPrintable(describe(heard)));
}

QTEST_GUILESS_MAIN(TestSignalPulse)
#include "tst_signalpulse.moc"
