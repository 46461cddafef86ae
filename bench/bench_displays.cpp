// Follower displays against the main window, on loopback: how far apart the second changes
// of the followers and of the window fall over a round, and how the window's repaints fare
// with many followers connected.
//
//   QT_QPA_PLATFORM=offscreen bench_displays [--shooting 10] [--only 0,10,10j,50]
//
// Scenarios, one short round each (2 s preparation, --shooting s of shooting, one wave):
//   0    no follower: the window's repaint gaps alone, for comparison
//   10   10 followers
//   10j  10 followers, every message held back a random 0 .. 100 ms
//   50   50 followers
// The followers run the follower page's own timing code (displaysync.js) in Node, in a
// process of their own as the browsers on the field would be, each with its own WebSocket.
// Each change of a follower's digits is matched to the window's change to the same number;
// both are timed on the machine's monotonic clock, so the skew needs no estimate. Figures:
// p50/p99/max of the skew; p99/max of the seconds within a period, which the page changes by
// itself (a period's first second comes in the clock's message, network delay included); and
// the longest gap between two repaints of the main window (asked for 60 times a second)
// during the round. Prints figures; asserts nothing.

#include "benchstats.h"
#include "clockcontrol.h"
#include "clockfacepublisher.h"
#include "clockprogram.h"
#include "clocksettings.h"
#include "mainwindow.h"
#include "nocklineapplication.h"
#include "remoteserver.h"
#include "repaintwatch.h"

#include <QAction>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <time.h>
#include <vector>

namespace {

qint64 monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Change {
    int value = 0;
    qint64 atNs = 0;
};

struct Scenario {
    QString key;
    int followers = 0;
    int jitterMs = 0;
};

// The followers' process and what it printed.
class Followers {
public:
    Followers(const QString &node, quint16 port, const Scenario &scenario)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { read(); });
        m_process.start(node, {QStringLiteral("--experimental-websocket"),
                               QStringLiteral(NOCKLINE_SOURCE_DIR "/bench/displayfollowers.cjs"),
                               QStringLiteral(NOCKLINE_SOURCE_DIR "/remote/web/displaysync.js"),
                               QStringLiteral("ws://127.0.0.1:%1/display/ws").arg(port),
                               QString::number(scenario.followers), QString::number(scenario.jitterMs)});
    }
    ~Followers()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
    bool started() { return m_process.waitForStarted(5000); }
    bool ready() const { return m_ready; }
    QString problem() const { return m_problem; }
    void finish()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        read();
    }
    const std::vector<std::vector<Change>> &changes() const { return m_changes; }

private:
    void read()
    {
        m_pending += m_process.readAllStandardOutput();
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = m_pending.left(end).trimmed().split(' ');
            m_pending.remove(0, end + 1);
            if (words.value(0) == "ready") {
                m_ready = true;
            } else if (words.value(0) == "change" && words.size() == 4) {
                const int follower = words[1].toInt();
                if (follower < 0 || follower >= 1000)
                    continue;
                if (int(m_changes.size()) <= follower)
                    m_changes.resize(follower + 1);
                m_changes[follower].push_back({words[2].toInt(), words[3].toLongLong()});
            } else if (!words.value(0).isEmpty()) {
                m_problem = QString::fromUtf8(words.join(' '));
            }
        }
    }

    QProcess m_process;
    QByteArray m_pending;
    bool m_ready = false;
    QString m_problem;
    std::vector<std::vector<Change>> m_changes;
};

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    NocklineApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption shootingOption(QStringLiteral("shooting"), QStringLiteral("Seconds of shooting in each round."),
                                      QStringLiteral("s"), QStringLiteral("10"));
    parser.addOption(shootingOption);
    QCommandLineOption onlyOption(QStringLiteral("only"), QStringLiteral("Comma-separated scenarios: 0, 10, 10j, 50."),
                                  QStringLiteral("keys"));
    parser.addOption(onlyOption);
    parser.process(app);
    const int shooting = std::clamp(parser.value(shootingOption).toInt(), 5, 60);
    const QStringList only = parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty()) {
        std::printf("node is not installed: the followers cannot run\n");
        return 0;
    }

    RemoteOptions options;
    options.address = QHostAddress::LocalHost;
    options.port = 0;
    RemoteServer::setDefaultOptions(options);
    // The user's own remote-control store is neither read nor changed: its pairings are the real
    // clock's, and a benchmark's phones must not take their place.
    ProgramDeps deps = ClockProgram::productionDeps();
    deps.remoteStore.clear();
    ClockProgram program(std::move(deps));
    MainWindow &window = program.window();
    ClockSettings &settings = program.settings();
    settings.setRedPrepareTime(2);
    settings.setTotalShootingTime(shooting);
    settings.setYellowShootingTime(4);
    settings.setNumberOfWaves(1);
    program.applySettingsToClock();
    program.control().facePublisher().applySettings(true, false);
    RemoteServer *remote = program.remoteServer();
    if (!remote || !remote->isListening()) {
        std::printf("the remote control's service is not listening\n");
        return 1;
    }
    window.show();
    RepaintWatch repaints(&window);

    // The window's second changes, as it is told them.
    std::vector<Change> ticks;
    int shown = -1;
    QObject::connect(&program.control().facePublisher(), &ClockFacePublisher::faceChanged, [&](const ClockFace &face) {
        const int value = face.digitsVisible ? face.time : -1;
        if (value != shown)
            ticks.push_back({value, monotonicNs()});
        shown = value;
    });

    const QList<Scenario> scenarios = {
        {QStringLiteral("0"), 0, 0},
        {QStringLiteral("10"), 10, 0},
        {QStringLiteral("10j"), 10, 100},
        {QStringLiteral("50"), 50, 0},
    };
    std::printf("round: 2 s preparation, %d s shooting; skew of each follower's second change against the "
                "window's (ms)\n",
                shooting);
    for (const Scenario &scenario : scenarios) {
        if (!only.isEmpty() && !only.contains(scenario.key))
            continue;
        std::unique_ptr<Followers> followers;
        if (scenario.followers > 0) {
            followers = std::make_unique<Followers>(node, remote->serverPort(), scenario);
            if (!followers->started()) {
                std::printf("%-4s node did not start\n", qPrintable(scenario.key));
                continue;
            }
            runEventsFor(25000, [&] { return followers->ready() || !followers->problem().isEmpty(); });
            if (!followers->ready()) {
                std::printf("%-4s followers not ready: %s\n", qPrintable(scenario.key),
                            qPrintable(followers->problem()));
                continue;
            }
        }
        runEventsFor(500);
        ticks.clear();
        repaints.reset();
        window.findAction(QStringLiteral("startAction"))->trigger();
        // Until the digits go dark at the round's end.
        runEventsFor((2 + shooting + 10) * 1000, [&] { return !ticks.empty() && ticks.back().value == -1; });
        const double gap = repaints.longest();
        const int paints = repaints.paints();
        runEventsFor(300);

        std::vector<double> skews;
        // A period's first second reaches a page only in the clock's message, so the network's
        // delay is part of its skew; the seconds after it the page changes by itself.
        std::vector<double> withinPeriod;
        int unmatched = 0;
        int changes = 0;
        if (followers) {
            followers->finish();
            for (const std::vector<Change> &follower : followers->changes()) {
                int previous = -1;
                for (const Change &change : follower) {
                    ++changes;
                    const bool periodStart = previous < 0 || change.value > previous;
                    previous = change.value;
                    double best = INFINITY;
                    for (const Change &tick : ticks)
                        if (tick.value == change.value)
                            best = std::min(best, std::abs(double(change.atNs - tick.atNs)) / 1e6);
                    if (std::isinf(best))
                        ++unmatched;
                    else
                        skews.push_back(best);
                    if (!std::isinf(best) && !periodStart)
                        withinPeriod.push_back(best);
                }
            }
        }
        if (skews.empty())
            std::printf("%-4s %2d followers, jitter %3d ms: no skew; ", qPrintable(scenario.key), scenario.followers,
                        scenario.jitterMs);
        else
            std::printf("%-4s %2d followers, jitter %3d ms: %d changes (%d unmatched), skew p50 %.1f p99 %.1f max "
                        "%.1f; ",
                        qPrintable(scenario.key), scenario.followers, scenario.jitterMs, changes, unmatched,
                        percentile(skews, 0.5), percentile(skews, 0.99), *std::max_element(skews.begin(), skews.end()));
        if (!withinPeriod.empty())
            std::printf("within a period p99 %.1f max %.1f; ", percentile(withinPeriod, 0.99),
                        *std::max_element(withinPeriod.begin(), withinPeriod.end()));
        std::printf("window: %d repaints, longest gap %.1f ms\n", paints, gap);
    }
    return 0;
}
