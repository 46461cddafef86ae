// Follower displays on or off in the settings file's [Displays] section and in the setup
// dialog: on unless a file says otherwise, and a file that never switched them off stays as
// it was when saved.
#include "clocksettings.h"
#include "fakesetupplatform.h"
#include "settingsfiles.h"
#include "setupdialog.h"

#include <QCheckBox>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Drives the displays switch through both of its routes into ClockSettings: ini text loaded and
// saved, and a click on the dialog's check box copied over by controlsToSetup. A slot ending in
// _data fills the table for the slot named like it, which Qt Test then runs once per row. Every
// test builds its own ClockSettings, so only files in m_dir outlast a row.
class TestSetupDisplays : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void settingsFile_data();
    void settingsFile();
    void onAddsNothingToAFile();
    void dialogShowsAndStoresTheChoice_data();
    void dialogShowsAndStoresTheChoice();

private:
    QTemporaryDir m_dir;
};

void TestSetupDisplays::settingsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("a file from before the setting: on") << QByteArray("[Tournament]\nName=Club\n") << true;
    QTest::newRow("switched off") << QByteArray("[Displays]\nEnable=0\n") << false;
    QTest::newRow("switched on") << QByteArray("[Displays]\nEnable=1\n") << true;
    QTest::newRow("any case, as the other sections") << QByteArray("[displays]\nenable=0\n") << false;
    // Both sections have a key named Enable, so the 1 under [RemoteControl] must not be taken for
    // the displays' value.
    QTest::newRow("beside the remote control switched on")
        << QByteArray("[RemoteControl]\nEnable=1\n[Displays]\nEnable=0\n") << false;
}

void TestSetupDisplays::settingsFile()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, enabled);
    ClockSettings setup;
    // Starts from the opposite of the expected value, so a load that leaves the field alone fails.
    // In the first row the setter gives false and the load itself has to bring back true.
    setup.setEnableDisplays(!enabled);
    setup.loadFromFile(writeFile(m_dir, content));
    QCOMPARE(setup.enableDisplays(), enabled);

    // Saved and loaded again: both values survive, whatever the file had before.
    for (bool value : {false, true}) {
        setup.setEnableDisplays(value);
        const QString path = m_dir.filePath(QStringLiteral("round-trip.nclk"));
        setup.saveToFile(path);
        ClockSettings loaded;
        loaded.setEnableDisplays(!value);
        loaded.loadFromFile(path);
        QCOMPARE(loaded.enableDisplays(), value);
    }
}

void TestSetupDisplays::onAddsNothingToAFile()
{
    ClockSettings setup;
    QVERIFY(setup.enableDisplays());
    const QString path = m_dir.filePath(QStringLiteral("defaults.nclk"));
    // This save has to come before any switching off: once the file has the key, a later save
    // updates it even for the default value.
    setup.saveToFile(path);
    QVERIFY(!readFile(path).contains("[Displays]"));
    setup.setEnableDisplays(false);
    setup.saveToFile(path);
    QVERIFY(readFile(path).contains("[Displays]\r\nEnable=0"));
    // On again: the key says so, not left saying off.
    setup.setEnableDisplays(true);
    setup.saveToFile(path);
    QVERIFY(readFile(path).contains("[Displays]\r\nEnable=1"));
}

void TestSetupDisplays::dialogShowsAndStoresTheChoice_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("on, left alone") << true << false;
    QTest::newRow("on, switched off") << true << true;
    QTest::newRow("off, switched on") << false << true;
}

void TestSetupDisplays::dialogShowsAndStoresTheChoice()
{
    QFETCH(bool, stored);
    QFETCH(bool, clicked);
    FakeSetupPlatform platform;
    ClockSettings setup;
    setup.setEnableDisplays(stored);
    // The dialog writes into this same setup object, which is declared first and so outlives it.
    SetupDialog dialog(setup, platform.platform());
    auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("displaysCheckBox"));
    QVERIFY(box);
    QCOMPARE(box->isChecked(), stored);
    if (clicked)
        box->click();
    dialog.controlsToSetup();
    // Unequal means on: stored on and clicked gives off, stored off and clicked gives on.
    QCOMPARE(setup.enableDisplays(), stored != clicked);
}

QTEST_MAIN(TestSetupDisplays)
#include "tst_setupdisplays.moc"
