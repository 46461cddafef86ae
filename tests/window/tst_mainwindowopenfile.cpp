// A settings file opened at start-up (named on the command line or opened from the desktop):
// applied exactly as the setup dialog's Load followed by OK applies it, and a file that
// cannot be opened reported the usual way with the clock left on its defaults.
#include "clocksettings.h"
#include "mainwindowfixture.h"
#include "setupdialog.h"
#include "whenmodal.h"

#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A club's file: everything away from the defaults, music on without a folder of its own,
// a trailing empty wave name.
void writeClubFile(const QString &fileName)
{
    ClockSettings saved;
    saved.setTournamentName(QStringLiteral("Club Indoor"));
    saved.setTotalShootingTime(90);
    saved.setYellowShootingTime(20);
    saved.setRedPrepareTime(15);
    saved.setOneArrowShootingTime(30);
    saved.setNumberOfWaves(4);
    saved.waves() = QStringList{QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("R"), QString()};
    saved.setEnableWaves(false);
    saved.setReorderWavesAfterEnd(false);
    saved.setEnableMusic(true);
    saved.setEnableRemoteControl(false);
    saved.setPassword(QStringLiteral("club-secret"));
    saved.saveToFile(fileName);
}

// What a record and the window made of it look like, field by field, for comparison.
QStringList describe(MainWindowFixture &f)
{
    const ClockSettings &s = f.settings();
    const ShootingClock &c = f.clock();
    return {s.currentFileName(),
            s.tournamentName(),
            s.waves().join(u'|'),
            QString::number(s.numberOfWaves()),
            QString::number(s.totalShootingTime()),
            QString::number(s.yellowShootingTime()),
            QString::number(s.redPrepareTime()),
            QString::number(s.oneArrowShootingTime()),
            QString::number(s.enableWaves()),
            QString::number(s.reorderWavesAfterEnd()),
            QString::number(s.enableMusic()),
            s.musicDirectories().join(u'|'),
            QString::number(s.enableAdds()),
            s.commercialPath().join(u'|'),
            QString::number(s.enableRemoteControl()),
            s.password(),
            s.soundOutput(),
            QString::number(c.totalTime()),
            QString::number(c.yellowTime()),
            QString::number(c.prepareTime()),
            QString::number(c.singleArrowTime()),
            QString::number(c.numberWaves()),
            c.waveNames().join(u'|'),
            QString::number(c.reordersWaves()),
            QString::number(f.window().findChild<QWidget *>(QStringLiteral("stripArea"))->isHidden()),
            QString::number(f.action("musicAction")->isEnabled())};
}

} // namespace

class TestMainWindowOpenFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void appliedAsLoadThenOk();
    void nameWithoutExtensionMeansASettingsFile();
    void fileThatCannotBeOpened_data();
    void fileThatCannotBeOpened();
    void unreadableValuesAreNamedInOneNotice();
    void recentFilesInTheMenu();
    void recentFileGoneIsReportedAndDropped();
};

void TestMainWindowOpenFile::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestMainWindowOpenFile::appliedAsLoadThenOk()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("club.nclk"));
    writeClubFile(file);

    MainWindowFixture byDialog;
    whenModal<SetupDialog>([&](SetupDialog *dialog) {
        whenModal<QFileDialog>([&](QFileDialog *fileDialog) {
            fileDialog->selectFile(file);
            static_cast<QDialog *>(fileDialog)->accept();
        });
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("loadSettingsButton")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    });
    byDialog.action("setupAction")->trigger();

    MainWindowFixture byName;
    const QStringList defaults = describe(byName);
    byName.program().openSettingsFile(file);

    QVERIFY(byName.m_box->m_errors.isEmpty());
    QCOMPARE(describe(byName), describe(byDialog));
    QVERIFY(describe(byName) != defaults);
    QCOMPARE(byName.clock().totalTime(), 90);
    QCOMPARE(byName.settings().currentFileName(), file);
    // The file's music switch without a folder got the user's music folder, as OK gives it.
    QCOMPARE(byName.settings().musicDirectories().size(), 1);
}

void TestMainWindowOpenFile::nameWithoutExtensionMeansASettingsFile()
{
    QTemporaryDir folder;
    writeClubFile(folder.filePath(QStringLiteral("club.nclk")));
    MainWindowFixture f;
    f.program().openSettingsFile(folder.filePath(QStringLiteral("club")));
    QVERIFY(f.m_box->m_errors.isEmpty());
    QCOMPARE(f.settings().currentFileName(), folder.filePath(QStringLiteral("club.nclk")));
    QCOMPARE(f.clock().totalTime(), 90);
}

void TestMainWindowOpenFile::fileThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QStringLiteral("gone.nclk") << QStringLiteral("%1/gone.nclk does not exist");
    QTest::newRow("a folder") << QStringLiteral("folder.nclk") << QStringLiteral("Unable to read %1/folder.nclk");
    QTest::newRow("unreadable") << QStringLiteral("locked.nclk") << QStringLiteral("Unable to read %1/locked.nclk");
    QTest::newRow("too large") << QStringLiteral("huge.nclk")
                               << QStringLiteral("%1/huge.nclk is too large to be a settings file: it holds more "
                                                 "than 1 MiB. Nothing was loaded.");
}

void TestMainWindowOpenFile::fileThatCannotBeOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, error);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.nclk")));
    writeClubFile(folder.filePath(QStringLiteral("locked.nclk")));
    QFile locked(folder.filePath(QStringLiteral("locked.nclk")));
    QVERIFY(locked.setPermissions(QFileDevice::WriteOwner));
    if (name == QLatin1String("locked.nclk") && locked.open(QIODevice::ReadOnly))
        QSKIP("This user reads files without read permission (root): nothing to test here.");
    QFile huge(folder.filePath(QStringLiteral("huge.nclk")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    huge.write(QByteArray(1024 * 1024 + 1, ';'));
    huge.close();

    MainWindowFixture f;
    const QStringList defaults = describe(f);
    f.program().openSettingsFile(folder.filePath(name));
    QCOMPARE(f.m_box->m_errors, QStringList{error.arg(folder.path())});
    QCOMPARE(describe(f), defaults);
}

// Loaded as Windows readers load it, with the defaults where values cannot be read, and one
// notice that waits for nobody naming the file and each value passed over.
void TestMainWindowOpenFile::unreadableValuesAreNamedInOneNotice()
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("odd.nclk"));
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Timing]\r\nTotalTime=abc\r\nYellowTime=999999999999\r\nRedTime=\x01\xff\r\nOneArrowTime=25\r\n");
    file.close();
    MainWindowFixture f;
    f.program().openSettingsFile(name);
    QCOMPARE(f.clock().totalTime(), 120);
    QCOMPARE(f.clock().yellowTime(), 30);
    QCOMPARE(f.clock().prepareTime(), 10);
    QCOMPARE(f.settings().oneArrowShootingTime(), 25);
    QVERIFY(f.m_box->m_errors.isEmpty());
    QCOMPARE(f.m_box->m_notices.size(), 1);
    const QString notice = f.m_box->m_notices.first();
    for (const QString &part :
         {QDir::toNativeSeparators(name), QStringLiteral("[Timing] TotalTime=abc"),
          QStringLiteral("[Timing] YellowTime=999999999999"), QStringLiteral("[Timing] RedTime=")})
        QVERIFY2(notice.contains(part), qPrintable(notice));
    QVERIFY(!notice.contains(QStringLiteral("OneArrowTime")));
}

namespace {

// The menu's Recent Files: the entries' full paths, top first; empty while it is not shown.
QStringList recentEntries(MainWindowFixture &f)
{
    auto *menu = f.window().findChild<QMenu *>(QStringLiteral("recentFilesMenu"));
    if (!menu || !menu->menuAction()->isVisible())
        return {};
    QStringList files;
    for (QAction *entry : menu->actions())
        files << entry->data().toString();
    return files;
}

} // namespace

void TestMainWindowOpenFile::recentFilesInTheMenu()
{
    // The last five settings files opened, newest first, kept for the user across runs; one
    // chosen from the menu opens as a file named on the command line does.
    QTemporaryDir folder;
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
        files << folder.filePath(QStringLiteral("club%1.nclk").arg(i));
        writeClubFile(files.last());
    }
    MainWindowFixture::Options options;
    options.recentFilesStore = folder.filePath(QStringLiteral("config/recent-files.txt"));
    {
        MainWindowFixture f(options);
        QCOMPARE(recentEntries(f), QStringList()); // a first start shows the menu as ever
        for (const QString &file : std::as_const(files))
            f.program().openSettingsFile(file);
        // The same file again moves to the top, not in twice.
        f.program().openSettingsFile(files.at(3));
        QCOMPARE(recentEntries(f), QStringList({files.at(3), files.at(5), files.at(4), files.at(2), files.at(1)}));
        QVERIFY(f.m_box->m_errors.isEmpty());
    }
    MainWindowFixture again(options);
    QCOMPARE(recentEntries(again), QStringList({files.at(3), files.at(5), files.at(4), files.at(2), files.at(1)}));
    QCOMPARE(QFile(options.recentFilesStore).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    auto *menu = again.window().findChild<QMenu *>(QStringLiteral("recentFilesMenu"));
    menu->actions().at(2)->trigger();
    QCOMPARE(again.settings().currentFileName(), files.at(4));
    QCOMPARE(again.clock().totalTime(), 90);
    QCOMPARE(recentEntries(again).first(), files.at(4));
}

void TestMainWindowOpenFile::recentFileGoneIsReportedAndDropped()
{
    QTemporaryDir folder;
    const QString kept = folder.filePath(QStringLiteral("kept.nclk"));
    const QString gone = folder.filePath(QStringLiteral("gone.nclk"));
    writeClubFile(kept);
    writeClubFile(gone);
    MainWindowFixture::Options options;
    options.recentFilesStore = folder.filePath(QStringLiteral("recent-files.txt"));
    MainWindowFixture f(options);
    f.program().openSettingsFile(kept);
    f.program().openSettingsFile(gone);
    QVERIFY(QFile::remove(gone));

    auto *menu = f.window().findChild<QMenu *>(QStringLiteral("recentFilesMenu"));
    menu->actions().first()->trigger();
    QCOMPARE(f.m_box->m_errors.size(), 1);
    QVERIFY2(f.m_box->m_errors.first().contains(QStringLiteral("gone.nclk")), qPrintable(f.m_box->m_errors.first()));
    QCOMPARE(recentEntries(f), QStringList{kept});
    QCOMPARE(f.settings().currentFileName(), gone); // the settings stay as they were
}

QTEST_MAIN(TestMainWindowOpenFile)
#include "tst_mainwindowopenfile.moc"
