// The shooting clock's main window during a running round while the remote control is
// attacked from this machine (loopback only), with a paired remote measuring its round trips.
//
//   QT_QPA_PLATFORM=offscreen bench_remote_load [--seconds 5]
//
// Scenarios, each for --seconds (the last until its commands are done, at most 30 s):
//   a1/a3  1 and 3 unpaired connections sending messages as fast as they can, reconnecting
//          whenever they are dropped
//   b      110 WebSockets from one address that never pair, reopened as fast as dropped
//   c      100 connections sending their request head one byte a second
//   d      50 paired remotes, each running 200 commands one after the other
// Figures: the longest gap between two repaints of the main window (asked for 60 times a
// second), a paired remote's round trip from "run" to "done" (one command every 20 ms), and
// the growth of resident memory over the run. The attackers and the measuring remote run on
// a thread of their own, so the user-interface thread carries only the program.

#include "benchstats.h"
#include "TNocklineApplication.h"
#include "uMain.h"
#include "uRemoteCrypto.h"
#include "uRemoteProtocol.h"
#include "uTetheringManager.h"

#include <QAction>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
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

void Wait(int aMs, const std::function<bool()> &aDone = {})
{
    QElapsedTimer watch;
    watch.start();
    while (watch.elapsed() < aMs && !(aDone && aDone()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TNocklineApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption secondsOption(QStringLiteral("seconds"), QStringLiteral("Length of each scenario."),
                                     QStringLiteral("s"), QStringLiteral("5"));
    parser.addOption(secondsOption);
    parser.process(app);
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

    QThread crowdThread;
    TCrowd crowd;
    crowd.Port = manager->ServerPort();
    crowd.moveToThread(&crowdThread);
    crowdThread.start();
    InCrowd(crowd, [&] {
        crowd.StartProbe();
        return 0;
    });
    window.FindAction(QStringLiteral("Start_stop"))->trigger();
    Wait(1000);
    const double rssStart = ResidentMb();
    double rssMax = rssStart;

    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QByteArray load = loadavg.open(QIODevice::ReadOnly) ? loadavg.readAll().trimmed() : QByteArray("?");
    std::printf("Remote control under attack on loopback while a round runs (%d s a scenario; load average %s "
                "on %d cores)\n",
                seconds, load.constData(), QThread::idealThreadCount());
    std::printf("%-44s %10s %9s %9s %8s %9s\n", "scenario", "gap ms", "rtt p50", "rtt p99", "rtts", "connects");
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
    for (const auto &scenario : scenarios) {
        const QString key = QString::fromLatin1(scenario.Key);
        InCrowd(crowd, [&] {
            crowd.Attack(key);
            crowd.Measure(true);
            return 0;
        });
        repaints.Reset();
        if (key == QLatin1String("d"))
            Wait(30000, [&] { return InCrowd(crowd, [&] { return crowd.CommandsDone; }) >= 50 * 200; });
        else
            Wait(seconds * 1000);
        rssMax = std::max(rssMax, ResidentMb());
        const double gap = repaints.Longest();
        const auto [p50, p99, count, connects, done] = InCrowd(crowd, [&] {
            crowd.Measure(false);
            const auto figures =
                std::make_tuple(Percentile(crowd.RoundTripsMs, 0.5), Percentile(crowd.RoundTripsMs, 0.99),
                                int(crowd.RoundTripsMs.size()), crowd.Connects(), crowd.CommandsDone);
            crowd.StopAttack();
            return figures;
        });
        worstGap = std::max(worstGap, gap);
        const bool ok = gap <= 50 && p99 <= scenario.GoalMs && count > 0;
        met = met && ok;
        std::printf("%-44s %10.1f %9.2f %9.2f %8d %9d%s  goal gap <= 50 ms, p99 <= %.0f ms: %s\n", scenario.Name, gap,
                    p50, p99, count, connects,
                    key == QLatin1String("d") ? qPrintable(QStringLiteral(" (%1 commands done)").arg(done)) : "",
                    scenario.GoalMs, ok ? "met" : "MISSED");
        Wait(300);
    }
    const double growth = rssMax - rssStart;
    std::printf("resident memory: %.1f MB at the start, at most %.1f MB: growth %.1f MB  goal <= 20 MB: %s\n", rssStart,
                rssMax, growth, growth <= 20 ? "met" : "MISSED");
    std::printf("longest repaint gap in all: %.1f ms; all goals %s\n", worstGap,
                met && growth <= 20 ? "met" : "NOT met");
    InCrowd(crowd, [&] {
        crowd.StopAttack();
        qDeleteAll(crowd.findChildren<QObject *>(Qt::FindDirectChildrenOnly));
        return 0;
    });
    crowdThread.quit();
    crowdThread.wait();
    return 0;
}
