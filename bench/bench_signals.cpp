// Whether every signal sounds, whole and at once: plays the signals on the production output
// (one always-open stream fed by the mixer: PulseAudio's with a long queue that a signal
// overwrites, or QAudioSink with --output qt) into a PulseAudio server of its own with a null
// sink (PulseAudio itself, or with --server pipewire PipeWire's pipewire-pulse with
// WirePlumber), records the sink's monitor, and finds each signal's onset and its beeps.
//
//   bench_signals [--server pulseaudio|pipewire] [--cases abcdefgh] [--rounds 20] [--each 500]
//                 [--output pulse|qt] [--queue-ms 4000] [--margin-ms 20] [--latency-ms 1000]
//                 [--buffer-ms 100] [--restarts 5] [--silences 3] [--silence-s 120] [--random 60]
//                 [--music-rate 44100] [--faults]
//
// The recorder asks for 10 ms, and the sink then holds no more than that: a signal's onset
// here is what the program adds. What a sound card's buffer of a second adds is the signal
// test's (tst_signalpulse): a recorder asking for more lets the sink hold what the program
// asks for, but its monitor then drops part of what the sink takes back, and a recording
// longer than one signal loses its timeline.
//
// Cases: (a) idle; (b) both cores busy (stress-ng --cpu 2); (c) background music playing
// through another stream; (d) a signal replayed while it sounds, and another signal over it;
// (e) --each plays of every signal in a row; (f) the sound server restarted under the clock
// (--restarts times), which plays one beep every 250 ms from then on: the time from the
// server's being back until a beep is heard again (goal: 2 s); (g) the first signal after
// --silence-s of silence (--silences times): nothing played for two minutes, as between two
// rounds; (h) --random signals at moments nobody could foresee (an operator's Start, an
// emergency), each a random 0.5-10 s after the one before has sounded. a-c play the signals on the real clock's state
// changes (prep 2 s, shooting 1 s, next round 2.5 s after the stop: three signals a round).
// A signal counts as missed without any tone, garbled when its beeps are not the expected
// ones (number, start and length within 30 ms), cut when only its last beep ends early.
//
// A real-time probe thread sleeps 5 ms at a time and notes every stretch of 30 ms or more in
// which it could not run: then the whole machine stood still (a virtual machine whose host
// stops it while both of its cores are busy), the sound server included, and a signal that
// sounded meanwhile is counted apart, as the machine's and not the output's fault.

#include "benchstats.h"
#include "privatepulseaudio.h"
#include "qttimesources.h"
#include "shootingclock.h"
#include "signaloutput.h"
#include "stallprobe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <time.h>
#include <vector>

namespace {

// The beeps of each signal, in ms from its start: a beep is 450 ms, a pause 200 ms.
const std::vector<std::pair<double, double>> cBeeps[3] = {
    {{0, 450}},
    {{0, 450}, {650, 1100}},
    {{0, 450}, {650, 1100}, {1300, 1750}},
};

struct Play {
    int group;
    int signal;
    qint64 ns; // when play() was called, on the recorder's clock
};

struct Result {
    int plays = 0;
    int groups = 0;
    int missed = 0;
    int garbled = 0;
    int cut = 0;
    int stalledFaults = 0; // of missed, garbled and cut: while the machine stood still
    int stalls = 0;
    double longestStallMs = 0;
    std::vector<double> onsets;
    double cpuPercent = 0;
    double serverCpuPercent = 0;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// What a group of plays should sound like, in ms from its first play: each play's beeps,
// a play cut short where the same signal starts again, all merged as the detector merges.
std::vector<std::pair<double, double>> expectedBeeps(const std::vector<Play> &group)
{
    std::vector<std::pair<double, double>> tones;
    for (std::size_t i = 0; i < group.size(); ++i) {
        const double at = double(group[i].ns - group[0].ns) / 1e6;
        double until = 1e12;
        for (std::size_t j = i + 1; j < group.size(); ++j) {
            if (group[j].signal == group[i].signal) {
                until = double(group[j].ns - group[0].ns) / 1e6;
                break;
            }
        }
        for (const auto &[from, to] : cBeeps[group[i].signal]) {
            if (at + from < until)
                tones.emplace_back(at + from, std::min(at + to, until));
        }
    }
    std::sort(tones.begin(), tones.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto &tone : tones) {
        if (!merged.empty() && tone.first <= merged.back().second + 20)
            merged.back().second = std::max(merged.back().second, tone.second);
        else
            merged.push_back(tone);
    }
    return merged;
}

Result analyse(PrivatePulseAudio &pulse, const std::vector<Play> &plays,
               const std::vector<std::pair<qint64, qint64>> &stalls, bool showFaults)
{
    Result result;
    for (const auto &[from, to] : stalls) {
        if (!plays.empty() && to >= plays.front().ns) {
            ++result.stalls;
            result.longestStallMs = std::max(result.longestStallMs, double(to - from) / 1e6);
        }
    }
    result.plays = int(plays.size());
    const QByteArray &pcm = pulse.recording();
    QList<ToneSegment> segments = toneSegments(pcm, PrivatePulseAudio::recordRate);
    // Each tone placed on the monotonic clock where its own stretch of the recording was heard.
    for (ToneSegment &segment : segments)
        segment.startMs = double(pulse.heardAtNs(segment.startMs)) / 1e6;
    std::vector<std::vector<Play>> groups;
    for (const Play &play : plays) {
        if (groups.empty() || groups.back().front().group != play.group)
            groups.emplace_back();
        groups.back().push_back(play);
    }
    result.groups = int(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const double fromMs = double(groups[g].front().ns) / 1e6;
        const double toMs = g + 1 < groups.size() ? double(groups[g + 1].front().ns) / 1e6 : 1e12;
        std::vector<ToneSegment> heard;
        for (const ToneSegment &segment : segments) {
            if (segment.startMs >= fromMs - 5 && segment.startMs < toMs)
                heard.push_back(segment);
        }
        // From the first play until its sound has surely been heard whole.
        const qint64 windowFrom = groups[g].front().ns;
        const qint64 windowTo =
            groups[g].back().ns + qint64(cBeeps[groups[g].back().signal].back().second + 300) * 1'000'000;
        const bool stalled = std::any_of(stalls.begin(), stalls.end(), [&](const auto &stall) {
            return stall.second >= windowFrom && stall.first <= windowTo;
        });
        if (heard.empty()) {
            ++result.missed;
            result.stalledFaults += stalled;
            continue;
        }
        const double onset = heard.front().startMs - fromMs;
        result.onsets.push_back(onset);
        const auto expected = expectedBeeps(groups[g]);
        bool garbled = heard.size() != expected.size();
        bool cut = false;
        for (std::size_t i = 0; !garbled && i < heard.size(); ++i) {
            const double start = heard[i].startMs - fromMs - onset;
            const double end = start + heard[i].lengthMs;
            if (std::abs(start - expected[i].first) > 30)
                garbled = true;
            else if (end < expected[i].second - 30)
                (i + 1 == heard.size() ? cut : garbled) = true;
            else if (end > expected[i].second + 30)
                garbled = true;
        }
        if ((garbled || cut) && showFaults) {
            QStringList heardText;
            QStringList expectedText;
            for (const ToneSegment &segment : heard)
                heardText << QStringLiteral("%1+%2")
                                 .arg(segment.startMs - fromMs, 0, 'f', 0)
                                 .arg(segment.lengthMs, 0, 'f', 0);
            for (const auto &[from, to] : expected)
                expectedText << QStringLiteral("%1+%2").arg(from, 0, 'f', 0).arg(to - from, 0, 'f', 0);
            std::printf("  group %zu%s: heard %s; expected %s (after the onset)\n", g, stalled ? " (stood still)" : "",
                        qPrintable(heardText.join(u' ')), qPrintable(expectedText.join(u' ')));
        }
        result.garbled += garbled;
        result.cut += cut && !garbled;
        result.stalledFaults += stalled && (garbled || cut);
    }
    return result;
}

void print(const char *caseValue, const Result &result, const QByteArray &output)
{
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("%-34s signals %4d (groups %4d)  missed %d  garbled %d  cut %d  onset median %.1f ms  p99 %.1f ms  "
                "max %.1f ms  process CPU %.2f %% of a core, sound server %.2f %%  (%s)\n"
                "%-34s machine stood still %d times (longest %.0f ms); of the faults above %d fell in such a "
                "stretch; load average %.2f\n",
                caseValue, result.plays, result.groups, result.missed, result.garbled, result.cut,
                percentile(result.onsets, 0.5), percentile(result.onsets, 0.99),
                result.onsets.empty() ? 0.0 : *std::max_element(result.onsets.begin(), result.onsets.end()),
                result.cpuPercent, result.serverCpuPercent, output.constData(), "", result.stalls,
                result.longestStallMs, result.stalledFaults, load[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Signals heard on a recorded null sink."));
    parser.addHelpOption();
    const QCommandLineOption casesOption(QStringLiteral("cases"), QStringLiteral("Cases to run, from abcdefgh."),
                                         QStringLiteral("letters"), QStringLiteral("abcdefgh"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"),
                                          QStringLiteral("Rounds of the clock in cases a-c (3 signals each)."),
                                          QStringLiteral("n"), QStringLiteral("34"));
    const QCommandLineOption eachOption(QStringLiteral("each"), QStringLiteral("Plays of each signal in case e."),
                                        QStringLiteral("n"), QStringLiteral("500"));
    const QCommandLineOption bufferOption(QStringLiteral("buffer-ms"), QStringLiteral("QAudioSink: the buffer."),
                                          QStringLiteral("ms"),
                                          QString::number(SignalOutput::Options().format.bufferMs));
    const SignalStreamFormat defaults;
    const QCommandLineOption outputOption(
        QStringLiteral("output"), QStringLiteral("The stream: pulse (PulseAudio, long queue) or qt (QAudioSink)."),
        QStringLiteral("kind"), QStringLiteral("pulse"));
    const QCommandLineOption queueOption(QStringLiteral("queue-ms"), QStringLiteral("PulseAudio: the queue."),
                                         QStringLiteral("ms"), QString::number(defaults.queueMs));
    const QCommandLineOption marginOption(QStringLiteral("margin-ms"),
                                          QStringLiteral("PulseAudio: a signal's start ahead of the server's read."),
                                          QStringLiteral("ms"), QString::number(defaults.marginMs));
    const QCommandLineOption latencyOption(QStringLiteral("latency-ms"),
                                           QStringLiteral("PulseAudio: the latency asked of the server's output."),
                                           QStringLiteral("ms"), QString::number(defaults.serverLatencyMs));
    const QCommandLineOption serverOption(QStringLiteral("server"),
                                          QStringLiteral("The sound server: pulseaudio or pipewire."),
                                          QStringLiteral("kind"), QStringLiteral("pulseaudio"));
    const QCommandLineOption restartsOption(QStringLiteral("restarts"), QStringLiteral("Restarts in case f."),
                                            QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption silencesOption(QStringLiteral("silences"),
                                            QStringLiteral("Signals after silence in case g."), QStringLiteral("n"),
                                            QStringLiteral("3"));
    const QCommandLineOption silenceOption(QStringLiteral("silence-s"),
                                           QStringLiteral("Case g: the silence before each signal."),
                                           QStringLiteral("s"), QStringLiteral("120"));
    const QCommandLineOption randomOption(QStringLiteral("random"),
                                          QStringLiteral("Case h: signals at moments nobody could foresee."),
                                          QStringLiteral("n"), QStringLiteral("60"));
    const QCommandLineOption musicRateOption(QStringLiteral("music-rate"),
                                             QStringLiteral("Case c: the music's sample rate."), QStringLiteral("Hz"),
                                             QStringLiteral("44100"));
    const QCommandLineOption faultsOption(QStringLiteral("faults"),
                                          QStringLiteral("Prints what was heard of each faulty signal."));
    parser.addOptions({casesOption, roundsOption, eachOption, bufferOption, outputOption, queueOption, marginOption,
                       latencyOption, serverOption, restartsOption, silencesOption, silenceOption, randomOption,
                       musicRateOption, faultsOption});
    parser.process(app);
    const QString cases = parser.value(casesOption);
    const int rounds = std::max(1, parser.value(roundsOption).toInt());
    const int each = std::max(1, parser.value(eachOption).toInt());
    const int bufferMs = std::max(10, parser.value(bufferOption).toInt());
    const bool qtOutput = parser.value(outputOption) == QStringLiteral("qt");
    const bool showFaults = parser.isSet(faultsOption);
    const auto server = parser.value(serverOption) == QStringLiteral("pipewire") ? PrivatePulseAudio::Kind::PipeWire
                                                                                 : PrivatePulseAudio::Kind::PulseAudio;
    const int restarts = std::max(1, parser.value(restartsOption).toInt());
    const int silences = std::max(1, parser.value(silencesOption).toInt());
    const int silenceS = std::max(1, parser.value(silenceOption).toInt());
    const int randomPlays = std::max(1, parser.value(randomOption).toInt());
    const int musicRate = std::clamp(parser.value(musicRateOption).toInt(), 8000, 192000);

    PrivatePulseAudio pulse;
    QString error;
    if (!pulse.start(error, server)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    if (!pulse.startRecording()) {
        std::fprintf(stderr, "parec could not be started\n");
        return 2;
    }
    SignalOutput::Options options;
    options.format.bufferMs = bufferMs;
    options.format.queueMs = std::max(100, parser.value(queueOption).toInt());
    options.format.marginMs = std::max(0, parser.value(marginOption).toInt());
    options.format.serverLatencyMs = std::max(1, parser.value(latencyOption).toInt());
    const QByteArray outputText = qtOutput ? QByteArray("QAudioSink, buffer ") + QByteArray::number(bufferMs) + " ms"
                                           : QByteArray("PulseAudio, queue ") +
                                                 QByteArray::number(options.format.queueMs) + " ms, margin " +
                                                 QByteArray::number(options.format.marginMs) + " ms, latency " +
                                                 QByteArray::number(options.format.serverLatencyMs) + " ms";
    SignalOutput output(qtOutput ? makeQtSignalStreamFactory() : makePulseSignalStreamFactory(), options);
    const QString folder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const char *const files[] = {"beep.wav", "beepbeep.wav", "beepbeepbeep.wav"};
    for (int i = 0; i < 3; ++i) {
        if (!output.load(i, folder + QString::fromLatin1(files[i]))) {
            std::fprintf(stderr, "cannot read %s%s\n", qPrintable(folder), files[i]);
            return 2;
        }
    }
    // The sound server takes a moment before the recording carries what is played: a signal
    // played in the first second was counted late or missed though it sounded right.
    wait(3000);

    const StallProbe probe([&pulse] { return pulse.nowNs(); });
    std::vector<Play> plays;
    int group = 0;
    const auto play = [&](int signal, bool newGroup) {
        if (newGroup)
            ++group;
        plays.push_back({group, signal, pulse.nowNs()});
        output.play(signal);
    };

    const auto runCase = [&](const char *name, const std::function<void()> &body) {
        plays.clear();
        const double cpu = cpuSeconds();
        const double serverCpu = pulse.serverCpuSeconds();
        const qint64 wallNs = pulse.nowNs();
        body();
        wait(2500); // the last signal's tail
        Result result = analyse(pulse, plays, probe.stalls(), showFaults);
        const double wallS = double(pulse.nowNs() - wallNs) / 1e9;
        result.cpuPercent = 100.0 * (cpuSeconds() - cpu) / wallS;
        result.serverCpuPercent = 100.0 * (pulse.serverCpuSeconds() - serverCpu) / wallS;
        print(name, result, outputText);
    };

    // The clock as the window drives it: two beeps at the preparation, one at shooting,
    // three at the end; the next round 2.5 s after the end.
    const auto clockRounds = [&] {
        ShootingClock clock(std::make_unique<QtStopWatch>(), std::make_unique<QtPeriodicTimer>());
        clock.setPrepareTime(2);
        clock.setTotalTime(1);
        clock.setYellowTime(0);
        clock.setNumberWaves(1);
        clock.waveNames() << QStringLiteral("AB");
        QEventLoop loop;
        int round = 0;
        const auto startRound = [&] { clock.start(1); };
        clock.setStateChangedCallback([&](ShootingClock *, int, ClockState state, int) {
            switch (state) {
            case ClockState::Preparation:
                play(1, true);
                break;
            case ClockState::Shooting:
                play(0, true);
                break;
            case ClockState::Stopped:
                play(2, true);
                if (++round < rounds)
                    QTimer::singleShot(2500, Qt::PreciseTimer, &loop, startRound);
                else
                    QTimer::singleShot(0, &loop, &QEventLoop::quit);
                break;
            case ClockState::Closing:
                break;
            }
        });
        QTimer::singleShot(0, &loop, startRound);
        loop.exec();
        clock.setStateChangedCallback({});
    };

    std::printf("%s null sink, monitor recorded at %d Hz with 10 ms latency; the machine is shared, so the figures "
                "are taken under whatever else runs on it\n",
                qPrintable(PrivatePulseAudio::name(server)), PrivatePulseAudio::recordRate);
    if (cases.contains(u'a'))
        runCase("(a) idle", clockRounds);
    if (cases.contains(u'b')) {
        QProcess stress;
        stress.start(QStringLiteral("stress-ng"),
                     {QStringLiteral("--cpu"), QStringLiteral("2"), QStringLiteral("--timeout"),
                      QStringLiteral("%1s").arg(rounds * 6 + 10), QStringLiteral("--quiet")});
        if (!stress.waitForStarted(5000))
            std::printf("(b) skipped: stress-ng could not be started\n");
        else
            runCase("(b) both cores busy", clockRounds);
        stress.terminate();
        stress.waitForFinished(5000);
    }
    if (cases.contains(u'c')) {
        // Music: a chord far from the signal's tone, on a stream of its own into the same sink.
        QTemporaryDir dir;
        const QString music = dir.filePath(QStringLiteral("music.wav"));
        QProcess sox;
        sox.start(QStringLiteral("sox"),
                  {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(musicRate), QStringLiteral("-c"),
                   QStringLiteral("2"), music, QStringLiteral("synth"), QString::number(rounds * 6 + 10),
                   QStringLiteral("sine"), QStringLiteral("300"), QStringLiteral("sine"), QStringLiteral("450"),
                   QStringLiteral("gain"), QStringLiteral("-12")});
        QProcess player;
        if (!sox.waitForFinished(60'000) || sox.exitCode() != 0) {
            std::printf("(c) skipped: sox could not make the music\n");
        } else {
            player.setProcessEnvironment(pulse.clientEnvironment());
            player.start(QStringLiteral("paplay"), {music});
            wait(500);
            runCase("(c) background music", clockRounds);
            player.kill();
            player.waitForFinished(5000);
        }
    }
    if (cases.contains(u'd')) {
        runCase("(d) replayed while sounding, overlaps", [&] {
            for (int i = 0; i < rounds; ++i) {
                play(1, true); // two beeps, replayed in the pause: heard anew from there
                wait(550);
                play(1, false);
                wait(1650 + 400);
                play(2, true); // three beeps with one beep over its first pause
                wait(460);
                play(0, false);
                wait(1750 + 400);
            }
        });
    }
    if (cases.contains(u'e')) {
        for (int signal = 0; signal < 3; ++signal) {
            const QByteArray name =
                QByteArray("(e) ") + QByteArray::number(each) + " plays of signal " + QByteArray::number(signal + 1);
            runCase(name.constData(), [&] {
                for (int i = 0; i < each; ++i) {
                    play(signal, true);
                    wait(int(cBeeps[signal].back().second) + 300);
                }
            });
        }
    }
    if (cases.contains(u'f')) {
        // The output is the program's own: it finds the stream gone and opens a new one
        // every retryMs (1 s) until the server answers again.
        std::vector<double> backAfter;
        for (int i = 0; i < restarts; ++i) {
            if (!pulse.restart(error)) {
                std::printf("(f) the server did not come back: %s\n", qPrintable(error));
                break;
            }
            const qint64 backNs = pulse.nowNs();
            QTimer beeps;
            beeps.setTimerType(Qt::PreciseTimer);
            QObject::connect(&beeps, &QTimer::timeout, [&] { output.play(0); });
            output.play(0);
            beeps.start(250);
            double heardMs = -1;
            while (heardMs < 0 && pulse.nowNs() - backNs < 10'000'000'000LL) {
                wait(50);
                const QList<ToneSegment> tones = toneSegments(pulse.recording(), PrivatePulseAudio::recordRate);
                if (!tones.isEmpty())
                    heardMs = double(pulse.heardAtNs(tones.first().startMs) - backNs) / 1e6;
            }
            beeps.stop();
            wait(1000);
            backAfter.push_back(heardMs < 0 ? 1e9 : heardMs);
            std::printf("(f) restart %d: a beep heard again %s after the server was back\n", i + 1,
                        heardMs < 0 ? "not within 10 s" : qPrintable(QStringLiteral("%1 ms").arg(heardMs, 0, 'f', 0)));
        }
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        const double worst = backAfter.empty() ? 1e9 : *std::max_element(backAfter.begin(), backAfter.end());
        std::printf("%-34s heard again after at most %.0f ms over %zu restarts  goal <= 2000 ms: %s; load average "
                    "%.2f\n",
                    "(f) server restarted under the clock", worst, backAfter.size(), worst <= 2000 ? "met" : "MISSED",
                    load[0]);
    }
    if (cases.contains(u'g')) {
        const QByteArray name = QByteArray("(g) first signal after ") + QByteArray::number(silenceS) + " s of silence";
        runCase(name.constData(), [&] {
            for (int i = 0; i < silences; ++i) {
                wait(silenceS * 1000);
                play(1, true);
                wait(int(cBeeps[1].back().second) + 300);
            }
        });
    }
    if (cases.contains(u'h')) {
        runCase("(h) at moments nobody foresees", [&] {
            for (int i = 0; i < randomPlays; ++i) {
                const int signal = QRandomGenerator::global()->bounded(3);
                play(signal, true);
                wait(int(cBeeps[signal].back().second) + 300 + QRandomGenerator::global()->bounded(500, 10'000));
            }
        });
    }
    std::printf("goal: 0 missed, 0 garbled, 0 cut, onset p99 <= 60 ms in every case (faults while the machine "
                "stood still are the machine's)\n");
    return 0;
}
