// The application's error handler: an error thrown by a command, a timer tick or a reaction
// is shown in one message box and the program goes on; commands of buttons and menus are
// caught before they unwind through Qt.
#include "archeryerror.h"
#include "actionbutton.h"
#include "maintestdoubles.h"
#include "nocklineapplication.h"
#include "qtmessagebox.h"
#include "commandguard.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

class TestNocklineApplication : public QObject {
    Q_OBJECT
public:
    explicit TestNocklineApplication(NocklineApplication &app) : m_app(app) {}

private slots:
    void init();
    void errorFromAnEvent_data();
    void errorFromAnEvent();
    void errorFromAButtonsCommand_data();
    void errorFromAButtonsCommand();
    void errorFromATimerTick();
    void errorsWhileABoxIsOpenWaitTheirTurn();
    void errorBoxOnScreenDoesNotWait();

private:
    NocklineApplication &m_app;
    std::shared_ptr<RecordingMessageBox> m_box;
};

void TestNocklineApplication::init()
{
    m_box = std::make_shared<RecordingMessageBox>();
    m_app.setMessageBox(m_box);
}

namespace {

// Throws from its event handler: the fault of a reaction run by the event loop.
class FailingObject : public QObject {
public:
    int m_kind = 0;
    int m_events = 0;
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++m_events;
        Throw(m_kind);
        return true;
    }
    static void Throw(int kind)
    {
        if (kind == 0)
            throw ArcheryError(QStringLiteral("Unable to write to /nowhere/x.nclk"));
        if (kind == 1)
            throw std::invalid_argument("stoi");
        throw 42;
    }
};

} // namespace

void TestNocklineApplication::errorFromAnEvent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("operator error") << 0 << "Unable to write to /nowhere/x.nclk";
    QTest::newRow("library error") << 1 << "stoi";
    QTest::newRow("anything else") << 2 << "An unknown error occurred.";
}

void TestNocklineApplication::errorFromAnEvent()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    FailingObject failing;
    failing.m_kind = kind;
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_COMPARE(m_box->m_errors, QStringList({shown}));
    // The event loop went on and delivers the next one.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_COMPARE(failing.m_events, 2);
    QCOMPARE(m_box->m_errors.size(), 2);
}

void TestNocklineApplication::errorFromAButtonsCommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("operator error") << 0 << "Unable to write to /nowhere/x.nclk";
    QTest::newRow("library error") << 1 << "stoi";
}

void TestNocklineApplication::errorFromAButtonsCommand()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);

    QWidget window;
    QAction action(&window);
    RecordingMessageBox unused;
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&] {
        runGuarded(
            [&] {
                ++runs;
                FailingObject::Throw(kind);
            },
            unused, &window);
    });
    auto *button = new ActionButton(&window);
    button->setAction(&action);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_box->m_errors, QStringList({shown}));
    QVERIFY(unused.m_errors.isEmpty()); // the application's handler showed it
    // The program went on: the same command can be given again.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 2);
    QCOMPARE(m_box->m_errors.size(), 2);
}

void TestNocklineApplication::errorFromATimerTick()
{
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 2)
            throw ArcheryError(QStringLiteral("Loading bitmap failed (advert.png)."));
    });
    timer.start(1);
    QTRY_VERIFY(ticks >= 4); // ticking goes on after the error
    timer.stop();
    QCOMPARE(m_box->m_errors, QStringList({QStringLiteral("Loading bitmap failed (advert.png).")}));
}

// A box that, while it is open, sees the same fault again and a second one (as a timer
// would raise them from the box's own event loop).
class ReenteringMessageBox final : public MessageBox {
public:
    explicit ReenteringMessageBox(NocklineApplication &app) : m_app(app) {}
    void showInformation(QWidget *, const QString &) override {}
    void showNotice(QWidget *, const QString &) override {}
    void showError(QWidget *, const QString &text) override
    {
        m_shown << text;
        if (m_shown.size() == 1) {
            m_app.showError(text);
            m_app.showError(QStringLiteral("second"));
            m_app.showError(QStringLiteral("second"));
        }
    }
    NocklineApplication &m_app;
    QStringList m_shown;
};

void TestNocklineApplication::errorsWhileABoxIsOpenWaitTheirTurn()
{
    auto box = std::make_shared<ReenteringMessageBox>(m_app);
    m_app.setMessageBox(box);
    m_app.showError(QStringLiteral("first"));
    QCOMPARE(box->m_shown, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    // Shown once, a fault may be shown again later.
    m_app.showError(QStringLiteral("first"));
    QCOMPARE(box->m_shown.size(), 3);
}

void TestNocklineApplication::errorBoxOnScreenDoesNotWait()
{
    // Should the box wait for OK after all, this closes it, and the checks below fail.
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    m_app.setMessageBox(std::make_shared<QtMessageBox>());
    m_app.showError(QStringLiteral("Unable to write to /nowhere/x.nclk"));
    m_app.showError(QStringLiteral("Unable to write to /nowhere/x.nclk"));
    QCoreApplication::processEvents();
    QList<QMessageBox *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            shown << box;
    QCOMPARE(shown.size(), 1); // a repeated fault brings its box forward, no second one
    QCOMPARE(shown.first()->text(), QStringLiteral("Unable to write to /nowhere/x.nclk"));
    QVERIFY(!shown.first()->isModal());
    QCOMPARE(shown.first()->icon(), QMessageBox::Critical);
    shown.first()->button(QMessageBox::Ok)->click();
    QTRY_VERIFY(QApplication::topLevelWidgets().indexOf(shown.first()) < 0);
}

int main(int argc, char *argv[])
{
    NocklineApplication app(argc, argv);
    TestNocklineApplication test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nocklineapplication.moc"
