// Processor load of the shooting clock while a round runs with the display visible: the
// program's main window on the production clock, started as the operator starts it; the
// whole process's processor time (every thread) over a stretch of wall-clock time, the times
// its threads woke up, and the processor time of the sound server the signals play on (a
// PulseAudio of the benchmark's own with a null sink whose output suspends when idle, as a
// desktop's does; --server pipewire: PipeWire with pipewire-pulse and WirePlumber).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_mainwindow_cpu [--seconds 30] [--server pulseaudio|pipewire]

#include "clockprogram.h"
#include "mainwindow.h"
#include "nocklineapplication.h"
#include "privatepulseaudio.h"

#include <QAction>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>
#include <sys/resource.h>

namespace {

// What each thread of this process has done so far, by name and id: its time on a processor
// (/proc/self/task/*/schedstat, in ns) and how often it was switched in (woke up, or was put
// back on a processor after another ran).
struct ThreadUse {
    double cpuSeconds = 0;
    qint64 wakeUps = 0;
};

std::map<QString, ThreadUse> threadUse()
{
    std::map<QString, ThreadUse> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly) ||
            !status.open(QIODevice::ReadOnly))
            continue;
        ThreadUse use;
        use.cpuSeconds = schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                use.wakeUps += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
        threads[QString::fromLocal8Bit(comm.readAll().trimmed()) + QLatin1Char(' ') + tid] = use;
    }
    return threads;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char *argv[])
{
    NocklineApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Length of the measurement."),
                                     QStringLiteral("s"), QStringLiteral("30"));
    QCommandLineOption serverOption(QStringLiteral("server"),
                                    QStringLiteral("The sound server: pulseaudio or pipewire."), QStringLiteral("kind"),
                                    QStringLiteral("pulseaudio"));
    parser.addOption(secondsOption);
    parser.addOption(serverOption);
    parser.process(app);
    const int seconds = std::max(1, parser.value(secondsOption).toInt());
    const auto server = parser.value(serverOption) == QStringLiteral("pipewire") ? PrivatePulseAudio::Kind::PipeWire
                                                                                 : PrivatePulseAudio::Kind::PulseAudio;

    // The signal output is open the whole time, as at a tournament: on a sound server of the
    // benchmark's own where there is one.
    PrivatePulseAudio pulse;
    pulse.setSuspendOnIdle(true);
    QString noPulse;
    if (!pulse.start(noPulse, server))
        std::printf("no sound server of its own (%s): the output runs on whatever the system has\n",
                    qPrintable(noPulse));

    // The user's own remote-control store is neither read nor changed: its pairings are the real
    // clock's, and a benchmark's phones must not take their place.
    ProgramDeps deps = ClockProgram::productionDeps();
    deps.remoteStore.clear();
    ClockProgram program(std::move(deps));
    MainWindow &window = program.window();
    window.show();

    // Start a round once the window is up, let the start settle, then measure.
    constexpr int cWarmUpMs = 2000;
    double cpuAtStart = 0;
    double serverAtStart = 0;
    std::map<QString, ThreadUse> threadsAtStart;
    QElapsedTimer wall;
    QTimer::singleShot(500, &window, [&] { window.findAction(QStringLiteral("startAction"))->trigger(); });
    QTimer::singleShot(500 + cWarmUpMs, &window, [&] {
        cpuAtStart = processCpuSeconds();
        serverAtStart = pulse.serverCpuSeconds();
        threadsAtStart = threadUse();
        wall.start();
    });
    QTimer::singleShot(500 + cWarmUpMs + seconds * 1000, &window, [&] {
        const double cpu = processCpuSeconds() - cpuAtStart;
        const double serverCpu = pulse.serverCpuSeconds() - serverAtStart;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        // Since the start of the measurement; a thread begun since counts from nothing.
        std::map<QString, ThreadUse> threads = threadUse();
        qint64 allWakeUps = 0;
        for (auto &[name, use] : threads) {
            const ThreadUse before = threadsAtStart.count(name) ? threadsAtStart.at(name) : ThreadUse{};
            use.cpuSeconds -= before.cpuSeconds;
            use.wakeUps -= before.wakeUps;
            allWakeUps += use.wakeUps;
        }
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        std::printf("round running, display visible: %.3f s processor time in %.1f s = %.2f %% of one core "
                    "(goal: <= 0.3 %%); woke up %.1f times a second over all its threads (goal: <= 5)\n",
                    cpu, elapsed, 100.0 * cpu / elapsed, double(allWakeUps) / elapsed);
        std::printf("sound server (%s, output suspended when idle): %.2f %% of one core (goal: <= 0.2 %%); load "
                    "average %.2f\n",
                    qPrintable(PrivatePulseAudio::name(server)), 100.0 * serverCpu / elapsed, load[0]);
        // Where it goes: the threads that used any or woke up.
        for (const auto &[name, use] : threads) {
            if (use.cpuSeconds > 0.0005 || use.wakeUps > 0)
                std::printf("  thread %-28s %.3f %% of one core, %.1f wake-ups a second\n", qPrintable(name),
                            100.0 * use.cpuSeconds / elapsed, double(use.wakeUps) / elapsed);
        }
        std::fflush(stdout);
        // Not quit(): that closes the window first, which asks before closing a running round.
        QCoreApplication::exit(0);
    });
    return app.exec();
}
