// The sound output of the signals as a setting: kept in the settings file under its own
// section (a file without it means the system's default), chosen and tried in the setup window.
#include "fakesetupplatform.h"
#include "clocksettings.h"
#include "settingsfiles.h"
#include "setupdialog.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Covers the chosen sound output in the settings file, in the dialog's combo box and in its test
// button. An output has an id, which is stored and handed to the player, and a name, which is only
// shown. The dialog tests swap functions of the fake platform for their own before building the
// window, then read the result from the setup object or from a recorded list.
class TestSetupSound : public QObject {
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
    QTemporaryDir m_dir;
};

namespace {

// Id first, shown name second. The tests assign this function to platform.soundOutputs, and the
// expected lists below rely on its order.
QList<SoundOutputChoice> twoOutputs()
{
    return {{QStringLiteral("hdmi-1"), QStringLiteral("Projector HDMI")},
            {QStringLiteral("usb-7"), QStringLiteral("USB speaker")}};
}

} // namespace

void TestSetupSound::settingsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("output");
    QTest::newRow("a file from before the setting: the system's default")
        << QByteArray("[Tournament]\nName=Club\n[Timing]\nRedTime=20\n") << QString();
    QTest::newRow("a chosen output") << QByteArray("[Sound]\nOutput=usb-7\n") << QStringLiteral("usb-7");
    QTest::newRow("the default written out") << QByteArray("[sound]\noutput=\n") << QString();
}

void TestSetupSound::settingsFile()
{
    QFETCH(QByteArray, content);
    ClockSettings setup;
    // Makes the rows without an output meaningful: the load has to replace this with an empty
    // string, not merely leave a fresh default in place.
    setup.setSoundOutput(QStringLiteral("left over"));
    setup.loadFromFile(writeFile(m_dir, content));
    QTEST(setup.soundOutput(), "output");

    // And back: a save and a load give the same choice.
    setup.setSoundOutput(QStringLiteral("hdmi-1"));
    const QString path = m_dir.filePath(QStringLiteral("round-trip.nclk"));
    setup.saveToFile(path);
    ClockSettings loaded;
    loaded.loadFromFile(path);
    QCOMPARE(loaded.soundOutput(), QStringLiteral("hdmi-1"));
}

void TestSetupSound::savedFileKeepsOlderReadersWorking()
{
    // The default output adds nothing to a file; a chosen one has a section of its own after
    // all the others, and going back to the default empties it.
    ClockSettings setup;
    QCOMPARE(setup.soundOutput(), QString());
    const QString path = m_dir.filePath(QStringLiteral("defaults.nclk"));
    // Opens the file anew on each call, so every check sees the latest save. A file that can't be
    // opened reads as empty.
    const auto text = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    setup.saveToFile(path);
    QVERIFY(!text().contains("[Sound]"));

    setup.setSoundOutput(QStringLiteral("usb-7"));
    setup.saveToFile(path);
    // Compares byte offsets, so a larger one is later in the file. A missing [Sound] gives -1,
    // which is never larger, and the check fails.
    QVERIFY(text().indexOf("[Sound]") > text().indexOf("[Music]"));
    QVERIFY(text().contains("Output=usb-7"));

    setup.setSoundOutput(QString());
    setup.saveToFile(path);
    QVERIFY(!text().contains("Output=usb-7"));
    ClockSettings loaded;
    loaded.setSoundOutput(QStringLiteral("left over"));
    loaded.loadFromFile(path);
    QCOMPARE(loaded.soundOutput(), QString());
}

void TestSetupSound::dialogOffersOutputs_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("shown");
    const QStringList listed{QStringLiteral("System default"), QStringLiteral("Projector HDMI"),
                             QStringLiteral("USB speaker")};
    QTest::newRow("default") << QString() << listed << QStringLiteral("System default");
    QTest::newRow("a connected output") << QStringLiteral("usb-7") << listed << QStringLiteral("USB speaker");
    // "usb-9" is not among twoOutputs, so it is added as a fourth item after the three listed
    // ones, labelled with its id because no name is known.
    QTest::newRow("an output unplugged since: kept, marked")
        << QStringLiteral("usb-9") << listed + QStringList{QStringLiteral("usb-9 (not connected)")}
        << QStringLiteral("usb-9 (not connected)");
}

void TestSetupSound::dialogOffersOutputs()
{
    QFETCH(QString, chosen);
    ClockSettings setup;
    setup.setSoundOutput(chosen);
    FakeSetupPlatform fakes;
    SetupPlatform platform = fakes.platform();
    // Has to be set before the window is built, as the box is read straight after construction.
    platform.soundOutputs = twoOutputs;
    SetupDialog window(setup, platform);
    auto *box = window.findChild<QComboBox *>(QStringLiteral("soundOutputComboBox"));
    QVERIFY(box);
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QTEST(items, "items");
    QTEST(box->currentText(), "shown");
    window.controlsToSetup();
    // For the unplugged output this means the bare id "usb-9" comes back, without the "(not
    // connected)" of its label.
    QCOMPARE(setup.soundOutput(), chosen); // opened and confirmed unchanged: nothing changes
}

void TestSetupSound::okStoresTheChoice()
{
    ClockSettings setup;
    FakeSetupPlatform fakes;
    SetupPlatform platform = fakes.platform();
    platform.soundOutputs = twoOutputs;
    SetupDialog window(setup, platform);
    auto *box = window.findChild<QComboBox *>(QStringLiteral("soundOutputComboBox"));
    box->setCurrentIndex(box->findText(QStringLiteral("Projector HDMI")));
    // The pick reaches setup through this call, which turns the label "Projector HDMI" into its
    // id.
    window.controlsToSetup();
    QCOMPARE(setup.soundOutput(), QStringLiteral("hdmi-1"));
}

void TestSetupSound::testSignalUsesTheShownChoice()
{
    ClockSettings setup;
    FakeSetupPlatform fakes;
    SetupPlatform platform = fakes.platform();
    platform.soundOutputs = twoOutputs;
    QStringList tried;
    // Stands in for the player and records the id of each try. The list is captured by reference
    // and declared before the window, so it outlives the button that fills it.
    platform.testSignal = [&tried](const QString &output) { tried << output; };
    SetupDialog window(setup, platform);
    auto *box = window.findChild<QComboBox *>(QStringLiteral("soundOutputComboBox"));
    auto *test = window.findChild<QPushButton *>(QStringLiteral("testSignalButton"));
    QVERIFY(test && test->isEnabled());
    // The first click happens with the box still on the system default and records an empty
    // string; the second, after the change, records "usb-7". controlsToSetup is never called, so
    // setup keeps its default.
    QTest::mouseClick(test, Qt::LeftButton);
    box->setCurrentIndex(box->findText(QStringLiteral("USB speaker")));
    QTest::mouseClick(test, Qt::LeftButton);
    QCOMPARE(tried, QStringList({QString(), QStringLiteral("usb-7")}));
    QCOMPARE(setup.soundOutput(), QString()); // trying is not choosing
}

void TestSetupSound::noTestWithoutAPlayer()
{
    ClockSettings setup;
    FakeSetupPlatform fakes;
    // Uses the fake platform as it comes, with neither soundOutputs nor testSignal replaced. The
    // button must then be disabled, and the box holds one item instead of the three that
    // twoOutputs leads to.
    SetupDialog window(setup, fakes.platform());
    auto *test = window.findChild<QPushButton *>(QStringLiteral("testSignalButton"));
    QVERIFY(test);
    QVERIFY(!test->isEnabled());
    auto *box = window.findChild<QComboBox *>(QStringLiteral("soundOutputComboBox"));
    QCOMPARE(box->count(), 1);
}

// Supplies main() with the application object that widgets need before they can be built.
QTEST_MAIN(TestSetupSound)
#include "tst_setupsound.moc"
