// The real program killed (SIGKILL, as a crash or a flat battery ends it) and started again over
// the same user folders: a paired phone resumes without the password and a follower display is
// back at the same address; what revoked pairings before the kill still holds after it; a
// round killed in its shooting period is taken up frozen at the second it showed.
#include "remotepairingstore.h"
#include "shootingclock.h"
#include "testremote.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One run of the program, as the test's host builds it.
class ClockRun {
public:
    explicit ClockRun(const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QStringLiteral(NOCKLINE_RESTART_HOST));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_started.start();
        m_process.start();
    }
    ~ClockRun()
    {
        if (m_process.state() != QProcess::NotRunning)
            kill();
    }

    // Waits for the program to listen; false when it did not within the time.
    bool waitUntilReady()
    {
        return QTest::qWaitFor([this] { return readLines().contains(QStringLiteral("ready")); }, 30000) && port != 0;
    }
    // An act of the operator; true once the program says it is done.
    bool act(const QString &line)
    {
        m_process.write(line.toLocal8Bit() + '\n');
        const QString done = QStringLiteral("done ") + line;
        return QTest::qWaitFor([&] { return readLines().contains(done); }, 15000);
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    qint64 sinceStartMs() const { return m_started.elapsed(); }

    // Waits for the face the program shows once it has taken up the run before: period,
    // seconds, frozen.
    bool waitForFace()
    {
        return QTest::qWaitFor([this] { return readLines(), face.size() == 3; }, 30000);
    }

    quint16 port = 0;
    QString password;
    QString store;
    QStringList face;

private:
    QStringList readLines()
    {
        while (m_process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(m_process.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("port ")))
                port = quint16(line.mid(5).toUInt());
            else if (line.startsWith(QStringLiteral("password ")))
                password = line.mid(9);
            else if (line.startsWith(QStringLiteral("store ")))
                store = line.mid(6);
            else if (line.startsWith(QStringLiteral("face ")))
                face = line.mid(5).split(u' ');
            m_lines << line;
        }
        return m_lines;
    }

    QProcess m_process;
    QStringList m_lines;
    QElapsedTimer m_started;
};

} // namespace

class TestRemoteRestart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void killedAndStartedAgain_data();
    void killedAndStartedAgain();
    void roundKilledWhileShootingIsTakenUp();

private:
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
};

void TestRemoteRestart::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The program's user folders are the test's: nothing of the real user's is read or touched.
    m_environment = QProcessEnvironment::systemEnvironment();
    for (const char *folder : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString path = m_home.filePath(QString::fromLatin1(folder));
        QVERIFY(QDir().mkpath(path));
        m_environment.insert(QString::fromLatin1(folder), path);
    }
    const QString runtime = m_home.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

void TestRemoteRestart::killedAndStartedAgain_data()
{
    QTest::addColumn<QByteArray>("settingsFile"); // opened before the kill; empty: none
    QTest::addColumn<bool>("disconnectAll");
    QTest::addColumn<bool>("resumes");
    QTest::addColumn<QString>("password"); // after the restart; empty: the one before
    QTest::newRow("nothing revoked") << QByteArray() << false << true << QString();
    QTest::newRow("all phones disconnected") << QByteArray() << true << false << QString();
    QTest::newRow("a new password in a settings file")
        << QByteArray("[RemoteControl]\nEnable=1\nPassword=bracer-5521\n") << false << false
        << QStringLiteral("bracer-5521");
    QTest::newRow("the remote control switched off")
        << QByteArray("[RemoteControl]\nEnable=0\n") << false << false << QString();
}

void TestRemoteRestart::killedAndStartedAgain()
{
    QFETCH(QByteArray, settingsFile);
    QFETCH(bool, disconnectAll);
    QFETCH(bool, resumes);
    QFETCH(QString, password);
    // Each row starts as a first start.
    const QString data = m_environment.value(QStringLiteral("XDG_DATA_HOME"));
    QVERIFY(QDir(data).removeRecursively() && QDir().mkpath(data));

    QString device, before;
    QByteArray key;
    quint16 port = 0;
    {
        ClockRun first(m_environment);
        QVERIFY(first.waitUntilReady());
        port = first.port;
        before = first.password;
        QVERIFY(first.store.startsWith(data)); // the test's folder, not the user's
        TestRemote phone, follower;
        QVERIFY(phone.open(port));
        QVERIFY(phone.pair(first.password));
        device = phone.deviceId;
        key = phone.deviceKey;
        QVERIFY(follower.open(port, QStringLiteral("/display/ws")));
        phone.run(QStringLiteral("start"), 1);
        QVERIFY(phone.waitForAnswer(1, QStringLiteral("done")));
        // Kept within moments of the pairing, well before anyone could pull the plug.
        const auto kept = [&] { return RemotePairingStore(first.store).read().kept; };
        QVERIFY(QTest::qWaitFor([&] { return kept().pairings.size() == 1; }, 5000));
        QCOMPARE(kept().pairings[0].deviceId, device);

        if (!settingsFile.isEmpty()) {
            const QString name = m_home.filePath(QStringLiteral("tournament.nclk"));
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(settingsFile);
            file.close();
            QVERIFY(first.act(QStringLiteral("open ") + name));
        }
        if (disconnectAll)
            QVERIFY(first.act(QStringLiteral("disconnect")));
        if (!resumes) {
            QVERIFY(phone.waitForDisconnect());
            QVERIFY(QTest::qWaitFor([&] { return kept().pairings.isEmpty(); }, 5000));
        }
        first.kill();
    }

    ClockRun second(m_environment);
    QVERIFY(second.waitUntilReady());
    QCOMPARE(second.port, port);
    QCOMPARE(second.password, password.isEmpty() ? before : password);
    // Killed in the middle of a round, the clock opens the settings file of that round again:
    // one that switched the remote control off keeps it off.
    QVERIFY(second.waitForFace());
    TestRemote phone, follower;
    if (settingsFile.contains("Enable=0")) {
        // Switched off on the network thread, a moment after the face shows.
        QVERIFY(QTest::qWaitFor(
            [&] {
                TestRemote probe;
                return !probe.open(port);
            },
            10000));
        return;
    }
    // As a page that kept retrying: it resumes the moment the clock listens again.
    QVERIFY(phone.open(port));
    QCOMPARE(phone.resume(device, key), resumes);
    if (resumes) {
        QVERIFY(phone.waitFor(QStringLiteral("state")));
        phone.run(QStringLiteral("start"), 2);
        QVERIFY(phone.waitForAnswer(2, QStringLiteral("done")));
    } else {
        QCOMPARE(phone.lastError(), QStringLiteral("unknown-device"));
        TestRemote again;
        QVERIFY(again.open(port));
        QVERIFY(again.pair(second.password));
    }
    QVERIFY(follower.open(port, QStringLiteral("/display/ws")));
    QVERIFY(follower.waitFor(QStringLiteral("display")));
    qInfo("phone and display back %lld ms after the start", second.sinceStartMs());
}

void TestRemoteRestart::roundKilledWhileShootingIsTakenUp()
{
    const QString data = m_environment.value(QStringLiteral("XDG_DATA_HOME"));
    QVERIFY(QDir(data).removeRecursively() && QDir().mkpath(data));
    const QString name = m_home.filePath(QStringLiteral("round.nclk"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Timing]\nRedTime=1\nTotalTime=60\nYellowTime=10\n[RemoteControl]\nEnable=1\nPassword=arrow-4711\n");
    file.close();
    const auto shown = [](const TestRemote &phone) {
        return phone.last(QStringLiteral("state")).value(QStringLiteral("time")).toInt();
    };
    const auto shooting = [](const TestRemote &phone) {
        return phone.last(QStringLiteral("state")).value(QStringLiteral("colour")).toString() ==
               QLatin1String("#00ff7f");
    };

    int atKill = 0;
    QString device;
    QByteArray key;
    {
        ClockRun first(m_environment);
        QVERIFY(first.waitUntilReady());
        QVERIFY(first.act(QStringLiteral("open ") + name));
        TestRemote phone;
        QVERIFY(phone.open(first.port));
        QVERIFY(phone.pair(QStringLiteral("arrow-4711")));
        device = phone.deviceId;
        key = phone.deviceKey;
        phone.run(QStringLiteral("start"), 1);
        QVERIFY(phone.waitForAnswer(1, QStringLiteral("done")));
        // Three seconds into the shooting period, the plug is pulled.
        QVERIFY(QTest::qWaitFor([&] { return shooting(phone) && shown(phone) <= 57; }, 15000));
        atKill = shown(phone);
        first.kill();
    }

    ClockRun second(m_environment);
    QVERIFY(second.waitUntilReady());
    QVERIFY(second.waitForFace());
    QCOMPARE(second.face.value(0).toInt(), int(ClockState::Shooting));
    // What the clock showed when it died, to the second (a tick may have come just before).
    QVERIFY2(qAbs(second.face.value(1).toInt() - atKill) <= 1,
             qPrintable(QStringLiteral("%1 shown at the kill, %2 restored").arg(atKill).arg(second.face.value(1))));
    QCOMPARE(second.face.value(2), QStringLiteral("1")); // frozen, waiting for the operator
    TestRemote phone;
    QVERIFY(phone.open(second.port));
    QVERIFY(phone.resume(device, key));
    QVERIFY(phone.waitFor(QStringLiteral("state")));
    QCOMPARE(phone.last(QStringLiteral("state")).value(QStringLiteral("emergency")).toBool(), true);
    phone.run(QStringLiteral("resume"), 2);
    QVERIFY(phone.waitForAnswer(2, QStringLiteral("done")));
    QVERIFY(QTest::qWaitFor([&] { return shooting(phone); }, 5000));
}

QTEST_MAIN(TestRemoteRestart)
#include "tst_remoterestart.moc"
