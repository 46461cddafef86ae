// The sound output of the signals as a setting: kept in the settings file under its own
// section (a file without it means the system's default), chosen and tried in the setup window.
#include "TFakeSetupPlatform.h"
#include "uSetupClass.h"
#include "uSetupDesktop.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Checks the sound output setting at two levels: the setup object saved to and loaded from files,
// and the setup window that edits such an object. The stored value is an output's id, with an
// empty string for the system's default, while the window shows labels. A slot ending in _data
// supplies the rows for the slot of the same name. Each test builds its own setup and window, so
// the tests share only the temporary directory and need no order.
class tst_SetupSound : public QObject {
    Q_OBJECT
private slots:
    void settingsFile_data();
    void settingsFile();
    void savedFileKeepsOlderReadersWorking();
    void dialogOffersOutputs_data();
    void dialogOffersOutputs();
    void okStoresTheChoice();
    void testSignalUsesTheShownChoice();
    void noTestWithoutAPlayer();

private:
    QTemporaryDir fDir;
};

namespace {

QString writeFile(const QTemporaryDir &aDir, const QByteArray &aContent)
{
    const QString path = aDir.filePath(QStringLiteral("settings.nclk"));
    QFile file(path);
    // Rows reuse this one file name, so Truncate keeps the tail of a longer earlier row out of the
    // next one.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(aContent);
    return path;
}

// Each entry is the id to store, then the label to show: usb-7 appears as "USB speaker".
QList<TSoundOutputChoice> twoOutputs()
{
    return {{QStringLiteral("hdmi-1"), QStringLiteral("Projector HDMI")},
            {QStringLiteral("usb-7"), QStringLiteral("USB speaker")}};
}

} // namespace

void tst_SetupSound::settingsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("output");
    QTest::newRow("a file from before the setting: the system's default")
        << QByteArray("[Tournament]\nName=Club\n[Timing]\nRedTime=20\n") << QString();
    QTest::newRow("a chosen output") << QByteArray("[Sound]\nOutput=usb-7\n") << QStringLiteral("usb-7");
    // An empty value must load just like a missing section; this row also spells section and key
    // in lower case.
    QTest::newRow("the default written out") << QByteArray("[sound]\noutput=\n") << QString();
}

void tst_SetupSound::settingsFile()
{
    QFETCH(QByteArray, content);
    TArcheryTimerSetup setup;
    // A new setup is already empty, so without this value a load that skipped a missing section
    // would still pass.
    setup.SetSoundOutput(QStringLiteral("left over"));
    setup.LoadFromFile(writeFile(fDir, content));
    QTEST(setup.SoundOutput(), "output");

    // And back: a save and a load give the same choice.
    setup.SetSoundOutput(QStringLiteral("hdmi-1"));
    const QString path = fDir.filePath(QStringLiteral("round-trip.nclk"));
    setup.SaveToFile(path);
    // A second object, so hdmi-1 can only have come from the file.
    TArcheryTimerSetup loaded;
    loaded.LoadFromFile(path);
    QCOMPARE(loaded.SoundOutput(), QStringLiteral("hdmi-1"));
}

void tst_SetupSound::savedFileKeepsOlderReadersWorking()
{
    // The default output adds nothing to a file; a chosen one has a section of its own after
    // all the others, and going back to the default empties it.
    TArcheryTimerSetup setup;
    QCOMPARE(setup.SoundOutput(), QString());
    const QString path = fDir.filePath(QStringLiteral("defaults.nclk"));
    // Opens the file anew at each call, so every check sees the latest save.
    const auto text = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    setup.SaveToFile(path);
    QVERIFY(!text().contains("[Sound]"));

    setup.SetSoundOutput(QStringLiteral("usb-7"));
    setup.SaveToFile(path);
    // indexOf gives -1 for text it can't find, so a missing [Sound] fails here as well.
    QVERIFY(text().indexOf("[Sound]") > text().indexOf("[Music]"));
    QVERIFY(text().contains("Output=usb-7"));

    setup.SetSoundOutput(QString());
    setup.SaveToFile(path);
    // Only the old value must be gone; the section header may stay.
    QVERIFY(!text().contains("Output=usb-7"));
    TArcheryTimerSetup loaded;
    loaded.SetSoundOutput(QStringLiteral("left over"));
    loaded.LoadFromFile(path);
    QCOMPARE(loaded.SoundOutput(), QString());
}

void tst_SetupSound::dialogOffersOutputs_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("shown");
    const QStringList listed{QStringLiteral("System default"), QStringLiteral("Projector HDMI"),
                             QStringLiteral("USB speaker")};
    QTest::newRow("default") << QString() << listed << QStringLiteral("System default");
    QTest::newRow("a connected output") << QStringLiteral("usb-7") << listed << QStringLiteral("USB speaker");
    // usb-9 is not in twoOutputs, so it has no label: its id is shown instead, in an extra entry
    // after the listed ones.
    QTest::newRow("an output unplugged since: kept, marked")
        << QStringLiteral("usb-9") << listed + QStringList{QStringLiteral("usb-9 (not connected)")}
        << QStringLiteral("usb-9 (not connected)");
}

void tst_SetupSound::dialogOffersOutputs()
{
    QFETCH(QString, chosen);
    TArcheryTimerSetup setup;
    // Set before the window is built, as nothing later in this test hands the choice to it.
    setup.SetSoundOutput(chosen);
    TFakeSetupPlatform fakes;
    TSetupPlatform platform = fakes.platform();
    platform.SoundOutputs = twoOutputs;
    TfrmSetup window(setup, platform);
    auto *box = window.findChild<QComboBox *>(QStringLiteral("cbSoundOutput"));
    QVERIFY(box);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QTEST(items, "items");
    QTEST(box->currentText(), "shown");
    window.ControlsToSetup();
    // For usb-9 this means the bare id comes back, not the marked label and not the default.
    QCOMPARE(setup.SoundOutput(), chosen); // opened and confirmed unchanged: nothing changes
}

void tst_SetupSound::okStoresTheChoice()
{
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    TSetupPlatform platform = fakes.platform();
    platform.SoundOutputs = twoOutputs;
    TfrmSetup window(setup, platform);
    auto *box = window.findChild<QComboBox *>(QStringLiteral("cbSoundOutput"));
    // Picked by label, but the id hdmi-1 must be stored.
    box->setCurrentIndex(box->findText(QStringLiteral("Projector HDMI")));
    window.ControlsToSetup();
    QCOMPARE(setup.SoundOutput(), QStringLiteral("hdmi-1"));
}

void tst_SetupSound::testSignalUsesTheShownChoice()
{
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    TSetupPlatform platform = fakes.platform();
    platform.SoundOutputs = twoOutputs;
    QStringList tried;
    // Holds a reference to the list, which is declared before the window and so outlives it.
    platform.TestSignal = [&tried](const QString &aOutput) { tried << aOutput; };
    TfrmSetup window(setup, platform);
    auto *box = window.findChild<QComboBox *>(QStringLiteral("cbSoundOutput"));
    auto *test = window.findChild<QPushButton *>(QStringLiteral("btnTestSignal"));
    QVERIFY(test && test->isEnabled());
    QTest::mouseClick(test, Qt::LeftButton);
    box->setCurrentIndex(box->findText(QStringLiteral("USB speaker")));
    QTest::mouseClick(test, Qt::LeftButton);
    // The first click came with the default still shown, hence the empty string; the second
    // followed the switch to usb-7.
    QCOMPARE(tried, QStringList({QString(), QStringLiteral("usb-7")}));
    // ControlsToSetup was not called, so the setup must keep its default.
    QCOMPARE(setup.SoundOutput(), QString()); // trying is not choosing
}

void tst_SetupSound::noTestWithoutAPlayer()
{
    TArcheryTimerSetup setup;
    TFakeSetupPlatform fakes;
    // The fake platform is used as it comes: this test sets neither SoundOutputs nor TestSignal.
    TfrmSetup window(setup, fakes.platform());
    auto *test = window.findChild<QPushButton *>(QStringLiteral("btnTestSignal"));
    QVERIFY(test);
    QVERIFY(!test->isEnabled());
    auto *box = window.findChild<QComboBox *>(QStringLiteral("cbSoundOutput"));
    // The setup holds the default, so no entry for an unplugged output is added either.
    QCOMPARE(box->count(), 1);
}

// Supplies main with the application object that the widgets need before they can be created.
QTEST_MAIN(tst_SetupSound)
#include "tst_uSetupSound.moc"
