// The alternate-shooting settings in Setup: their own dialog behind the Alternating button,
// stored into the record with Setup's OK and not before.
#include "alternatingdialog.h"
#include "clocksettings.h"
#include "fakesetupplatform.h"
#include "setupdialog.h"
#include "setupsnapshot.h"
#include "whenmodal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

template <typename T> T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Types a team final, KIM against SMITH, into the dialog.
void typeTeamFinal(const QWidget *dialog)
{
    control<QComboBox>(dialog, "modeComboBox")->setCurrentIndex(1);
    control<QLineEdit>(dialog, "leftNameEdit")->setText(QStringLiteral("KIM"));
    control<QLineEdit>(dialog, "rightNameEdit")->setText(QStringLiteral("SMITH"));
    control<QComboBox>(dialog, "timingComboBox")->setCurrentIndex(1);
    control<QSpinBox>(dialog, "timePerEndSpinBox")->setValue(80);
    control<QSpinBox>(dialog, "arrowsPerSideSpinBox")->setValue(4);
    control<QSpinBox>(dialog, "arrowsPerTurnSpinBox")->setValue(2);
    control<QSpinBox>(dialog, "walkUpTimeSpinBox")->setValue(0);
    control<QComboBox>(dialog, "startingSideComboBox")->setCurrentIndex(1);
}

AlternatingSettings teamFinal()
{
    AlternatingSettings a;
    a.enabled = true;
    a.leftName = QStringLiteral("KIM");
    a.rightName = QStringLiteral("SMITH");
    a.timing = AlternatingSettings::Timing::Team;
    a.timePerEnd = 80;
    a.arrowsPerSide = 4;
    a.arrowsPerTurn = 2;
    a.walkUpTime = 0;
    a.startingSide = AlternatingSettings::Side::Right;
    return a;
}

} // namespace

class TestAlternatingDialog : public QObject {
    Q_OBJECT
private slots:
    void showsTheSettingsAndGivesBackWhatIsTyped();
    void onlyTheChosenTimingsTimeIsEditable_data();
    void onlyTheChosenTimingsTimeIsEditable();
    void setupStoresItWithOk_data();
    void setupStoresItWithOk();
};

void TestAlternatingDialog::showsTheSettingsAndGivesBackWhatIsTyped()
{
    const AlternatingDialog untouched(teamFinal());
    QCOMPARE(alternatingSnapshot(untouched.settings()), alternatingSnapshot(teamFinal()));

    AlternatingDialog dialog{AlternatingSettings()};
    QCOMPARE(control<QComboBox>(&dialog, "modeComboBox")->currentText(), QStringLiteral("Normal"));
    typeTeamFinal(&dialog);
    QCOMPARE(alternatingSnapshot(dialog.settings()), alternatingSnapshot(teamFinal()));
}

void TestAlternatingDialog::onlyTheChosenTimingsTimeIsEditable_data()
{
    QTest::addColumn<int>("timing");
    QTest::addColumn<bool>("perArrow");
    QTest::addColumn<bool>("perEnd");
    QTest::newRow("individual") << 0 << true << false;
    QTest::newRow("team") << 1 << false << true;
}

void TestAlternatingDialog::onlyTheChosenTimingsTimeIsEditable()
{
    QFETCH(int, timing);
    QFETCH(bool, perArrow);
    QFETCH(bool, perEnd);
    AlternatingDialog dialog{AlternatingSettings()};
    control<QComboBox>(&dialog, "timingComboBox")->setCurrentIndex(timing);
    QCOMPARE(control<QSpinBox>(&dialog, "timePerArrowSpinBox")->isEnabled(), perArrow);
    QCOMPARE(control<QSpinBox>(&dialog, "timePerEndSpinBox")->isEnabled(), perEnd);
    QCOMPARE(control<QSpinBox>(&dialog, "arrowsPerTurnSpinBox")->isEnabled(), perEnd);
}

void TestAlternatingDialog::setupStoresItWithOk_data()
{
    QTest::addColumn<bool>("alternatingOk");
    QTest::addColumn<bool>("setupOk");
    QTest::addColumn<bool>("stored");
    QTest::newRow("OK then OK stores") << true << true << true;
    QTest::newRow("OK then Setup's Cancel stores nothing") << true << false << false;
    QTest::newRow("Cancel then OK stores nothing") << false << true << false;
}

void TestAlternatingDialog::setupStoresItWithOk()
{
    QFETCH(bool, alternatingOk);
    QFETCH(bool, setupOk);
    QFETCH(bool, stored);

    ClockSettings setup;
    FakeSetupPlatform fakes;
    const QVariantMap before = setupSnapshot(setup);
    whenModal<SetupDialog>([&](SetupDialog *window) {
        whenModal<AlternatingDialog>([&, window](AlternatingDialog *dialog) {
            typeTeamFinal(dialog);
            QTest::mouseClick(
                control<QPushButton>(dialog, alternatingOk ? "alternatingOkButton" : "alternatingCancelButton"),
                Qt::LeftButton);
            QTest::mouseClick(control<QPushButton>(window, setupOk ? "okButton" : "cancelButton"), Qt::LeftButton);
        });
        QTest::mouseClick(control<QPushButton>(window, "alternatingButton"), Qt::LeftButton);
    });
    QCOMPARE(SetupDialog::setup(nullptr, setup, fakes.platform()), setupOk);
    QCOMPARE(alternatingSnapshot(setup.alternating()),
             alternatingSnapshot(stored ? teamFinal() : AlternatingSettings()));
    // Nothing else changes.
    QVariantMap after = setupSnapshot(setup);
    after.remove(QStringLiteral("Alternating"));
    QVariantMap wanted = before;
    wanted.remove(QStringLiteral("Alternating"));
    QCOMPARE(after, wanted);
}

QTEST_MAIN(TestAlternatingDialog)
#include "tst_alternatingdialog.moc"
