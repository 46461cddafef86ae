// One clock per user session, with real processes of the program: a second start hands its
// file to the first and ends, a start after a crash is not held back by the socket the
// crashed clock left, and the socket takes nothing but a later start's request.
#include "singleinstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A user session of its own: runtime folder (the socket), data folder (the event log).
struct Session {
    Session()
    {
        QDir(m_dir.path()).mkpath(u"runtime"_s);
        QFile::setPermissions(m_dir.filePath(u"runtime"_s), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(u"XDG_RUNTIME_DIR"_s, m_dir.filePath(u"runtime"_s));
        m_environment.insert(u"XDG_DATA_HOME"_s, m_dir.filePath(u"data"_s));
        m_environment.insert(u"XDG_CONFIG_HOME"_s, m_dir.filePath(u"config"_s));
        m_environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    }

    // Starts the clock and waits until its window is up (it prints where phones connect).
    bool startClock(QProcess &clock, const QStringList &arguments = {})
    {
        clock.setProcessEnvironment(m_environment);
        clock.setWorkingDirectory(m_dir.path());
        clock.setProcessChannelMode(QProcess::SeparateChannels);
        clock.start(QStringLiteral(NOCKLINE_PROGRAM), arguments);
        if (!clock.waitForStarted(10'000))
            return false;
        QByteArray out;
        QElapsedTimer waited;
        waited.start();
        while (!out.contains("Remote control") && waited.elapsed() < 30'000 && clock.state() == QProcess::Running) {
            clock.waitForReadyRead(500);
            out += clock.readAllStandardOutput();
        }
        return out.contains("Remote control");
    }

    // A second start, run to its end; its exit code.
    int startAgain(const QStringList &arguments)
    {
        QProcess again;
        QProcessEnvironment environment = m_environment;
        // It must not need a screen to find the running clock.
        environment.remove(u"DISPLAY"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        again.setProcessEnvironment(environment);
        again.setWorkingDirectory(m_dir.path());
        again.start(QStringLiteral(NOCKLINE_PROGRAM), arguments);
        if (!again.waitForFinished(20'000) || again.exitStatus() != QProcess::NormalExit)
            return -1;
        return again.exitCode();
    }

    // The event log's lines so far, every day's file.
    QStringList log() const
    {
        QStringList lines;
        QDir folder(m_dir.filePath(u"data/Veldmark/Nockline/event-log"_s));
        for (const QString &name : folder.entryList({u"*.csv"_s}, QDir::Files, QDir::Name)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                lines += QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        }
        return lines;
    }

    int count(const QString &text) const
    {
        int found = 0;
        for (const QString &line : log())
            found += line.contains(text) ? 1 : 0;
        return found;
    }

    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

void stop(QProcess &clock)
{
    clock.kill();
    clock.waitForFinished(10'000);
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void aSecondStartHandsItsFileToTheFirst_data();
    void aSecondStartHandsItsFileToTheFirst();
    void aClockThatDiedHoldsNoStartBack();
    void theSocketTakesOnlyALaterStartsRequest_data();
    void theSocketTakesOnlyALaterStartsRequest();
};

void TestSingleInstance::aSecondStartHandsItsFileToTheFirst_data()
{
    QTest::addColumn<QString>("argument"); // as typed, in the session's folder
    QTest::newRow("a file by its relative name") << u"indoor.nclk"_s;
    QTest::newRow("no file: only to the front") << QString();
}

void TestSingleInstance::aSecondStartHandsItsFileToTheFirst()
{
    QFETCH(QString, argument);
    Session session;
    QFile file(session.m_dir.filePath(u"indoor.nclk"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Timing]\r\nTotalTime=90\r\n");
    file.close();
    QProcess first;
    QVERIFY(session.startClock(first));

    QCOMPARE(session.startAgain(argument.isEmpty() ? QStringList{} : QStringList{argument}), 0);
    if (!argument.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(session.count(u"settings "_s + QDir::toNativeSeparators(file.fileName())), 1, 10'000);
    QCOMPARE(first.state(), QProcess::Running);
    // One clock: one run started, one writer of the log.
    QTRY_COMPARE_WITH_TIMEOUT(session.count(u",started,"_s), 1, 10'000);
    stop(first);
}

void TestSingleInstance::aClockThatDiedHoldsNoStartBack()
{
    Session session;
    QProcess crashed;
    QVERIFY(session.startClock(crashed));
    // The log is written by a thread of its own, a moment after the window is up.
    QTRY_COMPARE_WITH_TIMEOUT(session.count(u",started,"_s), 1, 10'000);
    stop(crashed); // killed: its socket is left behind
    QProcess next;
    QVERIFY(session.startClock(next));
    QTRY_COMPARE_WITH_TIMEOUT(session.count(u",started,"_s), 2, 10'000);
    // And that one is the clock later starts find.
    QCOMPARE(session.startAgain({}), 0);
    QCOMPARE(session.count(u",started,"_s), 2);
    stop(next);
}

void TestSingleInstance::theSocketTakesOnlyALaterStartsRequest_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("taken");
    QTest::newRow("raise") << QByteArray("raise\n") << true;
    QTest::newRow("open a whole path") << QByteArray("open /srv/club.nclk\n") << true;
    QTest::newRow("open a relative path") << QByteArray("open club.nclk\n") << false;
    QTest::newRow("anything else") << QByteArray("GET / HTTP/1.1\n") << false;
    QTest::newRow("no line end, ever longer") << QByteArray(40'000, 'x') << false;
}

void TestSingleInstance::theSocketTakesOnlyALaterStartsRequest()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    SingleInstance clock(dir.filePath(u"socket"_s));
    QVERIFY(clock.listen());
    QSignalSpy activated(&clock, &SingleInstance::activated);
    QLocalSocket peer;
    peer.connectToServer(dir.filePath(u"socket"_s));
    QVERIFY(peer.waitForConnected(5000));
    peer.write(request);
    QTRY_VERIFY_WITH_TIMEOUT(peer.state() == QLocalSocket::UnconnectedState, 10'000);
    QCOMPARE(peer.readAll(), taken ? QByteArray("ok\n") : QByteArray());
    QCOMPARE(activated.count(), taken ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
