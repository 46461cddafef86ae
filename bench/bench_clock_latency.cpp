// How late the clock reports each whole second on this machine: runs real rounds on the
// production time sources (QElapsedTimer stopwatch, precise QTimer woken once a second) and
// measures every time-changed event against its ideal second boundary on an independent
// QElapsedTimer. With --busy, "stress-ng --cpu 2" keeps both cores busy meanwhile.
//
//   bench_clock_latency [--prep 3] [--shoot 10] [--yellow 3] [--waves 1] [--rounds 1] [--busy] [--quiet]

#include "benchstats.h"
#include "qttimesources.h"
#include "shootingclock.h"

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
class CountingTimer final : public PeriodicTimer {
public:
    void setInterval(int milliseconds) override { m_timer.setInterval(milliseconds); }
    int interval() const override { return m_timer.interval(); }
    void setEnabled(bool enabled) override { m_timer.setEnabled(enabled); }
    bool isEnabled() const override { return m_timer.isEnabled(); }
    // The callback is wrapped so that each firing of the inner timer is counted before it is
    // passed on. An empty callback is accepted and still counted.
    void setOnTimer(std::function<void()> callback) override
    {
        m_timer.setOnTimer([this, callback = std::move(callback)] {
            ++m_callbacks;
            if (callback)
                callback();
        });
    }
    void restart() override { m_timer.restart(); }
    void scheduleNext(int milliseconds) override { m_timer.scheduleNext(milliseconds); }
    void scheduleNextNs(qint64 nanoseconds) override { m_timer.scheduleNextNs(nanoseconds); }
    qint64 callbacks() const { return m_callbacks; }

private:
    QtPeriodicTimer m_timer;
    // Runs on over all rounds: neither restart nor a new interval resets it, so it can be divided
    // by the wall time of the whole run.
    qint64 m_callbacks = 0;
};

// One time-changed event. idealMs counts from the start of its own round, not of the program, and
// lateMs is negative when the event came early.
struct Sample {
    int round;
    int time;
    ClockState state;
    int wave;
    double idealMs;
    double lateMs;
};

// The longest name, "stopped", just fills the 7-character state column of the table.
const char *stateName(ClockState state)
{
    switch (state) {
    case ClockState::Stopped:
        return "stopped";
    case ClockState::Preparation:
        return "prep";
    case ClockState::Shooting:
        return "green";
    case ClockState::Closing:
        return "yellow";
    }
    return "?";
}

// Ends the process with status 2 on a bad value, so callers get a number from 1 to 3600 and need
// no check of their own. Text such as "3s" fails the conversion and is refused, as is 0.
int positiveOption(const QCommandLineParser &parser, const QString &name)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < 1 || value > 3600) {
        std::fprintf(stderr, "--%s: a whole number of 1 to 3600 is needed, not '%s'\n", qPrintable(name),
                     qPrintable(parser.value(name)));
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
    // Defaults are given as text because they go through the same parsing and range check as typed
    // values.
    const auto option = [&](const char *name, const char *help, const char *defaultValue) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString::fromLatin1(help),
                                            QStringLiteral("seconds"), QString::fromLatin1(defaultValue)));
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

    const int prepare = positiveOption(parser, QStringLiteral("prep"));
    const int shoot = positiveOption(parser, QStringLiteral("shoot"));
    const int yellowTime = positiveOption(parser, QStringLiteral("yellow"));
    const int waves = positiveOption(parser, QStringLiteral("waves"));
    const int rounds = positiveOption(parser, QStringLiteral("rounds"));
    const bool quiet = parser.isSet(QStringLiteral("quiet"));
    const bool busy = parser.isSet(QStringLiteral("busy"));

    QProcess stress;
    if (busy) {
        // The load ends by itself a little after the rounds should: with the defaults, 1 * 1 * (3
        // + 10) + 5 gives 18 seconds.
        const int seconds = rounds * waves * (prepare + shoot) + 5;
        stress.start(QStringLiteral("stress-ng"),
                     {QStringLiteral("--cpu"), QStringLiteral("2"), QStringLiteral("--timeout"),
                      QStringLiteral("%1s").arg(seconds), QStringLiteral("--quiet")});
        // Stopping here keeps an idle measurement from being printed as a busy one.
        if (!stress.waitForStarted(5000)) {
            std::fprintf(stderr, "stress-ng could not be started (apt-get install stress-ng)\n");
            return 2;
        }
    }

    auto countingTimer = std::make_unique<CountingTimer>();
    // Taken before ownership moves into the clock, because the callback count is read after the
    // run.
    CountingTimer *timer = countingTimer.get();
    ShootingClock clock(std::make_unique<QtStopWatch>(), std::move(countingTimer));
    clock.setPrepareTime(prepare);
    clock.setTotalTime(shoot);
    clock.setYellowTime(yellowTime);
    clock.setNumberWaves(waves);
    // Names repeat after 26 waves: the 27th is A again.
    for (int w = 0; w < waves; ++w)
        clock.waveNames() << QString(QChar(u'A' + w % 26));

    QElapsedTimer reference; // restarted at every Start, independent of the clock's own stopwatch
    QElapsedTimer wall;
    std::vector<Sample> samples;
    int round = 0;

    // The order matters. The clock reports from within start, so the round number and the
    // reference must be set beforehand; the first event then carries the right round and shows the
    // time spent in start.
    const auto startRound = [&] {
        ++round;
        reference.start();
        clock.start(1);
    };

    clock.setTimeChangedCallback([&](ShootingClock *, int time, ClockState state, int wave) {
        // Read before anything else, so that the work below does not count as lateness.
        const double nowMs = static_cast<double>(reference.nsecsElapsed()) / 1e6;
        // Where this value belongs on a round that runs exactly on time.
        double idealSeconds = 0;
        if (state == ClockState::Stopped) {
            // The stop belongs at the end of the last wave, whatever wave number comes with it: 13
            // s for one wave of 3 + 10 s.
            idealSeconds = double(waves) * (prepare + shoot);
        } else {
            // The reported time counts down, so the elapsed part of a period is its length minus
            // that time. With 3 s of preparation and 10 s of shooting, wave 2 starts at 13 s:
            // preparation showing 1 belongs at 13 + 2 = 15 s, shooting showing 4 at 13 + 3 + 6 =
            // 22 s. Closing takes the shooting branch, as yellow is the tail of the same
            // countdown.
            const double waveStart = double(wave - 1) * (prepare + shoot);
            idealSeconds = state == ClockState::Preparation ? waveStart + (prepare - time)
                                                                                : waveStart + prepare + (shoot - time);
        }
        samples.push_back({round, time, state, wave, idealSeconds * 1000.0, nowMs - idealSeconds * 1000.0});
        // The stop event drives the run: it queues the next round or, after the last one, ends the
        // event loop that main waits in.
        if (state == ClockState::Stopped) {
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
    // Read before the load is shut down, since that wait of up to 5 s would lower the callback
    // rate.
    const double wallSeconds = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    if (busy) {
        stress.terminate();
        stress.waitForFinished(5000);
    }

    // The table is printed only after the last round, so console output does not disturb the
    // timing.
    if (!quiet) {
        std::printf("%5s %4s %-7s %4s %10s %9s\n", "round", "time", "state", "wave", "ideal ms", "late ms");
        for (const Sample &s : samples)
            std::printf("%5d %4d %-7s %4d %10.0f %9.3f\n", s.round, s.time, stateName(s.state), s.wave, s.idealMs,
                        s.lateMs);
    }

    // Start reports at once; its event only tells how long Start itself took.
    std::vector<double> late;
    // The largest change of lateness within a single round, in either direction. Events are stored
    // in the order they came, so the first and last match of a round are its start and stop: 0.2
    // ms late at first and 1.5 ms at last is a drift of 1.3 ms.
    double drift = 0;
    for (int r = 1; r <= rounds; ++r) {
        const Sample *first = nullptr;
        const Sample *last = nullptr;
        for (const Sample &s : samples) {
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
    // The maximum below is dereferenced and needs at least one value.
    if (late.empty()) {
        std::fprintf(stderr, "no time-changed event was reported\n");
        return 1;
    }
    const double median = percentile(late, 0.5);
    const double p99 = percentile(late, 0.99);
    const double worst = *std::max_element(late.begin(), late.end());
    const double perSecond = static_cast<double>(timer->callbacks()) / wallSeconds;
    std::printf("events %zu  median %.3f ms  p99 %.3f ms  max %.3f ms  drift (last - first) %.3f ms  "
                "timer callbacks %.1f/s\n",
                late.size(), median, p99, worst, drift, perSecond);
    // The p99 limit is looser under load; the drift limit is 12 ms in both cases. A missed goal
    // changes only the printed text, not the exit status.
    const double goal = busy ? 12.0 : 2.0;
    std::printf("goal p99 <= %.0f ms (%s): %s; drift within 12 ms: %s; about 1 timer callback/s\n", goal,
                busy ? "both cores busy" : "idle", p99 <= goal ? "met" : "MISSED", drift <= 12.0 ? "met" : "MISSED");
    return 0;
}
