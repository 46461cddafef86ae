// How late the clock reports each whole second on this machine: runs real rounds on the
// production time sources (QElapsedTimer stopwatch, precise QTimer woken once a second) and
// measures every time-changed event against its ideal second boundary on an independent
// QElapsedTimer. With --busy, "stress-ng --cpu 2" keeps both cores busy meanwhile.
//
//   bench_clock_latency [--prep 3] [--shoot 10] [--yellow 3] [--waves 1] [--rounds 1] [--busy] [--quiet]

#include "benchstats.h"
#include "TQtTimeSources.h"
#include "uArcheryStopWatchClass.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The production timer, counting its callbacks.
class TCountingTimer final : public IPeriodicTimer {
public:
    void SetInterval(int aMilliseconds) override { fTimer.SetInterval(aMilliseconds); }
    int Interval() const override { return fTimer.Interval(); }
    void SetEnabled(bool aEnabled) override { fTimer.SetEnabled(aEnabled); }
    bool Enabled() const override { return fTimer.Enabled(); }
    void SetOnTimer(std::function<void()> aCallback) override
    {
        fTimer.SetOnTimer([this, callback = std::move(aCallback)] {
            ++fCallbacks;
            if (callback)
                callback();
        });
    }
    void Restart() override { fTimer.Restart(); }
    void ScheduleNext(int aMilliseconds) override { fTimer.ScheduleNext(aMilliseconds); }
    void ScheduleNextNs(qint64 aNanoseconds) override { fTimer.ScheduleNextNs(aNanoseconds); }
    qint64 Callbacks() const { return fCallbacks; }

private:
    TQtPeriodicTimer fTimer;
    qint64 fCallbacks = 0;
};

struct TSample {
    int round;
    int time;
    TArcheryStopWatchState state;
    int wave;
    double idealMs;
    double lateMs;
};

const char *StateName(TArcheryStopWatchState aState)
{
    switch (aState) {
    case TArcheryStopWatchState::Stopped:
        return "stopped";
    case TArcheryStopWatchState::RunningPreparetime:
        return "prep";
    case TArcheryStopWatchState::RunningGreentime:
        return "green";
    case TArcheryStopWatchState::RunningYellowTime:
        return "yellow";
    }
    return "?";
}


int PositiveOption(const QCommandLineParser &aParser, const QString &aName)
{
    bool ok = false;
    const int value = aParser.value(aName).toInt(&ok);
    if (!ok || value < 1 || value > 3600) {
        std::fprintf(stderr, "--%s: a whole number of 1 to 3600 is needed, not '%s'\n", qPrintable(aName),
                     qPrintable(aParser.value(aName)));
        std::exit(2);
    }
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lateness of the clock's whole-second reports."));
    parser.addHelpOption();
    const auto option = [&](const char *aName, const char *aHelp, const char *aDefault) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(aName), QString::fromLatin1(aHelp),
                                            QStringLiteral("seconds"), QString::fromLatin1(aDefault)));
    };
    option("prep", "Preparation period.", "3");
    option("shoot", "Shooting period.", "10");
    option("yellow", "Remaining time at which the shooting period turns yellow.", "3");
    option("waves", "Waves in a round.", "1");
    option("rounds", "Rounds, one after the other.", "1");
    parser.addOption(QCommandLineOption(QStringLiteral("quiet"), QStringLiteral("Print the summary only.")));
    parser.addOption(QCommandLineOption(QStringLiteral("busy"),
                                        QStringLiteral("Keep two cores busy (stress-ng --cpu 2) meanwhile.")));
    parser.process(app);

    const int prepare = PositiveOption(parser, QStringLiteral("prep"));
    const int shoot = PositiveOption(parser, QStringLiteral("shoot"));
    const int yellowTime = PositiveOption(parser, QStringLiteral("yellow"));
    const int waves = PositiveOption(parser, QStringLiteral("waves"));
    const int rounds = PositiveOption(parser, QStringLiteral("rounds"));
    const bool quiet = parser.isSet(QStringLiteral("quiet"));
    const bool busy = parser.isSet(QStringLiteral("busy"));

    QProcess stress;
    if (busy) {
        const int seconds = rounds * waves * (prepare + shoot) + 5;
        stress.start(QStringLiteral("stress-ng"),
                     {QStringLiteral("--cpu"), QStringLiteral("2"), QStringLiteral("--timeout"),
                      QStringLiteral("%1s").arg(seconds), QStringLiteral("--quiet")});
        if (!stress.waitForStarted(5000)) {
            std::fprintf(stderr, "stress-ng could not be started (apt-get install stress-ng)\n");
            return 2;
        }
    }

    auto countingTimer = std::make_unique<TCountingTimer>();
    TCountingTimer *timer = countingTimer.get();
    TArcheryStopWatch clock(std::make_unique<TQtStopWatch>(), std::move(countingTimer));
    clock.SetPrepareTime(prepare);
    clock.SetTotalTime(shoot);
    clock.SetYellowTime(yellowTime);
    clock.SetNumberWaves(waves);
    for (int w = 0; w < waves; ++w)
        clock.WaveNames() << QString(QChar(u'A' + w % 26));

    QElapsedTimer reference; // restarted at every Start, independent of the clock's own stopwatch
    QElapsedTimer wall;
    std::vector<TSample> samples;
    int round = 0;

    const auto startRound = [&] {
        ++round;
        int curTime = 0;
        auto curState = TArcheryStopWatchState::Stopped;
        reference.start();
        clock.Start(1, curTime, curState);
    };

    clock.SetOnTimeChanged([&](TArcheryStopWatch *, int aTime, TArcheryStopWatchState aState, int aWave) {
        const double nowMs = static_cast<double>(reference.nsecsElapsed()) / 1e6;
        // Where this value belongs on a round that runs exactly on time.
        double idealSeconds = 0;
        if (aState == TArcheryStopWatchState::Stopped) {
            idealSeconds = double(waves) * (prepare + shoot);
        } else {
            const double waveStart = double(aWave - 1) * (prepare + shoot);
            idealSeconds = aState == TArcheryStopWatchState::RunningPreparetime ? waveStart + (prepare - aTime)
                                                                                : waveStart + prepare + (shoot - aTime);
        }
        samples.push_back({round, aTime, aState, aWave, idealSeconds * 1000.0, nowMs - idealSeconds * 1000.0});
        if (aState == TArcheryStopWatchState::Stopped) {
            // Not from inside the clock's own stop: the next round starts from the event loop.
            if (round < rounds)
                QTimer::singleShot(0, startRound);
            else
                QTimer::singleShot(0, &app, &QCoreApplication::quit);
        }
    });

    std::printf("round: prep %d s, shooting %d s, yellow %d s, %d wave(s), %d round(s), %s\n", prepare, shoot,
                yellowTime, waves, rounds, busy ? "both cores busy (stress-ng --cpu 2)" : "no extra load");
    wall.start();
    QTimer::singleShot(0, startRound);
    app.exec();
    const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    if (busy) {
        stress.terminate();
        stress.waitForFinished(5000);
    }

    if (!quiet) {
        std::printf("%5s %4s %-7s %4s %10s %9s\n", "round", "time", "state", "wave", "ideal ms", "late ms");
        for (const TSample &s : samples)
            std::printf("%5d %4d %-7s %4d %10.0f %9.3f\n", s.round, s.time, StateName(s.state), s.wave, s.idealMs,
                        s.lateMs);
    }

    // Start reports at once; its event only tells how long Start itself took.
    std::vector<double> late;
    double drift = 0;
    for (int r = 1; r <= rounds; ++r) {
        const TSample *first = nullptr;
        const TSample *last = nullptr;
        for (const TSample &s : samples) {
            if (s.round != r)
                continue;
            late.push_back(s.lateMs);
            if (!first)
                first = &s;
            last = &s;
        }
        if (first && last)
            drift = std::max(drift, std::abs(last->lateMs - first->lateMs));
    }
    if (late.empty()) {
        std::fprintf(stderr, "no time-changed event was reported\n");
        return 1;
    }
    const double median = Percentile(late, 0.5);
    const double p99 = Percentile(late, 0.99);
    const double worst = *std::max_element(late.begin(), late.end());
    const double perSecond = static_cast<double>(timer->Callbacks()) / wallSeconds;
    std::printf("events %zu  median %.3f ms  p99 %.3f ms  max %.3f ms  drift (last - first) %.3f ms  "
                "timer callbacks %.1f/s\n",
                late.size(), median, p99, worst, drift, perSecond);
    const double goal = busy ? 12.0 : 2.0;
    std::printf("goal p99 <= %.0f ms (%s): %s; drift within 12 ms: %s; about 1 timer callback/s\n", goal,
                busy ? "both cores busy" : "idle", p99 <= goal ? "met" : "MISSED", drift <= 12.0 ? "met" : "MISSED");
    return 0;
}
