// Processor load of the shooting clock while a round runs with the display visible: the
// program's main window on the production clock, started as the operator starts it; the
// whole process's processor time (every thread) over a stretch of wall-clock time.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_mainwindow_cpu [--seconds 30]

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

// Time on a processor of each thread of this process (/proc/self/task/*/schedstat, in ns), in
// seconds, by name and id.
std::map<QString, double> threadCpuSeconds()
{
    std::map<QString, double> threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
        if (!comm.open(QIODevice::ReadOnly) || !schedstat.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromLocal8Bit(comm.readAll().trimmed()) + QLatin1Char(' ') + tid;
        threads[name] = schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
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
    parser.addOption(secondsOption);
    parser.process(app);
    const int seconds = std::max(1, parser.value(secondsOption).toInt());

    // The signal output is open the whole time, as at a tournament: on a sound server of the
    // benchmark's own where there is one.
    PrivatePulseAudio pulse;
    QString noPulse;
    if (!pulse.start(noPulse))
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
    std::map<QString, double> threadsAtStart;
    QElapsedTimer wall;
    QTimer::singleShot(500, &window, [&] { window.findAction(QStringLiteral("startAction"))->trigger(); });
    QTimer::singleShot(500 + cWarmUpMs, &window, [&] {
        cpuAtStart = processCpuSeconds();
        threadsAtStart = threadCpuSeconds();
        wall.start();
    });
    QTimer::singleShot(500 + cWarmUpMs + seconds * 1000, &window, [&] {
        const double cpu = processCpuSeconds() - cpuAtStart;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        std::printf("round running, display visible: %.3f s processor time in %.1f s = %.2f %% of one core "
                    "(goal: <= 0.3 %%)\n",
                    cpu, elapsed, 100.0 * cpu / elapsed);
        // Where it goes: the threads that used any.
        for (const auto &[name, seconds] : threadCpuSeconds()) {
            const auto before = threadsAtStart.find(name);
            const double used = seconds - (before == threadsAtStart.end() ? 0.0 : before->second);
            if (used > 0.0005)
                std::printf("  thread %-28s %.3f %% of one core\n", qPrintable(name), 100.0 * used / elapsed);
        }
        QCoreApplication::quit();
    });
    return app.exec();
}
