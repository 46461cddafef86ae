// Start-up time of the shooting clock: from process start to the main window's first frame
// on screen. Starts itself again and again as a child that runs the program's own start-up
// (application, main window, show) and reports when its first frame has been painted and
// flushed; the parent times each child from just before it is started.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_mainwindow_startup [--runs 20]

#include "clockprogram.h"
#include "mainwindow.h"
#include "nocklineapplication.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Waits for the window's first paint; the frame is on screen once the paint has been
// flushed, which happens before control returns to the event loop.
class FirstFrame : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint) {
            m_seen = true;
            QTimer::singleShot(0, watched, [] {
                std::printf("FIRSTFRAME %lld\n", static_cast<long long>(monotonicNs()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

int runChild(int argc, char **argv)
{
    NocklineApplication app(argc, argv);
    // The user's own remote-control store is neither read nor changed: its pairings are the real
    // clock's, and a benchmark's phones must not take their place.
    ProgramDeps deps = ClockProgram::productionDeps();
    deps.remoteStore.clear();
    ClockProgram program(std::move(deps));
    MainWindow &window = program.window();
    FirstFrame firstFrame;
    window.installEventFilter(&firstFrame);
    window.show();
    return app.exec();
}

int runParent(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Number of starts."), QStringLiteral("n"),
                                  QStringLiteral("20"));
    parser.addOption(runsOption);
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "No screen: run under xvfb-run -a -s \"-screen 0 1920x1080x24\".\n");
        return 2;
    }

    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.setProcessChannelMode(QProcess::SeparateChannels);
        const qint64 start = monotonicNs();
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child")});
        if (!child.waitForFinished(30'000)) {
            std::fprintf(stderr, "run %d: the child did not finish\n", i + 1);
            child.kill();
            return 1;
        }
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("FIRSTFRAME ");
        if (at < 0) {
            std::fprintf(stderr, "run %d: no first frame reported\n%s\n", i + 1,
                         child.readAllStandardError().constData());
            return 1;
        }
        const qint64 frame = out.mid(at + 11).trimmed().split('\n').first().toLongLong();
        ms.push_back((frame - start) / 1e6);
        std::printf("run %2d: %7.1f ms\n", i + 1, ms.back());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.size() % 2 ? ms[ms.size() / 2] : (ms[ms.size() / 2 - 1] + ms[ms.size() / 2]) / 2;
    std::printf("start-up to first frame over %d runs: median %.1f ms, min %.1f ms, max %.1f ms (goal: median <= "
                "190 ms)\n",
                runs, median, ms.front(), ms.back());
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--child") == 0)
            return runChild(argc, argv);
    return runParent(argc, argv);
}
