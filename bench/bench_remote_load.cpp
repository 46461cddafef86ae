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
#include "TNocklineApplication.h"
#include "uMain.h"
#include "uRemoteCrypto.h"
#include "uRemoteProtocol.h"
#include "uTetheringManager.h"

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
#include <functional>
#include <memory>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

const QString Password = QStringLiteral("bench-Password-1");

double ResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0 : 0;
}


QByteArray Json(const QJsonObject &aObject)
{
    return QJsonDocument(aObject).toJson(QJsonDocument::Compact);
}

QJsonObject PairMessage(const QByteArray &aServerNonce)
{
    const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
    return {{QStringLiteral("type"), QStringLiteral("pair")},
            {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
            {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
            {QStringLiteral("proof"),
             QString::fromLatin1(TRemoteProtocol::PairProof(Password, aServerNonce, clientNonce))}};
}

// A WebSocket client written out by hand, so that it can connect from any 127.x address,
// send as fast as the socket takes it, or never finish its request head.
class TClient : public QObject {
public:
    enum class TMode { WebSocket, Flood, Slow };
    TClient(const QHostAddress &aSource, quint16 aPort, TMode aMode, QObject *aParent)
        : QObject(aParent), fSource(aSource), fPort(aPort), fMode(aMode)
    {
        connect(&fSocket, &QTcpSocket::connected, this, [this] {
            if (fMode != TMode::Slow)
                fSocket.write("GET /ws HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(fPort) +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        });
        connect(&fSocket, &QTcpSocket::readyRead, this, [this] { OnData(); });
        connect(&fSocket, &QTcpSocket::bytesWritten, this, [this] { Fill(); });
        connect(&fSocket, &QTcpSocket::disconnected, this, [this] {
            fOpen = false;
            if (fReconnect)
                QMetaObject::invokeMethod(
                    this, [this] { Start(); }, Qt::QueuedConnection);
        });
        connect(&fSocket, &QTcpSocket::errorOccurred, this, [this] {
            if (fSocket.state() == QAbstractSocket::UnconnectedState && fReconnect)
                QMetaObject::invokeMethod(
                    this, [this] { Start(); }, Qt::QueuedConnection);
        });
    }
    std::function<void(TClient &, const QJsonObject &)> OnMessage;
    bool fReconnect = true;
    int Connects = 0;

    void Start()
    {
        if (fSocket.state() != QAbstractSocket::UnconnectedState)
            return;
        fIn.clear();
        fOpen = false;
        fHeadSent = 0;
        ++Connects;
        fSocket.bind(fSource);
        fSocket.connectToHost(QHostAddress::LocalHost, fPort);
    }
    void Stop()
    {
        fReconnect = false;
        fSocket.abort();
    }
    // Slow mode: one more byte of a head that never ends.
    void Trickle()
    {
        static const QByteArray head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
        if (fSocket.state() == QAbstractSocket::ConnectedState)
            fSocket.write(head.mid(fHeadSent++ % head.size(), 1));
    }
    void SendText(const QByteArray &aText)
    {
        QByteArray frame;
        frame.append(char(0x81));
        if (aText.size() < 126) {
            frame.append(char(0x80 | aText.size()));
        } else {
            frame.append(char(0x80 | 126));
            frame.append(char(aText.size() >> 8));
            frame.append(char(aText.size() & 0xFF));
        }
        const quint32 key = QRandomGenerator::global()->generate();
        const QByteArray mask(reinterpret_cast<const char *>(&key), 4);
        frame += mask;
        for (qsizetype i = 0; i < aText.size(); ++i)
            frame.append(char(aText[i] ^ mask[i % 4]));
        fSocket.write(frame);
    }

private:
    void Fill()
    {
        if (fMode != TMode::Flood || !fOpen)
            return;
        static const QByteArray message = R"({"type":"run","action":"Start_stop","id":1})";
        while (fSocket.bytesToWrite() < 65536)
            for (int i = 0; i < 100; ++i)
                SendText(message);
    }
    void OnData()
    {
        fIn += fSocket.readAll();
        if (!fOpen) {
            const qsizetype end = fIn.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            if (!fIn.startsWith("HTTP/1.1 101")) {
                fSocket.abort();
                return;
            }
            fIn.remove(0, end + 4);
            fOpen = true;
            Fill();
        }
        while (fIn.size() >= 2) {
            const int opcode = quint8(fIn[0]) & 0x0F;
            qsizetype header = 2;
            qsizetype length = quint8(fIn[1]) & 0x7F;
            if (length == 126) {
                if (fIn.size() < 4)
                    return;
                length = (qsizetype(quint8(fIn[2])) << 8) | quint8(fIn[3]);
                header = 4;
            } else if (length == 127) {
                fSocket.abort();
                return;
            }
            if (fIn.size() < header + length)
                return;
            const QByteArray payload = fIn.mid(header, length);
            fIn.remove(0, header + length);
            if (opcode == 0x1 && OnMessage)
                OnMessage(*this, QJsonDocument::fromJson(payload).object());
        }
    }

    QTcpSocket fSocket;
    QHostAddress fSource;
    quint16 fPort;
    TMode fMode;
    QByteArray fIn;
    bool fOpen = false;
    int fHeadSent = 0;
};

// Everything on the network's far side; lives in its own thread.
class TCrowd : public QObject {
public:
    quint16 Port = 0;
    std::vector<double> RoundTripsMs;
    int CommandsDone = 0;
    int Paired = 0;

    // The measuring remote: pairs, then runs a harmless command every 20 ms.
    void StartProbe()
    {
        auto *probe = new TClient(QHostAddress(QStringLiteral("127.0.0.1")), Port, TClient::TMode::WebSocket, this);
        auto *timer = new QTimer(this);
        timer->setInterval(20);
        probe->OnMessage = [this, timer](TClient &aClient, const QJsonObject &aMessage) {
            const QString type = aMessage.value(QStringLiteral("type")).toString();
            if (type == QLatin1String("hello"))
                aClient.SendText(Json(PairMessage(aMessage.value(QStringLiteral("nonce")).toString().toLatin1())));
            else if (type == QLatin1String("paired"))
                timer->start();
            else if (type == QLatin1String("done") && fProbeWaiting) {
                fProbeWaiting = false;
                if (fMeasuring)
                    RoundTripsMs.push_back(double(fProbeWatch.nsecsElapsed()) / 1e6);
            }
        };
        connect(timer, &QTimer::timeout, this, [this, probe] {
            if (fProbeWaiting)
                return;
            fProbeWaiting = true;
            fProbeWatch.start();
            probe->SendText(R"({"type":"run","action":"acStart_stop_music","id":1})");
        });
        probe->Start();
    }
    void Measure(bool aOn)
    {
        fMeasuring = aOn;
        if (aOn)
            RoundTripsMs.clear();
    }

    void Attack(const QString &aScenario)
    {
        StopAttack();
        CommandsDone = 0;
        Paired = 0;
        if (aScenario == QLatin1String("a1") || aScenario == QLatin1String("a3")) {
            const int n = aScenario == QLatin1String("a1") ? 1 : 3;
            for (int i = 0; i < n; ++i)
                Add(QStringLiteral("127.0.0.%1").arg(10 + i), TClient::TMode::Flood);
        } else if (aScenario == QLatin1String("b")) {
            for (int i = 0; i < 110; ++i)
                Add(QStringLiteral("127.0.0.2"), TClient::TMode::WebSocket);
        } else if (aScenario == QLatin1String("c")) {
            for (int i = 0; i < 100; ++i)
                Add(QStringLiteral("127.0.1.%1").arg(i + 1), TClient::TMode::Slow);
            auto *timer = new QTimer(this);
            timer->setObjectName(QStringLiteral("trickle"));
            connect(timer, &QTimer::timeout, this, [this] {
                for (TClient *client : fAttackers)
                    client->Trickle();
            });
            timer->start(1000);
        } else if (aScenario == QLatin1String("d")) {
            for (int i = 0; i < 50; ++i) {
                TClient *client = Add(QStringLiteral("127.0.2.%1").arg(i + 1), TClient::TMode::WebSocket);
                client->fReconnect = false;
                auto count = std::make_shared<int>(0);
                client->OnMessage = [this, count](TClient &aClient, const QJsonObject &aMessage) {
                    const QString type = aMessage.value(QStringLiteral("type")).toString();
                    if (type == QLatin1String("hello"))
                        aClient.SendText(
                            Json(PairMessage(aMessage.value(QStringLiteral("nonce")).toString().toLatin1())));
                    else if (type == QLatin1String("paired"))
                        ++Paired;
                    if (type == QLatin1String("done"))
                        ++CommandsDone;
                    if ((type == QLatin1String("paired") || type == QLatin1String("done") ||
                         aMessage.value(QStringLiteral("code")).toString() == QLatin1String("busy")) &&
                        (*count)++ < 200)
                        aClient.SendText(R"({"type":"run","action":"acStart_stop_music","id":2})");
                };
            }
        }
        for (TClient *client : fAttackers)
            client->Start();
    }
    void StopAttack()
    {
        for (TClient *client : fAttackers) {
            client->Stop();
            client->deleteLater();
        }
        fAttackers.clear();
        delete findChild<QTimer *>(QStringLiteral("trickle"));
    }
    int Connects() const
    {
        int n = 0;
        for (const TClient *client : fAttackers)
            n += client->Connects;
        return n;
    }

private:
    TClient *Add(const QString &aSource, TClient::TMode aMode)
    {
        auto *client = new TClient(QHostAddress(aSource), Port, aMode, this);
        fAttackers.push_back(client);
        return client;
    }

    std::vector<TClient *> fAttackers;
    QElapsedTimer fProbeWatch;
    bool fProbeWaiting = false;
    bool fMeasuring = false;
};

// Runs aWork in the crowd's thread and waits for it.
template <typename F> auto InCrowd(TCrowd &aCrowd, F aWork)
{
    decltype(aWork()) result{};
    QMetaObject::invokeMethod(
        &aCrowd, [&] { result = aWork(); }, Qt::BlockingQueuedConnection);
    return result;
}

// A thread's time on a core and waiting for one, from the scheduler's own count.
struct TSchedStat {
    double RunMs = 0;
    double WaitMs = 0;
};
TSchedStat ReadSchedStat(const QString &aPath)
{
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    if (fields.size() < 2)
        return {};
    return {fields[0].toDouble() / 1e6, fields[1].toDouble() / 1e6};
}
// The network thread's counters, found by its name.
QString ThreadSchedStatPath(const QByteArray &aName)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == aName)
            return tasks.filePath(tid + QStringLiteral("/schedstat"));
    }
    return {};
}

// The most processor time the user-interface thread spent in one go without going back to
// wait, i.e. the longest run of the program's own event handling; time the thread spent
// waiting for a core in between does not count (that shows in "ui wait").
class TBusyWatch : public QObject {
public:
    TBusyWatch()
    {
        QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, [this] {
            if (fAwakeAt < 0)
                fAwakeAt = ThreadCpuNs();
        });
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (fAwakeAt >= 0)
                fLongest = std::max(fLongest, double(ThreadCpuNs() - fAwakeAt) / 1e6);
            fAwakeAt = -1;
        });
    }
    void Reset() { fLongest = 0; }
    double Longest() const { return fLongest; }

private:
    static qint64 ThreadCpuNs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    }
    qint64 fAwakeAt = -1;
    double fLongest = 0;
};

double CpuMs(const rusage &aUsage)
{
    return double(aUsage.ru_utime.tv_sec + aUsage.ru_stime.tv_sec) * 1e3 +
           double(aUsage.ru_utime.tv_usec + aUsage.ru_stime.tv_usec) / 1e3;
}

// Counts the queued calls the network thread makes to the window's side.
class TCallCount : public QObject {
public:
    int Calls = 0;

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::MetaCall)
            ++Calls;
        return false;
    }
};

// The attackers run in a child process, as another program on this machine would: the
// benchmark started again with --attack. It ends on its own after its time (scenario d:
// when its commands are done, at most 30 s) and prints what it did.
int RunAttacker(const QString &aScenario, quint16 aPort, int aSeconds)
{
    TCrowd crowd;
    crowd.Port = aPort;
    crowd.Attack(aScenario);
    QElapsedTimer watch;
    watch.start();
    const bool untilDone = aScenario == QLatin1String("d");
    const qint64 limitMs = untilDone ? 30000 : qint64(aSeconds) * 1000;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &crowd, [&] {
        if (watch.elapsed() >= limitMs || (untilDone && crowd.CommandsDone >= 50 * 200))
            QCoreApplication::quit();
    });
    check.start(10);
    QCoreApplication::exec();
    std::printf("%d %d\n", crowd.Connects(), crowd.CommandsDone);
    crowd.StopAttack();
    return 0;
}

// The main window's repaints, asked for 60 times a second.
class TRepaintWatch : public QObject {
public:
    explicit TRepaintWatch(QWidget *aWindow) : fWindow(aWindow)
    {
        aWindow->installEventFilter(this);
        fTimer.setTimerType(Qt::PreciseTimer);
        connect(&fTimer, &QTimer::timeout, aWindow, qOverload<>(&QWidget::update));
        fTimer.start(16);
        fClock.start();
    }
    void Reset()
    {
        fLongest = 0;
        fLast = -1;
        fPaints = 0;
    }
    double Longest() const { return fLongest; }
    int Paints() const { return fPaints; }

protected:
    bool eventFilter(QObject *aObject, QEvent *aEvent) override
    {
        if (aObject == fWindow && aEvent->type() == QEvent::Paint) {
            const qint64 now = fClock.nsecsElapsed();
            if (fLast >= 0)
                fLongest = std::max(fLongest, double(now - fLast) / 1e6);
            fLast = now;
            ++fPaints;
        }
        return false;
    }

private:
    QWidget *fWindow;
    QTimer fTimer;
    QElapsedTimer fClock;
    qint64 fLast = -1;
    double fLongest = 0;
    int fPaints = 0;
};

// Runs the event loop as the program does, sleeping whenever there is nothing to do (a
// loop of processEvents() would keep the user-interface thread busy and in the way of the
// other threads).
void Wait(int aMs, const std::function<bool()> &aDone = {})
{
    QElapsedTimer watch;
    watch.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (watch.elapsed() >= aMs || (aDone && aDone()))
            loop.quit();
    });
    poll.start(10);
    loop.exec();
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
            return RunAttacker(QString::fromLatin1(argv[i + 1]), quint16(QByteArray(argv[i + 2]).toUInt()),
                               std::clamp(QByteArray(argv[i + 3]).toInt(), 1, 60));
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TNocklineApplication app(argc, argv);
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

    TRemoteOptions options;
    options.Address = QHostAddress::LocalHost;
    options.Port = 0;
    TTetheringManager::SetDefaultOptions(options);
    TfrmMainArcheryTimer window;
    auto *manager = window.findChild<TTetheringManager *>(QStringLiteral("TetheringManager1"));
    manager->SetPassword(Password);
    window.show();
    TRepaintWatch repaints(&window);
    TBusyWatch busy;
    TCallCount calls;
    manager->installEventFilter(&calls);
    const QString uiSchedStat = QStringLiteral("/proc/thread-self/schedstat");
    const QString networkSchedStat = ThreadSchedStatPath("remote control");

    // The measuring remote runs on a thread of its own, so the user-interface thread
    // carries only the program.
    QThread probeThread;
    TCrowd probe;
    probe.Port = manager->ServerPort();
    probe.moveToThread(&probeThread);
    probeThread.start();
    InCrowd(probe, [&] {
        probe.StartProbe();
        return 0;
    });
    window.FindAction(QStringLiteral("Start_stop"))->trigger();
    Wait(1000);
    const double rssStart = ResidentMb();
    double rssMax = rssStart;

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : QByteArray("?");
    std::printf("Remote control under attack on loopback from another process while a round runs (%d s a scenario; "
                "load average %s on %d cores)\n",
                seconds, load.constData(), QThread::idealThreadCount());
    std::printf("%-42s %7s %8s %8s %6s %9s %8s %8s %8s %8s %8s %8s\n", "scenario", "gap ms", "rtt p50", "rtt p99", "rtts",
                "connects", "ui calls", "ui busy", "ui wait", "net cpu", "net wait", "atk cpu");
    const struct {
        const char *Key;
        const char *Name;
        double GoalMs;
    } scenarios[] = {{"none", "no attack", 10},
                     {"a1", "(a) 1 unpaired connection flooding", 10},
                     {"a3", "(a) 3 unpaired connections flooding", 10},
                     {"b", "(b) 110 reconnecting unpaired WebSockets", 10},
                     {"c", "(c) 100 slowloris connections", 10},
                     {"d", "(d) 50 paired remotes x 200 commands", 20}};
    bool met = true;
    double worstGap = 0;
    double attackersCpuMs = 0; // of the attackers that have ended
    for (const auto &scenario : scenarios) {
        const QString key = QString::fromLatin1(scenario.Key);
        if (!only.isEmpty() && !only.contains(key))
            continue;
        QProcess attacker;
        attacker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        attacker.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--attack"), key, QString::number(probe.Port), QString::number(seconds)});
        attacker.waitForStarted();
        InCrowd(probe, [&] {
            probe.Measure(true);
            return 0;
        });
        repaints.Reset();
        busy.Reset();
        calls.Calls = 0;
        const TSchedStat uiBefore = ReadSchedStat(uiSchedStat);
        const TSchedStat netBefore = ReadSchedStat(networkSchedStat);
        QElapsedTimer watch;
        watch.start();
        // The attacker ends on its own; a little more than its time is waited for.
        Wait(key == QLatin1String("d") ? 32000 : seconds * 1000 + 2000,
             [&] { return attacker.state() == QProcess::NotRunning; });
        const double elapsedMs = double(watch.elapsed());
        const TSchedStat uiAfter = ReadSchedStat(uiSchedStat);
        const TSchedStat netAfter = ReadSchedStat(networkSchedStat);
        rssMax = std::max(rssMax, ResidentMb());
        const double gap = repaints.Longest();
        const double busiest = busy.Longest();
        const auto [p50, p99, count] = InCrowd(probe, [&] {
            probe.Measure(false);
            return std::make_tuple(Percentile(probe.RoundTripsMs, 0.5), Percentile(probe.RoundTripsMs, 0.99),
                                   int(probe.RoundTripsMs.size()));
        });
        if (attacker.state() != QProcess::NotRunning) {
            attacker.kill();
            attacker.waitForFinished();
        }
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children);
        const double attackerCpuMs = CpuMs(children) - attackersCpuMs;
        attackersCpuMs += attackerCpuMs;
        const QList<QByteArray> report = attacker.readAllStandardOutput().trimmed().split(' ');
        const int connects = report.value(0).toInt();
        const int done = report.value(1).toInt();
        worstGap = std::max(worstGap, gap);
        const bool ok = gap <= 50 && p99 <= scenario.GoalMs && count > 0 &&
                        (key != QLatin1String("d") || done >= 50 * 200);
        met = met && ok;
        std::printf("%-42s %7.1f %8.2f %8.2f %6d %9d %8d %8.1f %8.1f %7.0f%% %8.1f %7.0f%%%s  goal gap <= 50 ms, p99 <= %.0f ms: "
                    "%s\n",
                    scenario.Name, gap, p50, p99, count, connects, calls.Calls, busiest, uiAfter.WaitMs - uiBefore.WaitMs,
                    100.0 * (netAfter.RunMs - netBefore.RunMs) / std::max(1.0, elapsedMs),
                    netAfter.WaitMs - netBefore.WaitMs, 100.0 * attackerCpuMs / std::max(1.0, elapsedMs),
                    key == QLatin1String("d") ? qPrintable(QStringLiteral(" (%1 commands done)").arg(done)) : "",
                    scenario.GoalMs, ok ? "met" : "MISSED");
        Wait(300);
    }
    const double growth = rssMax - rssStart;
    std::printf("ui calls: queued calls from the network thread to the window's side; ui busy: the most processor "
                "time the user-interface thread used without a pause; ui wait, net wait: ms the thread was ready but "
                "waited for a core; net cpu, atk cpu: the network thread's and the attacking process's share of one "
                "core\n");
    std::printf("resident memory: %.1f MB at the start, at most %.1f MB: growth %.1f MB  goal <= 20 MB: %s\n", rssStart,
                rssMax, growth, growth <= 20 ? "met" : "MISSED");
    std::printf("longest repaint gap in all: %.1f ms; all goals %s\n", worstGap,
                met && growth <= 20 ? "met" : "NOT met");
    InCrowd(probe, [&] {
        probe.StopAttack();
        qDeleteAll(probe.findChildren<QObject *>(Qt::FindDirectChildrenOnly));
        return 0;
    });
    probeThread.quit();
    probeThread.wait();
    return 0;
}
