// Processor load of the shooting clock while a round runs with the display visible: the
// program's main window on the production clock, started as the operator starts it; the
// whole process's processor time (every thread) over a stretch of wall-clock time.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_mainwindow_cpu [--seconds 30]

#include "TNocklineApplication.h"
#include "TPrivatePulseAudio.h"
#include "uMain.h"

#include <QAction>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char *argv[])
{
    TNocklineApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Length of the measurement."),
                                     QStringLiteral("s"), QStringLiteral("30"));
    parser.addOption(secondsOption);
    parser.process(app);
    const int seconds = std::max(1, parser.value(secondsOption).toInt());

    // The signal output is open the whole time, as at a tournament: on a sound server of the
    // benchmark's own where there is one.
    TPrivatePulseAudio pulse;
    QString noPulse;
    if (!pulse.start(noPulse))
        std::printf("no sound server of its own (%s): the output runs on whatever the system has\n",
                    qPrintable(noPulse));

    TfrmMainArcheryTimer window;
    window.show();

    // Start a round once the window is up, let the start settle, then measure.
    constexpr int cWarmUpMs = 2000;
    double cpuAtStart = 0;
    QElapsedTimer wall;
    QTimer::singleShot(500, &window, [&] { window.FindAction(QStringLiteral("Start_stop"))->trigger(); });
    QTimer::singleShot(500 + cWarmUpMs, &window, [&] {
        cpuAtStart = ProcessCpuSeconds();
        wall.start();
    });
    QTimer::singleShot(500 + cWarmUpMs + seconds * 1000, &window, [&] {
        const double cpu = ProcessCpuSeconds() - cpuAtStart;
        const double elapsed = wall.nsecsElapsed() / 1e9;
        std::printf("round running, display visible: %.3f s processor time in %.1f s = %.2f %% of one core "
                    "(goal: <= 0.3 %%)\n",
                    cpu, elapsed, 100.0 * cpu / elapsed);
        QCoreApplication::quit();
    });
    return app.exec();
}
