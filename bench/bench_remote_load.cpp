// The shooting clock's main window during a running round while the remote control is
// attacked from this machine (loopback only), with a paired remote measuring its round trips.
//
//   QT_QPA_PLATFORM=offscreen bench_remote_load [--seconds 5] [--only a1,a3,b,c,d]
//
// Scenarios, each for --seconds (the last until its commands are done, at most 30 s):
//   a1/a3  1 and 3 unpaired connections sending messages as fast as they can, reconnecting
//          whenever they are dropped
//   b      110 WebSockets from one address that never pair, reopened as fast as dropped
//   c      100 connections sending their request head one byte a second
//   d      50 paired remotes, each running 200 commands one after the other
// Figures: the longest gap between two repaints of the main window (asked for 60 times a
// second), a paired remote's round trip from "run" to "done" (one command every 20 ms), and
// the growth of resident memory over the run. The attackers run in a process of their own,
// as another program on this machine would (this benchmark started again with --attack, in
// a session of its own so that the scheduler treats it as a separate program); the measuring
// remote runs on a thread of its own, so the user-interface thread carries only the program.
// To tell the program's own stalls from a shortage of cores it also prints the queued calls
// that crossed to the window's side, the longest the user-interface thread stayed busy, how
// long that thread and the network thread waited for a core, and the CPU both sides used.

#include "benchstats.h"
#include "clockprogram.h"
#include "loopbackclient.h"
#include "mainwindow.h"
#include "nocklineapplication.h"
#include "remotecrypto.h"
#include "remoteprotocol.h"
#include "remoteserver.h"
#include "repaintwatch.h"
#include "stallprobe.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QString password = QStringLiteral("bench-Password-1");

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject pairMessage(const QByteArray &serverNonce)
{
    const QByteArray clientNonce = RemoteCrypto::randomHex(16);
    return {
        {QStringLiteral("type"), QStringLiteral("pair")},
        {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
        {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
        {QStringLiteral("proof"), QString::fromLatin1(RemoteProtocol::pairProof(password, serverNonce, clientNonce))}};
}

// Everything on the network's far side; lives in its own thread.
class Crowd : public QObject {
public:
    quint16 port = 0;
    std::vector<double> roundTripsMs;
    int commandsDone = 0;
    int Paired = 0;

    // The measuring remote: pairs, then runs a harmless command every 20 ms.
    void startProbe()
    {
        auto *probe =
            new LoopbackClient(QHostAddress(QStringLiteral("127.0.0.1")), port, LoopbackClient::Mode::WebSocket, this);
        auto *timer = new QTimer(this);
        timer->setInterval(20);
        probe->onMessage = [this, timer](LoopbackClient &client, const QJsonObject &message) {
            const QString type = message.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("hello"))
                client.sendText(json(pairMessage(message.value(QStringLiteral("nonce")).toString().toLatin1())));
            else if (type == QLatin1String("paired"))
                timer->start();
            else if (type == QLatin1String("done") && m_probeWaiting) {
                m_probeWaiting = false;
                if (m_measuring)
                    roundTripsMs.push_back(double(m_probeWatch.nsecsElapsed()) / 1e6);
            }
        };
        connect(timer, &QTimer::timeout, this, [this, probe] {
            if (m_probeWaiting)
                return;
            m_probeWaiting = true;
            m_probeWatch.start();
            probe->sendText(R"({"type":"run","action":"music","id":1})");
        });
        probe->start();
    }
    void measure(bool on)
    {
        m_measuring = on;
        if (on)
            roundTripsMs.clear();
    }

    void attack(const QString &scenario)
    {
        stopAttack();
        commandsDone = 0;
        Paired = 0;
        if (scenario == QLatin1String("a1") || scenario == QLatin1String("a3")) {
            const int n = scenario == QLatin1String("a1") ? 1 : 3;
            for (int i = 0; i < n; ++i)
                add(QStringLiteral("127.0.0.%1").arg(10 + i), LoopbackClient::Mode::Flood);
        } else if (scenario == QLatin1String("b")) {
            for (int i = 0; i < 110; ++i)
                add(QStringLiteral("127.0.0.2"), LoopbackClient::Mode::WebSocket);
        } else if (scenario == QLatin1String("c")) {
            for (int i = 0; i < 100; ++i)
                add(QStringLiteral("127.0.1.%1").arg(i + 1), LoopbackClient::Mode::Slow);
            auto *timer = new QTimer(this);
            timer->setObjectName(QStringLiteral("trickle"));
            connect(timer, &QTimer::timeout, this, [this] {
                for (LoopbackClient *client : m_attackers)
                    client->trickle();
            });
            timer->start(1000);
        } else if (scenario == QLatin1String("d")) {
            for (int i = 0; i < 50; ++i) {
                LoopbackClient *client = add(QStringLiteral("127.0.2.%1").arg(i + 1), LoopbackClient::Mode::WebSocket);
                client->m_reconnect = false;
                auto count = std::make_shared<int>(0);
                client->onMessage = [this, count](LoopbackClient &client, const QJsonObject &message) {
                    const QString type = message.value(QStringLiteral("type")).toString();
                    if (type == QLatin1String("hello"))
                        client.sendText(
                            json(pairMessage(message.value(QStringLiteral("nonce")).toString().toLatin1())));
                    else if (type == QLatin1String("paired"))
                        ++Paired;
                    if (type == QLatin1String("done"))
                        ++commandsDone;
                    if ((type == QLatin1String("paired") || type == QLatin1String("done") ||
                         message.value(QStringLiteral("code")).toString() == QLatin1String("busy")) &&
                        (*count)++ < 200)
                        client.sendText(R"({"type":"run","action":"music","id":2})");
                };
            }
        }
        for (LoopbackClient *client : m_attackers)
            client->start();
    }
    void stopAttack()
    {
        for (LoopbackClient *client : m_attackers) {
            client->stop();
            client->deleteLater();
        }
        m_attackers.clear();
        delete findChild<QTimer *>(QStringLiteral("trickle"));
    }
    int connects() const
    {
        int n = 0;
        for (const LoopbackClient *client : m_attackers)
            n += client->connects;
        return n;
    }

private:
    LoopbackClient *add(const QString &source, LoopbackClient::Mode mode)
    {
        auto *client = new LoopbackClient(QHostAddress(source), port, mode, this);
        m_attackers.push_back(client);
        return client;
    }

    std::vector<LoopbackClient *> m_attackers;
    QElapsedTimer m_probeWatch;
    bool m_probeWaiting = false;
    bool m_measuring = false;
};

// Runs work in the crowd's thread and waits for it.
template <typename F> auto inCrowd(Crowd &crowd, F work)
{
    decltype(work()) result{};
    QMetaObject::invokeMethod(
        &crowd, [&] { result = work(); }, Qt::BlockingQueuedConnection);
    return result;
}

// A thread's time on a core and waiting for one, from the scheduler's own count.
struct SchedStat {
    double runMs = 0;
    double waitMs = 0;
};
SchedStat readSchedStat(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    if (fields.size() < 2)
        return {};
    return {fields[0].toDouble() / 1e6, fields[1].toDouble() / 1e6};
}
// The network thread's counters, found by its name.
QString threadSchedStatPath(const QByteArray &name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return tasks.filePath(tid + QStringLiteral("/schedstat"));
    }
    return {};
}

// The most processor time the user-interface thread spent in one go without going back to
// wait, i.e. the longest run of the program's own event handling; time the thread spent
// waiting for a core in between does not count (that shows in "ui wait").
class BusyWatch : public QObject {
public:
    BusyWatch()
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (m_awakeAt < 0)
                m_awakeAt = threadCpuNs();
        });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (m_awakeAt >= 0)
                m_longest = std::max(m_longest, double(threadCpuNs() - m_awakeAt) / 1e6);
            m_awakeAt = -1;
        });
    }
    void reset() { m_longest = 0; }
    double longest() const { return m_longest; }

private:
    static qint64 threadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
    qint64 m_awakeAt = -1;
    double m_longest = 0;
};

double cpuMs(const rusage &usage)
{
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Counts the queued calls the network thread makes to the window's side.
class CallCount : public QObject {
public:
    int calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++calls;
        return false;
    }
};

// The attackers run in a child process, as another program on this machine would: the
// benchmark started again with --attack. It ends on its own after its time (scenario d:
// when its commands are done, at most 30 s) and prints what it did.
int runAttacker(const QString &scenario, quint16 port, int seconds)
{
    Crowd crowd;
    crowd.port = port;
    crowd.attack(scenario);
    QElapsedTimer watch;
    watch.start();
    const bool untilDone = scenario == QLatin1String("d");
    const qint64 limitMs = untilDone ? 30000 : qint64(seconds) * 1000;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &crowd, [&] {
        if (watch.elapsed() >= limitMs || (untilDone && crowd.commandsDone >= 50 * 200))
            QCoreApplication::quit();
    });
    check.start(10);
    QCoreApplication::exec();
    std::printf("%d %d\n", crowd.connects(), crowd.commandsDone);
    crowd.stopAttack();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    for (int i = 1; i + 3 < argc; ++i)
        if (qstrcmp(argv[i], "--attack") == 0) {
            // A program of its own, as an attacker's would be: its own session, so the
            // scheduler shares the cores between it and the clock as between two programs.
            setsid();
            QCoreApplication attacker(argc, argv);
            return runAttacker(QString::fromLatin1(argv[i + 1]), quint16(QByteArray(argv[i + 2]).toUInt()),
                               std::clamp(QByteArray(argv[i + 3]).toInt(), 1, 60));
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    NocklineApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Length of each scenario."),
                                     QStringLiteral("s"), QStringLiteral("5"));
    parser.addOption(secondsOption);
    QCommandLineOption onlyOption(QStringLiteral("only"),
                                  QStringLiteral("Comma-separated scenarios to run: none, a1, a3, b, c, d."),
                                  QStringLiteral("keys"));
    parser.addOption(onlyOption);
    parser.process(app);
    const QStringList only = parser.value(onlyOption).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int seconds = std::clamp(parser.value(secondsOption).toInt(), 1, 60);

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
    RemoteServer *manager = program.remoteServer();
    manager->setPassword(password);
    window.show();
    RepaintWatch repaints(&window);
    BusyWatch busy;
    CallCount calls;
    manager->installEventFilter(&calls);
    const QString uiSchedStat = QStringLiteral("/proc/thread-self/schedstat");
    const QString networkSchedStat = threadSchedStatPath("remote control");

    // The measuring remote runs on a thread of its own, so the user-interface thread
    // carries only the program.
    QThread probeThread;
    Crowd probe;
    probe.port = manager->serverPort();
    probe.moveToThread(&probeThread);
    probeThread.start();
    inCrowd(probe, [&] {
        probe.startProbe();
        return 0;
    });
    window.findAction(QStringLiteral("startAction"))->trigger();
    runEventsFor(1000);
    const double rssStart = residentMb();
    double rssMax = rssStart;

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : QByteArray("?");
    std::printf("Remote control under attack on loopback from another process while a round runs (%d s a scenario; "
                "load average %s on %d cores)\n",
                seconds, load.constData(), QThread::idealThreadCount());
    std::printf("%-42s %7s %8s %8s %6s %9s %8s %8s %8s %8s %8s %8s %6s %9s\n", "scenario", "gap ms", "rtt p50",
                "rtt p99", "rtts", "connects", "ui calls", "ui busy", "ui wait", "net cpu", "net wait", "atk cpu",
                "stops", "stop max");
    const struct {
        const char *key;
        const char *name;
        double goalMs;
    } scenarios[] = {{"none", "no attack", 10},
                     {"a1", "(a) 1 unpaired connection flooding", 10},
                     {"a3", "(a) 3 unpaired connections flooding", 10},
                     {"b", "(b) 110 reconnecting unpaired WebSockets", 10},
                     {"c", "(c) 100 slowloris connections", 10},
                     {"d", "(d) 50 paired remotes x 200 commands", 20}};
    QElapsedTimer machineClock;
    machineClock.start();
    const StallProbe machine([&machineClock] { return machineClock.nsecsElapsed(); });
    bool met = true;
    double worstGap = 0;
    double attackersCpuMs = 0; // of the attackers that have ended
    for (const auto &scenario : scenarios) {
        const QString key = QString::fromLatin1(scenario.key);
        if (!only.isEmpty() && !only.contains(key))
            continue;
        QProcess attacker;
        attacker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        attacker.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--attack"), key, QString::number(probe.port), QString::number(seconds)});
        attacker.waitForStarted();
        inCrowd(probe, [&] {
            probe.measure(true);
            return 0;
        });
        repaints.reset();
        busy.reset();
        calls.calls = 0;
        const SchedStat uiBefore = readSchedStat(uiSchedStat);
        const SchedStat netBefore = readSchedStat(networkSchedStat);
        QElapsedTimer watch;
        watch.start();
        const qint64 scenarioStartNs = machineClock.nsecsElapsed();
        // The attacker ends on its own; a little more than its time is waited for.
        runEventsFor(key == QLatin1String("d") ? 32000 : seconds * 1000 + 2000,
                     [&] { return attacker.state() == QProcess::NotRunning; });
        const double elapsedMs = double(watch.elapsed());
        const SchedStat uiAfter = readSchedStat(uiSchedStat);
        const SchedStat netAfter = readSchedStat(networkSchedStat);
        rssMax = std::max(rssMax, residentMb());
        const double gap = repaints.longest();
        int stops = 0;
        double longestStopMs = 0;
        for (const auto &[from, to] : machine.stalls()) {
            if (to >= scenarioStartNs) {
                ++stops;
                longestStopMs = std::max(longestStopMs, double(to - from) / 1e6);
            }
        }
        const double busiest = busy.longest();
        const auto [p50, p99, count] = inCrowd(probe, [&] {
            probe.measure(false);
            return std::make_tuple(percentile(probe.roundTripsMs, 0.5), percentile(probe.roundTripsMs, 0.99),
                                   int(probe.roundTripsMs.size()));
        });
        if (attacker.state() != QProcess::NotRunning) {
            attacker.kill();
            attacker.waitForFinished();
        }
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        const double attackerCpuMs = cpuMs(children) - attackersCpuMs;
        attackersCpuMs += attackerCpuMs;
        const QList<QByteArray> report = attacker.readAllStandardOutput().trimmed().split(' ');
        const int connects = report.value(0).toInt();
        const int done = report.value(1).toInt();
        worstGap = std::max(worstGap, gap);
        const bool ok =
            gap <= 50 && p99 <= scenario.goalMs && count > 0 && (key != QLatin1String("d") || done >= 50 * 200);
        met = met && ok;
        std::printf(
            "%-42s %7.1f %8.2f %8.2f %6d %9d %8d %8.1f %8.1f %7.0f%% %8.1f %7.0f%% %6d %9.1f%s  goal gap <= 50 ms, "
            "p99 <= %.0f ms: %s\n",
            scenario.name, gap, p50, p99, count, connects, calls.calls, busiest, uiAfter.waitMs - uiBefore.waitMs,
            100.0 * (netAfter.runMs - netBefore.runMs) / std::max(1.0, elapsedMs), netAfter.waitMs - netBefore.waitMs,
            100.0 * attackerCpuMs / std::max(1.0, elapsedMs), stops, longestStopMs,
            key == QLatin1String("d") ? qPrintable(QStringLiteral(" (%1 commands done)").arg(done)) : "",
            scenario.goalMs, ok ? "met" : (longestStopMs >= 50 ? "MISSED, while the machine stood still" : "MISSED"));
        runEventsFor(300);
    }
    const double growth = rssMax - rssStart;
    std::printf("ui calls: queued calls from the network thread to the window's side; ui busy: the most processor "
                "time the user-interface thread used without a pause; ui wait, net wait: ms the thread was ready but "
                "waited for a core; net cpu, atk cpu: the network thread's and the attacking process's share of one "
                "core; stops, stop max: stretches of 30 ms or more in which a real-time thread could not run (the "
                "whole machine stood still) and the longest\n");
    std::printf("resident memory: %.1f MB at the start, at most %.1f MB: growth %.1f MB  goal <= 20 MB: %s\n", rssStart,
                rssMax, growth, growth <= 20 ? "met" : "MISSED");
    std::printf("longest repaint gap in all: %.1f ms; all goals %s\n", worstGap,
                met && growth <= 20 ? "met" : "NOT met");
    inCrowd(probe, [&] {
        probe.stopAttack();
        qDeleteAll(probe.findChildren<QObject *>(Qt::FindDirectChildrenOnly));
        return 0;
    });
    probeThread.quit();
    probeThread.wait();
    return 0;
}
