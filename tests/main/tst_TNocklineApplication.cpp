// The application's error handler: an error thrown by a command, a timer tick or a reaction
// is shown in one message box and the program goes on; commands of buttons and menus are
// caught before they unwind through Qt.
#include "EArcheryError.h"
#include "TActionButton.h"
#include "TMainTestDoubles.h"
#include "TNocklineApplication.h"
#include "TQtMessageBox.h"
#include "uCommandGuard.h"

#include <QAction>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

class tst_TNocklineApplication : public QObject {
    Q_OBJECT
public:
    explicit tst_TNocklineApplication(TNocklineApplication &aApp) : fApp(aApp) {}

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
    TNocklineApplication &fApp;
    std::shared_ptr<TRecordingMessageBox> fBox;
};

void tst_TNocklineApplication::init()
{
    fBox = std::make_shared<TRecordingMessageBox>();
    fApp.SetMessageBox(fBox);
}

namespace {

// Throws from its event handler: the fault of a reaction run by the event loop.
class TFailingObject : public QObject {
public:
    int fKind = 0;
    int fEvents = 0;
    bool event(QEvent *aEvent) override
    {
        if (aEvent->type() != QEvent::User)
            return QObject::event(aEvent);
        ++fEvents;
        Throw(fKind);
        return true;
    }
    static void Throw(int aKind)
    {
        if (aKind == 0)
            throw EArcheryError(QStringLiteral("Unable to write to /nowhere/x.nclk"));
        if (aKind == 1)
            throw std::invalid_argument("stoi");
        throw 42;
    }
};

} // namespace

void tst_TNocklineApplication::errorFromAnEvent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("operator error") << 0 << "Unable to write to /nowhere/x.nclk";
    QTest::newRow("library error") << 1 << "stoi";
    QTest::newRow("anything else") << 2 << "An unknown error occurred.";
}

void tst_TNocklineApplication::errorFromAnEvent()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);
    TFailingObject failing;
    failing.fKind = kind;
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_COMPARE(fBox->fErrors, QStringList({shown}));
    // The event loop went on and delivers the next one.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTRY_COMPARE(failing.fEvents, 2);
    QCOMPARE(fBox->fErrors.size(), 2);
}

void tst_TNocklineApplication::errorFromAButtonsCommand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("operator error") << 0 << "Unable to write to /nowhere/x.nclk";
    QTest::newRow("library error") << 1 << "stoi";
}

void tst_TNocklineApplication::errorFromAButtonsCommand()
{
    QFETCH(int, kind);
    QFETCH(QString, shown);

    QWidget window;
    QAction action(&window);
    TRecordingMessageBox unused;
    int runs = 0;
    QObject::connect(&action, &QAction::triggered, [&] {
        RunGuarded(
            [&] {
                ++runs;
                TFailingObject::Throw(kind);
            },
            unused, &window);
    });
    auto *button = new TActionButton(&window);
    button->SetAction(&action);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(fBox->fErrors, QStringList({shown}));
    QVERIFY(unused.fErrors.isEmpty()); // the application's handler showed it
    // The program went on: the same command can be given again.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs, 2);
    QCOMPARE(fBox->fErrors.size(), 2);
}

void tst_TNocklineApplication::errorFromATimerTick()
{
    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 2)
            throw EArcheryError(QStringLiteral("Loading bitmap failed (advert.png)."));
    });
    timer.start(1);
    QTRY_VERIFY(ticks >= 4); // ticking goes on after the error
    timer.stop();
    QCOMPARE(fBox->fErrors, QStringList({QStringLiteral("Loading bitmap failed (advert.png).")}));
}

// A box that, while it is open, sees the same fault again and a second one (as a timer
// would raise them from the box's own event loop).
class TReenteringMessageBox final : public IMessageBox {
public:
    explicit TReenteringMessageBox(TNocklineApplication &aApp) : fApp(aApp) {}
    void ShowInformation(QWidget *, const QString &) override {}
    void ShowNotice(QWidget *, const QString &) override {}
    void ShowError(QWidget *, const QString &aText) override
    {
        fShown << aText;
        if (fShown.size() == 1) {
            fApp.ShowError(aText);
            fApp.ShowError(QStringLiteral("second"));
            fApp.ShowError(QStringLiteral("second"));
        }
    }
    TNocklineApplication &fApp;
    QStringList fShown;
};

void tst_TNocklineApplication::errorsWhileABoxIsOpenWaitTheirTurn()
{
    auto box = std::make_shared<TReenteringMessageBox>(fApp);
    fApp.SetMessageBox(box);
    fApp.ShowError(QStringLiteral("first"));
    QCOMPARE(box->fShown, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    // Shown once, a fault may be shown again later.
    fApp.ShowError(QStringLiteral("first"));
    QCOMPARE(box->fShown.size(), 3);
}

void tst_TNocklineApplication::errorBoxOnScreenDoesNotWait()
{
    // Should the box wait for OK after all, this closes it, and the checks below fail.
    QTimer::singleShot(0, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    fApp.SetMessageBox(std::make_shared<TQtMessageBox>());
    fApp.ShowError(QStringLiteral("Unable to write to /nowhere/x.nclk"));
    fApp.ShowError(QStringLiteral("Unable to write to /nowhere/x.nclk"));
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
    TNocklineApplication app(argc, argv);
    tst_TNocklineApplication test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TNocklineApplication.moc"
