// The remote control under load, on loopback.
//
//   bench_remote [commands=1000] [remotes=50] [attempts=1000]
//
// 1. Round trip: `remotes` paired remotes stay connected and receive every state push; one
//    of them runs "Start_stop" `commands` times, each time waiting for "done". Every command
//    changes the state, so each one also pushes the state to all remotes. Median, p99, max.
// 2. Stall: `attempts` pairing attempts with wrong passwords arrive over 20 connections while
//    a 1 ms timer runs on the user-interface thread; its longest gap beyond 1 ms is the
//    longest stall. Once with the production throttling (the flood is refused early) and
//    once with throttling off (every proof is computed and compared).
//
// The remotes run in a second thread with their own event loop, so the user-interface
// thread carries only the service, as in the program.

#include "benchstats.h"
#include "TQtTimeSources.h"
#include "uRemoteCrypto.h"
#include "uRemoteProtocol.h"
#include "uTetheringAppProfile.h"
#include "uTetheringManager.h"

#include <QAction>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QTimer>
#include <QWebSocket>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QString Password = QStringLiteral("QuiverZNB472");

QJsonObject Parse(const QString &aText)
{
    return QJsonDocument::fromJson(aText.toUtf8()).object();
}
QString Type(const QJsonObject &aMessage)
{
    return aMessage.value(QStringLiteral("type")).toString();
}
void SendJson(QWebSocket *aSocket, const QJsonObject &aObject)
{
    aSocket->sendTextMessage(QString::fromUtf8(QJsonDocument(aObject).toJson(QJsonDocument::Compact)));
}

QJsonObject PairMessage(const QString &aPassword, const QByteArray &aServerNonce)
{
    const QByteArray clientNonce = TRemoteCrypto::RandomHex(16);
    return {{QStringLiteral("type"), QStringLiteral("pair")},
            {QStringLiteral("group"), QStringLiteral("NocklineFMX")},
            {QStringLiteral("nonce"), QString::fromLatin1(clientNonce)},
            {QStringLiteral("proof"),
             QString::fromLatin1(TRemoteProtocol::PairProof(aPassword, aServerNonce, clientNonce))}};
}


// The remotes' side; lives in the worker thread.
class TRemoteCrowd : public QObject {
public:
    quint16 Port = 0;
    int Remotes = 50;
    int Commands = 1000;
    int Attempts = 1000;
    std::vector<double> RoundTripsMs;
    int StatesReceived = 0;
    int AttemptsAnswered = 0;
    std::function<void()> OnDone;

    // Phase 1: pair every remote, then run the commands one after the other.
    void RunCommands()
    {
        for (int i = 0; i < Remotes; ++i) {
            auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            fSockets.push_back(socket);
            connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &aText) {
                const QJsonObject m = Parse(aText);
                const QString type = Type(m);
                if (type == QLatin1String("hello"))
                    SendJson(socket, PairMessage(Password, m.value(QStringLiteral("nonce")).toString().toLatin1()));
                else if (type == QLatin1String("paired") && ++fPaired == Remotes)
                    NextCommand();
                else if (type == QLatin1String("state"))
                    ++StatesReceived;
                else if (type == QLatin1String("done") && socket == fSockets.front()) {
                    RoundTripsMs.push_back(static_cast<double>(fWatch.nsecsElapsed()) / 1e6);
                    NextCommand();
                }
            });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(Port)));
        }
    }

    // Phase 2: a flood of wrong pairing attempts over 20 connections.
    void RunFlood()
    {
        fSent = 0;
        AttemptsAnswered = 0;
        for (int i = 0; i < 20; ++i) {
            auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
            connect(socket, &QWebSocket::textMessageReceived, this, [this, socket](const QString &aText) {
                const QJsonObject m = Parse(aText);
                if (Type(m) == QLatin1String("error"))
                    ++AttemptsAnswered;
                if (AttemptsAnswered >= Attempts) {
                    Finish();
                    return;
                }
                // Every answer carries the next nonce to try with.
                if (m.contains(QStringLiteral("nonce")) && fSent < Attempts) {
                    ++fSent;
                    SendJson(socket, PairMessage(QStringLiteral("guess-%1").arg(fSent),
                                                 m.value(QStringLiteral("nonce")).toString().toLatin1()));
                }
            });
            socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(Port)));
        }
    }

    void CloseAll()
    {
        qDeleteAll(findChildren<QWebSocket *>());
        fSockets.clear();
        fPaired = 0;
    }

private:
    void NextCommand()
    {
        if (static_cast<int>(RoundTripsMs.size()) >= Commands) {
            Finish();
            return;
        }
        fWatch.start();
        SendJson(fSockets.front(), {{QStringLiteral("type"), QStringLiteral("run")},
                                    {QStringLiteral("action"), QStringLiteral("Start_stop")},
                                    {QStringLiteral("id"), static_cast<int>(RoundTripsMs.size())}});
    }
    void Finish()
    {
        if (OnDone) {
            auto done = std::move(OnDone);
            OnDone = nullptr;
            done();
        }
    }

    std::vector<QWebSocket *> fSockets;
    int fPaired = 0;
    int fSent = 0;
    QElapsedTimer fWatch;
};

// Runs aWork in the crowd's thread and spins this thread's event loop until it reports done.
void RunInCrowd(TRemoteCrowd &aCrowd, const std::function<void()> &aWork)
{
    QEventLoop loop;
    aCrowd.OnDone = [&loop] { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); };
    QMetaObject::invokeMethod(&aCrowd, aWork, Qt::QueuedConnection);
    loop.exec();
}

struct TStallWatch {
    QTimer Timer;
    QElapsedTimer Clock;
    qint64 Last = 0;
    double Longest = 0;
    std::vector<double> Gaps;
    TStallWatch()
    {
        Timer.setTimerType(Qt::PreciseTimer);
        Timer.setInterval(1);
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            const qint64 now = Clock.nsecsElapsed();
            const double gap = static_cast<double>(now - Last) / 1e6 - 1.0;
            Gaps.push_back(gap);
            Longest = std::max(Longest, gap);
            Last = now;
        });
    }
    void Start()
    {
        Gaps.clear();
        Longest = 0;
        Clock.start();
        Last = 0;
        Timer.start();
    }
    void Stop() { Timer.stop(); }
};

double Flood(TRemoteCrowd &aCrowd, int aAttempts)
{
    TStallWatch watch;
    watch.Start();
    RunInCrowd(aCrowd, [&aCrowd] { aCrowd.RunFlood(); });
    watch.Stop();
    std::printf("    answered %d of %d attempts; 1 ms timer: %zu ticks, p99 gap %.2f ms, longest stall %.2f ms\n",
                aCrowd.AttemptsAnswered, aAttempts, watch.Gaps.size(), Percentile(watch.Gaps, 0.99), watch.Longest);
    QMetaObject::invokeMethod(
        &aCrowd, [&aCrowd] { aCrowd.CloseAll(); }, Qt::BlockingQueuedConnection);
    return watch.Longest;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int commands = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    const int remotes = argc > 2 ? QByteArray(argv[2]).toInt() : 50;
    const int attempts = argc > 3 ? QByteArray(argv[3]).toInt() : 1000;

    // A stand-in window: Start_stop changes what the remotes see, as on the real clock.
    QObject window;
    TRemoteClockState state;
    for (const QString &name : TTetheringAppProfile::PublishedActionNames()) {
        auto *action = new QAction(name, &window);
        action->setObjectName(name);
        if (name == QLatin1String("Start_stop"))
            QObject::connect(action, &QAction::triggered, [&state] { state.Time = state.Time == 10 ? 9 : 10; });
    }

    auto makeManager = [&](const TRemoteLimits &aLimits) {
        TRemoteOptions options;
        options.Address = QHostAddress::LocalHost;
        options.Port = 0;
        options.Limits = aLimits;
        // Every remote here comes from 127.0.0.1: the limits per address would stop the
        // crowd this measures (bench_remote_load measures them).
        options.Limits.MaxConnectionsPerAddress = 1 << 20;
        options.Limits.UnpairedBurst = 1 << 30;
        auto manager = std::make_unique<TTetheringManager>(options, std::make_unique<TQtStopWatch>(),
                                                           std::make_unique<TQtPeriodicTimer>());
        manager->SetPassword(Password);
        return manager;
    };
    TTetheringAppProfile profile;
    profile.SetGroup(QStringLiteral("NocklineFMX"));
    profile.SetText(QStringLiteral("TetheringAppProfile1"));
    profile.BindActions(&window);
    profile.SetOnReadState([&state] { return state; });

    QThread crowdThread;
    TRemoteCrowd crowd;
    crowd.Commands = commands;
    crowd.Remotes = remotes;
    crowd.Attempts = attempts;
    crowd.moveToThread(&crowdThread);
    crowdThread.start();

    std::printf("Remote control on loopback (%d remotes, %d commands, %d wrong pairing attempts)\n", remotes, commands,
                attempts);
    auto manager = makeManager(TRemoteLimits{});
    profile.SetManager(manager.get());
    crowd.Port = manager->ServerPort();
    RunInCrowd(crowd, [&crowd] { crowd.RunCommands(); });
    const double p99 = Percentile(crowd.RoundTripsMs, 0.99);
    std::printf("  run Start_stop -> done: median %.2f ms, p99 %.2f ms, max %.2f ms over %zu commands "
                "(%d state pushes received)  goal p99 <= 10 ms: %s\n",
                Percentile(crowd.RoundTripsMs, 0.5), p99,
                crowd.RoundTripsMs.empty() ? 0.0
                                           : *std::max_element(crowd.RoundTripsMs.begin(), crowd.RoundTripsMs.end()),
                crowd.RoundTripsMs.size(), crowd.StatesReceived, p99 <= 10 ? "met" : "MISSED");
    QMetaObject::invokeMethod(
        &crowd, [&crowd] { crowd.CloseAll(); }, Qt::BlockingQueuedConnection);

    std::printf("  pairing flood, production throttling (5 wrong proofs a minute per address):\n");
    const double throttled = Flood(crowd, attempts);
    profile.SetManager(nullptr);
    manager.reset();

    TRemoteLimits noThrottle;
    noThrottle.ThrottleFailures = 1 << 30;
    noThrottle.GlobalFailures = 1 << 30;
    manager = makeManager(noThrottle);
    profile.SetManager(manager.get());
    crowd.Port = manager->ServerPort();
    std::printf("  pairing flood, throttling off (every proof computed and compared):\n");
    const double unthrottled = Flood(crowd, attempts);
    const double stall = std::max(throttled, unthrottled);
    std::printf("  longest user-interface stall during the floods: %.2f ms  goal <= 20 ms: %s\n", stall,
                stall <= 20 ? "met" : "MISSED");

    profile.SetManager(nullptr);
    manager.reset();
    crowdThread.quit();
    crowdThread.wait();
    return 0;
}
