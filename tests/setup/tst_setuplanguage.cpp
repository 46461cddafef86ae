// The language of the windows in the settings file's [Language] section and in the setup
// dialog: a file without it follows the system's language and stays as it was when saved.
#include "clocksettings.h"
#include "fakesetupplatform.h"
#include "settingsfiles.h"
#include "setupdialog.h"

#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Follows a language code from ini text into ClockSettings and back, and from a stored code to the
// combo box's label and back through controlsToSetup. An empty string stands for the system's
// language throughout, in the file, in the setting and in the expected columns. The _data slots
// supply the rows, and files written by the tests share m_dir.
class TestSetupLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void settingsFile_data();
    void settingsFile();
    void defaultAddsNothingToAFile();
    void dialogShowsAndStoresTheChoice_data();
    void dialogShowsAndStoresTheChoice();

private:
    QTemporaryDir m_dir;
};

void TestSetupLanguage::settingsFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("language");
    QTest::newRow("a file from before the setting: the system's language")
        << QByteArray("[Tournament]\nName=Club\n") << QString();
    QTest::newRow("Dutch") << QByteArray("[Language]\nCode=nl\n") << QStringLiteral("nl");
    QTest::newRow("the system's language written out") << QByteArray("[language]\ncode=\n") << QString();
}

void TestSetupLanguage::settingsFile()
{
    QFETCH(QByteArray, content);
    ClockSettings setup;
    // A value no row expects: where the file names no language, the load has to clear it to pass.
    setup.setLanguage(QStringLiteral("left over"));
    setup.loadFromFile(writeFile(m_dir, content));
    // QTEST fetches the expected value from the named column itself, so language needs no QFETCH.
    QTEST(setup.language(), "language");

    setup.setLanguage(QStringLiteral("it"));
    const QString path = m_dir.filePath(QStringLiteral("round-trip.nclk"));
    setup.saveToFile(path);
    ClockSettings loaded;
    loaded.loadFromFile(path);
    QCOMPARE(loaded.language(), QStringLiteral("it"));
}

void TestSetupLanguage::defaultAddsNothingToAFile()
{
    ClockSettings setup;
    const QString path = m_dir.filePath(QStringLiteral("defaults.nclk"));
    setup.saveToFile(path);
    QVERIFY(!readFile(path).contains("[Language]"));
    setup.setLanguage(QStringLiteral("fr"));
    setup.saveToFile(path);
    QVERIFY(readFile(path).contains("[Language]\r\nCode=fr"));
    // Back to the system's language: the key is emptied, not left saying French.
    setup.setLanguage(QString());
    setup.saveToFile(path);
    // Checked by loading rather than by text: an "fr" still in the file would come back here as
    // the language.
    ClockSettings loaded;
    loaded.loadFromFile(path);
    QCOMPARE(loaded.language(), QString());
}

void TestSetupLanguage::dialogShowsAndStoresTheChoice_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("picked");
    QTest::newRow("system language, pick German")
        << QString() << QStringLiteral("System language") << QStringLiteral("Deutsch");
    QTest::newRow("French, pick the system's")
        << QStringLiteral("fr") << QStringLiteral("Français") << QStringLiteral("System language");
    // The box has no name for this code and shows the code itself. The empty third column means
    // nothing is picked.
    QTest::newRow("a code of a newer version is kept") << QStringLiteral("pt") << QStringLiteral("pt") << QString();
}

void TestSetupLanguage::dialogShowsAndStoresTheChoice()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QString, picked);
    FakeSetupPlatform platform;
    ClockSettings setup;
    setup.setLanguage(stored);
    SetupDialog dialog(setup, platform.platform());
    auto *box = dialog.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
    QVERIFY(box);
    QCOMPARE(box->currentText(), shown);
    if (!picked.isEmpty())
        box->setCurrentIndex(box->findText(picked));
    dialog.controlsToSetup();
    // Read from the chosen item's data, since the setting keeps the code and not the label. With
    // nothing picked the stored code has to come back, so "pt" stays "pt".
    const QString expected = picked.isEmpty() ? stored : box->currentData().toString();
    QCOMPARE(setup.language(), expected);
    // The expected value above comes from the box itself; this pins the German entry to a fixed
    // code as well.
    if (picked == QLatin1String("Deutsch"))
        QCOMPARE(setup.language(), QStringLiteral("de"));
}

QTEST_MAIN(TestSetupLanguage)
#include "tst_setuplanguage.moc"
