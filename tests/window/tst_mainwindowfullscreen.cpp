// Full screen on and off under a real window manager: a virtual X screen and openbox, both
// started by the test, the window on Qt's X11 platform. The window manager has the last word
// on a window's state and place, so every step waits for it before it looks: F11, Escape and
// the menu agree with the screen at every step, and a windowed clock has its whole frame and
// every control on the screen.
#include "clocksettings.h"
#include "mainwindowfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// What the test is run on, or why it cannot be.
QString g_setupProblem;

// Runs the event loop as the program runs it, blocking between events, until condition holds
// or timeoutMs pass. (QTest's own waits do not block, and Qt's X11 connection sends what it
// has queued for the window manager only when the loop is about to block.)
template <typename Condition> bool waitFor(Condition condition, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < timeoutMs) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return condition();
}

QString describe(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestMainWindowFullScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void keysAndMenuAgreeAtEveryStep();

private:
    // Waits for the window manager to have the window where the clock asked for it, then checks.
    void expectFullScreen(MainWindowFixture &f, bool fullScreen, const QString &step);
};

void TestMainWindowFullScreen::init()
{
    if (!g_setupProblem.isEmpty())
        QSKIP(qPrintable(g_setupProblem));
}

void TestMainWindowFullScreen::expectFullScreen(MainWindowFixture &f, bool fullScreen, const QString &step)
{
    MainWindow &w = f.window();
    const QRect screen = w.screen()->geometry();
    const QRect available = w.screen()->availableGeometry();
    if (fullScreen) {
        QVERIFY2(waitFor([&] { return w.isFullScreen() && w.size() == screen.size(); }, 5000),
                 qPrintable(step + u": not full screen, at "_s + describe(w.geometry())));
    } else {
        // Framed by the window manager (a frame around the client), wholly on the screen.
        QVERIFY2(waitFor(
                     [&] {
                         return !w.isFullScreen() && !w.windowHandle()->frameMargins().isNull() &&
                                available.contains(w.windowHandle()->frameGeometry());
                     },
                     5000),
                 qPrintable(step + u": frame at "_s + describe(w.windowHandle()->frameGeometry()) + u", client "_s +
                            describe(w.geometry()) + u", full screen "_s + QString::number(w.isFullScreen())));
        for (QWidget *control : w.findChildren<ActionButton *>()) {
            if (!control->isVisible())
                continue;
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(available.contains(onScreen),
                     qPrintable(step + u": "_s + control->objectName() + u" at "_s + describe(onScreen)));
        }
    }
    // The menu's check mark says what the screen shows.
    QVERIFY2(f.action("fullScreenAction")->isChecked() == fullScreen, qPrintable(step + u": check mark"_s));
    // And it stays so: nothing of the window manager's answers turns it over a moment later.
    waitFor([] { return false; }, 300);
    QVERIFY2(w.isFullScreen() == fullScreen, qPrintable(step + u": changed afterwards"_s));
    QVERIFY2(f.action("fullScreenAction")->isChecked() == fullScreen, qPrintable(step + u": check mark afterwards"_s));
}

void TestMainWindowFullScreen::keysAndMenuAgreeAtEveryStep()
{
    MainWindowFixture f;
    MainWindow &w = f.window();
    f.settings().setKeyboardControl(true);
    w.show();
    QVERIFY(waitFor([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }, 5000));
    expectFullScreen(f, true, u"start"_s);

    const auto key = [&](Qt::Key k) {
        f.m_keyWatch->advance(1000); // not a nervous double press
        w.activateWindow();
        QTest::keyClick(&w, k);
    };
    key(Qt::Key_F11);
    expectFullScreen(f, false, u"F11"_s);
    key(Qt::Key_F11);
    expectFullScreen(f, true, u"F11 again"_s);
    key(Qt::Key_Escape);
    expectFullScreen(f, false, u"Escape"_s);
    key(Qt::Key_Escape);
    expectFullScreen(f, false, u"Escape while windowed"_s);
    key(Qt::Key_F11);
    expectFullScreen(f, true, u"F11 after Escape"_s);
    f.action("fullScreenAction")->trigger();
    expectFullScreen(f, false, u"the menu"_s);
    // Moved and made larger than the screen by the operator, then full screen and back.
    w.setGeometry(QRect(900, 600, 2000, 1500));
    f.action("fullScreenAction")->trigger();
    expectFullScreen(f, true, u"the menu again"_s);
    key(Qt::Key_F11);
    expectFullScreen(f, false, u"F11 after a window too large"_s);
}

// A virtual screen and a window manager of the test's own, before the application connects.
int main(int argc, char *argv[])
{
    const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
    const QString openbox = QStandardPaths::findExecutable(u"openbox"_s);
    QProcess screen;
    QProcess manager;
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        g_setupProblem = u"Xvfb and openbox are needed (Debian's xvfb and openbox)"_s;
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        // The server picks a display number nobody holds and says which once it takes clients.
        screen.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1280x800x24"_s, u"-nolisten"_s, u"tcp"_s});
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains('\n') && waited.elapsed() < 10'000 && screen.waitForReadyRead(1000))
            said += screen.readAllStandardOutput();
        const QString name = u":"_s + QString::fromLatin1(said.trimmed());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"DISPLAY"_s, name);
        manager.setProcessEnvironment(environment);
        manager.start(openbox, {});
        qputenv("DISPLAY", name.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        if (said.trimmed().isEmpty() || !manager.waitForStarted(5000) || screen.state() != QProcess::Running) {
            std::fprintf(stderr, "The virtual screen or the window manager did not start.\n");
            return 1;
        }
    }
    int result = 0;
    {
        QApplication app(argc, argv);
        // The window manager takes over the screen in its own time: a framed window says it has.
        if (g_setupProblem.isEmpty()) {
            QWidget probe;
            probe.setGeometry(100, 100, 200, 100);
            probe.show();
            QElapsedTimer waited;
            waited.start();
            waitFor([&] { return !probe.windowHandle()->frameMargins().isNull(); }, 10'000);
            if (probe.windowHandle()->frameMargins().isNull()) {
                std::fprintf(stderr, "The window manager did not frame a window.\n");
                result = 1;
            }
        }
        if (result == 0) {
            TestMainWindowFullScreen test;
            result = QTest::qExec(&test, argc, argv);
        }
    }
    manager.terminate();
    manager.waitForFinished(3000);
    screen.terminate();
    screen.waitForFinished(3000);
    return result;
}

#include "tst_mainwindowfullscreen.moc"
