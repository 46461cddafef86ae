#include "archeryerror.h"
#include "clocksettings.h"
#include "iniencoding.h"
#include "inifile.h"
#include "setupsnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray encoded(const QString &text, IniEncoding encoding)
{
    QByteArray bytes;
    if (!encodeIniText(text, encoding, bytes))
        qFatal("fixture text does not fit its encoding");
    return bytes;
}

// The file a new record writes into a new file, with the tournament name given.
QString defaultsText(const QString &tournamentName = QString())
{
    return QStringLiteral("[Tournament]\r\nName=") + tournamentName +
           QStringLiteral("\r\n\r\n"
                          "[Waves]\r\nEnable=1\r\nCount=2\r\nWave1=AB\r\nWave2=CD\r\nReorder=1\r\n\r\n"
                          "[Timing]\r\nTotalTime=120\r\nYellowTime=30\r\nRedTime=10\r\nOneArrowTime=40\r\n\r\n"
                          "[RemoteControl]\r\nEnable=1\r\nPassword=") +
           ClockSettings::runPassword() +
           QStringLiteral("\r\n\r\n"
                          "[Ads]\r\nEnable=0\r\npath=\r\n\r\n"
                          "[Music]\r\nEnable=0\r\npath=\r\n");
}

// A record that differs from the defaults in every setting.
void setNonDefaults(ClockSettings &setup)
{
    setup.setTournamentName(QStringLiteral("Indoor Z\u00FCrich \u20AC"));
    setup.setEnableWaves(false);
    setup.setNumberOfWaves(3);
    setup.waves() = QStringList{QStringLiteral("EF"), QStringLiteral("AB"), QStringLiteral("CD")};
    setup.setReorderWavesAfterEnd(false);
    setup.setTotalShootingTime(240);
    setup.setYellowShootingTime(-30);
    setup.setRedPrepareTime(0);
    setup.setOneArrowShootingTime(2147483647);
    setup.setEnableRemoteControl(false);
    setup.setPassword(QStringLiteral("Secret=1;x"));
    setup.setEnableAdds(true);
    setup.commercialPath() = QStringList{QStringLiteral("/srv/adverts")};
    setup.setEnableMusic(true);
    setup.musicDirectories() = QStringList{QStringLiteral("C:\\Music")};
    AlternatingSettings &alternating = setup.alternating();
    alternating.enabled = true;
    alternating.leftName = QStringLiteral("KIM \u00C9");
    alternating.rightName = QStringLiteral("SMITH");
    alternating.timing = AlternatingSettings::Timing::Team;
    alternating.timePerArrow = 30;
    alternating.timePerEnd = 80;
    alternating.arrowsPerSide = 4;
    alternating.arrowsPerTurn = 2;
    alternating.walkUpTime = 0;
    alternating.startingSide = AlternatingSettings::Side::Right;
}

QString saveError(ClockSettings &setup, const QString &fileName)
{
    try {
        setup.saveToFile(fileName);
    } catch (const ArcheryError &e) {
        return e.message();
    }
    return QString();
}

} // namespace

Q_DECLARE_METATYPE(IniEncoding)

class TestClockSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void defaultsSaveAsTheKnownFile();
    void defaultsRoundTripWithEmptyPaths();
    void everySettingRoundTrips();
    void loadTakesFileValueOrDefault_data();
    void loadTakesFileValueOrDefault();
    void alternatingLoadsOrDefaults_data();
    void alternatingLoadsOrDefaults();
    void alternatingSwitchedOffKeepsItsSection();
    void unreadableValuesAreNamed_data();
    void unreadableValuesAreNamed();
    void loadReadsOneNamePerWave_data();
    void loadReadsOneNamePerWave();
    void saveWritesNamesUpToTheCount_data();
    void saveWritesNamesUpToTheCount();
    void saveKeepsEverythingElseInTheFile();
    void loadOfAMissingNameChangesNothing_data();
    void loadOfAMissingNameChangesNothing();
    void loadReadsThroughALink();
    void loadRefusesAFileTooLargeForSettings_data();
    void loadRefusesAFileTooLargeForSettings();
    void failedSaveReportsTheFile_data();
    void failedSaveReportsTheFile();
    void saveChoosesTheEncoding_data();
    void saveChoosesTheEncoding();
    void tournamentNameCannotAddKeys();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestClockSettingsFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestClockSettingsFile::defaultsSaveAsTheKnownFile()
{
    ClockSettings setup;
    const QString file = path(QStringLiteral("defaults.nclk"));
    setup.saveToFile(file);
    QCOMPARE(setup.currentFileName(), file);
    QCOMPARE(readFile(file), defaultsText().toLatin1());
}

void TestClockSettingsFile::defaultsRoundTripWithEmptyPaths()
{
    const QString file = path(QStringLiteral("defaults.nclk"));
    ClockSettings().saveToFile(file);
    ClockSettings loaded;
    setNonDefaults(loaded);
    loaded.loadFromFile(file);
    QCOMPARE(setupSnapshot(loaded), setupSnapshot(ClockSettings()));
    QVERIFY(loaded.commercialPath().isEmpty());
    QVERIFY(loaded.musicDirectories().isEmpty());
    QCOMPARE(loaded.currentFileName(), file);
}

void TestClockSettingsFile::everySettingRoundTrips()
{
    const QString file = path(QStringLiteral("all.nclk"));
    ClockSettings saved;
    setNonDefaults(saved);
    saved.saveToFile(file);
    ClockSettings loaded;
    loaded.loadFromFile(file);
    QCOMPARE(setupSnapshot(loaded), setupSnapshot(saved));
}

void TestClockSettingsFile::loadTakesFileValueOrDefault_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    const QString tournament = QStringLiteral("TournamentName");
    QTest::newRow("Ads Enable 2 is true") << QByteArray("[Ads]\r\nEnable=2\r\n") << "EnableAdds" << QVariant(true);
    QTest::newRow("Ads Enable true is no number")
        << QByteArray("[Ads]\r\nEnable=true\r\n") << "EnableAdds" << QVariant(false);
    QTest::newRow("Waves Enable yes is no number")
        << QByteArray("[Waves]\r\nEnable=yes\r\n") << "EnableWaves" << QVariant(true);
    QTest::newRow("Waves Enable empty") << QByteArray("[Waves]\r\nEnable=\r\n") << "EnableWaves" << QVariant(true);
    QTest::newRow("Waves Enable 0") << QByteArray("[Waves]\r\nEnable=0\r\n") << "EnableWaves" << QVariant(false);
    QTest::newRow("Reorder 0") << QByteArray("[Waves]\r\nReorder=0\r\n") << "ReorderWavesAfterEnd" << QVariant(false);
    QTest::newRow("RedTime 0x0F") << QByteArray("[Timing]\r\nRedTime=0x0F\r\n") << "RedPrepareTime" << QVariant(15);
    QTest::newRow("RedTime $0F") << QByteArray("[Timing]\r\nRedTime=$0F\r\n") << "RedPrepareTime" << QVariant(15);
    QTest::newRow("RedTime 15s") << QByteArray("[Timing]\r\nRedTime=15s\r\n") << "RedPrepareTime" << QVariant(10);
    QTest::newRow("RedTime abc") << QByteArray("[Timing]\r\nRedTime=abc\r\n") << "RedPrepareTime" << QVariant(10);
    QTest::newRow("RedTime empty") << QByteArray("[Timing]\r\nRedTime=\r\n") << "RedPrepareTime" << QVariant(10);
    QTest::newRow("RedTime beyond 32 bits")
        << QByteArray("[Timing]\r\nRedTime=2147483648\r\n") << "RedPrepareTime" << QVariant(10);
    QTest::newRow("RedTime negative") << QByteArray("[Timing]\r\nRedTime=-5\r\n") << "RedPrepareTime" << QVariant(-5);
    QTest::newRow("TotalTime") << QByteArray("[Timing]\r\nTotalTime=240\r\n") << "TotalShootingTime" << QVariant(240);
    QTest::newRow("YellowTime hex") << QByteArray("[Timing]\r\nYellowTime=x14\r\n") << "YellowShootingTime"
                                    << QVariant(20);
    QTest::newRow("OneArrowTime") << QByteArray("[Timing]\r\nOneArrowTime=0\r\n") << "OneArrowShootingTime"
                                  << QVariant(0);
    QTest::newRow("names in other case") << QByteArray("[TIMING]\r\nredtime=7\r\n") << "RedPrepareTime" << QVariant(7);
    QTest::newRow("only the first section of a name is read")
        << QByteArray("[Timing]\r\nTotalTime=240\r\n[timing]\r\nRedTime=7\r\nTotalTime=60\r\n") << "TotalShootingTime"
        << QVariant(240);
    QTest::newRow("tournament name with blanks around") << QByteArray("[Tournament]\r\nName=   Indoor Cup  \r\n")
                                                        << tournament << QVariant(QStringLiteral("Indoor Cup"));
    QTest::newRow("tournament name in double quotes") << QByteArray("[Tournament]\r\nName=\"Indoor Cup\"\r\n")
                                                      << tournament << QVariant(QStringLiteral("Indoor Cup"));
    QTest::newRow("tournament name in single quotes, blanks inside kept")
        << QByteArray("[Tournament]\r\nName=' Indoor Cup '\r\n") << tournament
        << QVariant(QStringLiteral(" Indoor Cup "));
    QTest::newRow("tournament name in Windows-1252") << QByteArray("[Tournament]\r\nName=Z\xFCrich \x80\r\n")
                                                     << tournament << QVariant(QStringLiteral("Z\u00FCrich \u20AC"));
    QTest::newRow("tournament name in a UTF-16 LE file")
        << encoded(QStringLiteral("[Tournament]\r\nName=\u03A9 Cup\r\n"), IniEncoding::Utf16Le) << tournament
        << QVariant(QStringLiteral("\u03A9 Cup"));
    QTest::newRow("tournament name in a UTF-16 BE file")
        << encoded(QStringLiteral("[Tournament]\r\nName=\u03A9 Cup\r\n"), IniEncoding::Utf16Be) << tournament
        << QVariant(QStringLiteral("\u03A9 Cup"));
    QTest::newRow("tournament name in a UTF-8 file") << QByteArray("[Tournament]\r\nName=Z\xC3\xBCrich\r\n")
                                                     << tournament << QVariant(QStringLiteral("Z\u00FCrich"));
    QTest::newRow("tournament name in a UTF-8 file with a mark and a broken byte")
        << QByteArray("\xEF\xBB\xBF[Tournament]\r\nName=Z\xFCrich\r\n") << tournament
        << QVariant(QStringLiteral("Z\uFFFDrich"));
    QTest::newRow("password") << QByteArray("[RemoteControl]\r\nPassword=s3cret\r\n") << "Password"
                              << QVariant(QStringLiteral("s3cret"));
    QTest::newRow("the old built-in password, set by a file")
        << QByteArray("[RemoteControl]\r\nPassword=QuiverZNB472\r\n") << "Password"
        << QVariant(QStringLiteral("QuiverZNB472"));
    QTest::newRow("no password key keeps the run's random password")
        << QByteArray("[RemoteControl]\r\nEnable=1\r\n") << "Password" << QVariant(ClockSettings::runPassword());
    QTest::newRow("remote control off") << QByteArray("[RemoteControl]\r\nEnable=0\r\n") << "EnableRemoteControl"
                                        << QVariant(false);
    QTest::newRow("advert folder") << QByteArray("[Ads]\r\npath=/srv/pics\r\n") << "CommercialPath"
                                   << QVariant(QStringList{QStringLiteral("/srv/pics")});
    QTest::newRow("advert folder key in capitals") << QByteArray("[ads]\r\nPATH=/srv/pics\r\n") << "CommercialPath"
                                                   << QVariant(QStringList{QStringLiteral("/srv/pics")});
    QTest::newRow("empty advert folder is no folder")
        << QByteArray("[Ads]\r\npath=\r\n") << "CommercialPath" << QVariant(QStringList());
    QTest::newRow("music on") << QByteArray("[Music]\r\nEnable=1\r\n") << "EnableMusic" << QVariant(true);
    QTest::newRow("music folder") << QByteArray("[Music]\r\npath=C:\\Music\r\n") << "MusicDirectories"
                                  << QVariant(QStringList{QStringLiteral("C:\\Music")});
    QTest::newRow("not an INI file at all")
        << QByteArray("\x01\x02 not ini \xFF\x00\xFE", 14) << tournament << QVariant(QString());
}

void TestClockSettingsFile::loadTakesFileValueOrDefault()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    const QString name = path(QStringLiteral("load.nclk"));
    writeFile(name, file);

    ClockSettings setup;
    setNonDefaults(setup); // a load replaces every setting, read or defaulted
    setup.loadFromFile(name);

    QVariantMap wanted = setupSnapshot(ClockSettings());
    QVERIFY(wanted.contains(property));
    wanted[property] = expected;
    QCOMPARE(setupSnapshot(setup), wanted);
    QCOMPARE(setup.currentFileName(), name);
}

// Loaded as Windows readers load them (the default), but each one named for the notice.
void TestClockSettingsFile::unreadableValuesAreNamed_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("unreadable");
    QTest::addColumn<int>("totalTime");
    QTest::newRow("all readable") << QByteArray("[Timing]\r\nTotalTime=90\r\nYellowTime=0x14\r\n") << QStringList{}
                                  << 90;
    QTest::newRow("an empty value is an unset one") << QByteArray("[Timing]\r\nTotalTime=\r\n") << QStringList{} << 120;
    QTest::newRow("letters") << QByteArray("[Timing]\r\nTotalTime=abc\r\n")
                             << QStringList{QStringLiteral("[Timing] TotalTime=abc")} << 120;
    QTest::newRow("beyond 32 bits, and a Boolean that is no number")
        << QByteArray("[Timing]\r\nYellowTime=999999999999\r\n[Music]\r\nEnable=yes\r\n")
        << QStringList{QStringLiteral("[Timing] YellowTime=999999999999"), QStringLiteral("[Music] Enable=yes")} << 120;
    QTest::newRow("binary junk is shown marked, not raw")
        << QByteArray("[Timing]\r\nRedTime=\x01\x02x\r\n")
        << QStringList{QStringLiteral("[Timing] RedTime=\uFFFD\uFFFDx")} << 120;
    QTest::newRow("a long value is cut") << (QByteArray("[Timing]\r\nTotalTime=") + QByteArray(100, '9') + "x\r\n")
                                         << QStringList{QStringLiteral("[Timing] TotalTime=") + QString(32, u'9') +
                                                        QChar(0x2026)}
                                         << 120;
    QTest::newRow("a key read twice is named once")
        << QByteArray("[Alternating]\r\nTimePerArrow=soon\r\n")
        << QStringList{QStringLiteral("[Alternating] TimePerArrow=soon")} << 120;
}

void TestClockSettingsFile::unreadableValuesAreNamed()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, unreadable);
    const QString name = path(QStringLiteral("load.nclk"));
    writeFile(name, file);
    ClockSettings setup;
    QCOMPARE(setup.loadFromFile(name), unreadable);
    QTEST(setup.totalShootingTime(), "totalTime");
    const QString notice = ClockSettings::unreadableNotice(name, unreadable);
    QVERIFY(notice.contains(QDir::toNativeSeparators(name)));
    for (const QString &value : unreadable)
        QVERIFY(notice.contains(value));
}

void TestClockSettingsFile::alternatingLoadsOrDefaults_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    const AlternatingSettings defaults;
    auto with = [&](const std::function<void(AlternatingSettings &)> &change) {
        AlternatingSettings a = defaults;
        change(a);
        return alternatingSnapshot(a);
    };
    QTest::newRow("no section: off, individual 20 s")
        << QByteArray("[Timing]\r\nRedTime=10\r\n") << alternatingSnapshot(defaults);
    QTest::newRow("team of two names")
        << QByteArray("[Alternating]\r\nEnable=1\r\nLeftName=KIM\r\nRightName=SMITH\r\nTiming=team\r\n"
                      "TimePerEnd=80\r\nArrowsPerSide=4\r\nArrowsPerTurn=2\r\nStartingSide=RIGHT\r\n")
        << with([](AlternatingSettings &a) {
               a.enabled = true;
               a.leftName = QStringLiteral("KIM");
               a.rightName = QStringLiteral("SMITH");
               a.timing = AlternatingSettings::Timing::Team;
               a.timePerEnd = 80;
               a.arrowsPerSide = 4;
               a.arrowsPerTurn = 2;
               a.startingSide = AlternatingSettings::Side::Right;
           });
    QTest::newRow("unknown timing is individual")
        << QByteArray("[Alternating]\r\nTiming=relay\r\n") << alternatingSnapshot(defaults);
    QTest::newRow("zero time per arrow is the default")
        << QByteArray("[Alternating]\r\nTimePerArrow=0\r\n") << alternatingSnapshot(defaults);
    QTest::newRow("time beyond an hour is the default")
        << QByteArray("[Alternating]\r\nTimePerEnd=86400\r\n") << alternatingSnapshot(defaults);
    QTest::newRow("no walk-up") << QByteArray("[Alternating]\r\nWalkUpTime=0\r\n")
                                << with([](AlternatingSettings &a) { a.walkUpTime = 0; });
    QTest::newRow("negative arrows are the default")
        << QByteArray("[Alternating]\r\nArrowsPerSide=-3\r\n") << alternatingSnapshot(defaults);
}

void TestClockSettingsFile::alternatingLoadsOrDefaults()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    const QString name = path(QStringLiteral("alternating.nclk"));
    writeFile(name, file);
    ClockSettings setup;
    setNonDefaults(setup);
    setup.loadFromFile(name);
    QCOMPARE(alternatingSnapshot(setup.alternating()), expected);
}

void TestClockSettingsFile::alternatingSwitchedOffKeepsItsSection()
{
    // Switched off, the names and times stay in the file for the next final.
    const QString file = path(QStringLiteral("final.nclk"));
    ClockSettings saved;
    setNonDefaults(saved);
    saved.saveToFile(file);
    saved.alternating().enabled = false;
    saved.saveToFile(file);
    QVERIFY(readFile(file).contains("[Alternating]\r\nEnable=0\r\nLeftName=KIM"));
    ClockSettings loaded;
    loaded.loadFromFile(file);
    QCOMPARE(alternatingSnapshot(loaded.alternating()), alternatingSnapshot(saved.alternating()));
}

void TestClockSettingsFile::loadReadsOneNamePerWave_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("names");

    QStringList manyNames{QStringLiteral("AB"), QStringLiteral("CD")};
    while (manyNames.size() < ClockSettings::maxWaveKeys - 1)
        manyNames << QString();
    manyNames << QStringLiteral("L");

    QTest::newRow("no Waves section") << QByteArray("[Timing]\r\n") << 2
                                      << QStringList{QStringLiteral("AB"), QStringLiteral("CD")};
    QTest::newRow("count 3 with two wave keys") << QByteArray("[Waves]\r\nCount=3\r\nWave1=X\r\nWave2=Y\r\n") << 3
                                                << QStringList{QStringLiteral("X"), QStringLiteral("Y"), QString()};
    QTest::newRow("count 3 with no wave keys") << QByteArray("[Waves]\r\nCount=3\r\n") << 3
                                               << QStringList{QStringLiteral("AB"), QStringLiteral("CD"), QString()};
    QTest::newRow("count 1") << QByteArray("[Waves]\r\nCount=1\r\nWave2=Y\r\n") << 1
                             << QStringList{QStringLiteral("AB")};
    QTest::newRow("count 0") << QByteArray("[Waves]\r\nCount=0\r\nWave1=X\r\n") << 0 << QStringList();
    QTest::newRow("negative count") << QByteArray("[Waves]\r\nCount=-3\r\nWave1=X\r\n") << -3 << QStringList();
    QTest::newRow("empty name kept") << QByteArray("[Waves]\r\nCount=2\r\nWave1=\r\nWave2=Y\r\n") << 2
                                     << QStringList{QString(), QStringLiteral("Y")};
    QTest::newRow("keys beyond the count not read")
        << QByteArray("[Waves]\r\nCount=1\r\nWave1=X\r\nWave2=Y\r\n") << 1 << QStringList{QStringLiteral("X")};
    QTest::newRow("names in any case") << QByteArray("[waves]\r\ncount=2\r\nwave1=x\r\nWAVE2=y\r\n") << 2
                                       << QStringList{QStringLiteral("x"), QStringLiteral("y")};
    QTest::newRow("leading zero is another key")
        << QByteArray("[Waves]\r\nCount=1\r\nWave01=X\r\n") << 1 << QStringList{QStringLiteral("AB")};
    QTest::newRow("hex count") << QByteArray("[Waves]\r\nCount=$3\r\n") << 3
                               << QStringList{QStringLiteral("AB"), QStringLiteral("CD"), QString()};
    QTest::newRow("huge count keeps the number, reads a bounded list")
        << QByteArray("[Waves]\r\nCount=2147483647\r\nWave1000=L\r\nWave1001=M\r\n") << 2147483647 << manyNames;
}

void TestClockSettingsFile::loadReadsOneNamePerWave()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QFETCH(QStringList, names);
    const QString name = path(QStringLiteral("waves.nclk"));
    writeFile(name, file);
    ClockSettings setup;
    setNonDefaults(setup);
    setup.loadFromFile(name);
    QCOMPARE(setup.numberOfWaves(), count);
    QCOMPARE(setup.waves(), names);
}

void TestClockSettingsFile::saveWritesNamesUpToTheCount_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("wavesSection");
    QTest::addColumn<QStringList>("loaded");

    const QStringList five{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                           QStringLiteral("E")};
    QTest::newRow("five names, count 3") << five << 3
                                         << QByteArray("Count=3\r\nWave1=A\r\nWave2=B\r\nWave3=C\r\nReorder")
                                         << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QTest::newRow("one name, count 3: empty names fill up")
        << QStringList{QStringLiteral("A")} << 3 << QByteArray("Count=3\r\nWave1=A\r\nWave2=\r\nWave3=\r\nReorder")
        << QStringList{QStringLiteral("A"), QString(), QString()};
    QTest::newRow("count 0 writes no names") << five << 0 << QByteArray("Count=0\r\nReorder") << QStringList();
    QTest::newRow("negative count writes no names") << five << -1 << QByteArray("Count=-1\r\nReorder") << QStringList();
}

void TestClockSettingsFile::saveWritesNamesUpToTheCount()
{
    QFETCH(QStringList, names);
    QFETCH(int, count);
    QFETCH(QByteArray, wavesSection);
    QFETCH(QStringList, loaded);
    const QString file = path(QStringLiteral("waves.nclk"));
    ClockSettings setup;
    setup.waves() = names;
    setup.setNumberOfWaves(count);
    setup.saveToFile(file);
    QVERIFY2(readFile(file).contains("[Waves]\r\nEnable=1\r\n" + wavesSection), readFile(file).constData());

    ClockSettings reloaded;
    reloaded.loadFromFile(file);
    QCOMPARE(reloaded.numberOfWaves(), count);
    QCOMPARE(reloaded.waves(), loaded);
}

void TestClockSettingsFile::saveKeepsEverythingElseInTheFile()
{
    const QString file = path(QStringLiteral("club.nclk"));
    writeFile(file, "; Club settings, edited by hand\r\n"
                    "[Tournament]\r\n"
                    "Name=Old Cup\r\n"
                    "Venue=Hall 2\r\n"
                    "\r\n"
                    "[Waves]\r\n"
                    "Count=4\r\n"
                    "Wave1=A\r\nWave2=B\r\nWave3=C\r\nWave4=D\r\n"
                    "\r\n"
                    "; judges only\r\n"
                    "[Judges]\r\n"
                    "Head=Jo\n");
    ClockSettings setup; // two waves
    setup.setTournamentName(QStringLiteral("New Cup"));
    setup.setPassword(QStringLiteral("QuiverZNB472"));
    setup.saveToFile(file);

    QCOMPARE(readFile(file),
             QByteArray("; Club settings, edited by hand\r\n"
                        "[Tournament]\r\n"
                        "Name=New Cup\r\n"
                        "Venue=Hall 2\r\n"
                        "\r\n"
                        "[Waves]\r\n"
                        "Count=2\r\n"
                        "Wave1=AB\r\nWave2=CD\r\nWave3=C\r\nWave4=D\r\n"
                        "Enable=1\r\n"
                        "Reorder=1\r\n"
                        "\r\n"
                        "; judges only\r\n"
                        "[Judges]\r\n"
                        "Head=Jo\n"
                        "\r\n"
                        "[Timing]\r\nTotalTime=120\r\nYellowTime=30\r\nRedTime=10\r\nOneArrowTime=40\r\n"
                        "\r\n"
                        "[RemoteControl]\r\nEnable=1\r\nPassword=QuiverZNB472\r\n"
                        "\r\n"
                        "[Ads]\r\nEnable=0\r\npath=\r\n"
                        "\r\n"
                        "[Music]\r\nEnable=0\r\npath=\r\n"));

    ClockSettings reloaded;
    reloaded.loadFromFile(file);
    QCOMPARE(reloaded.waves(), (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
}

void TestClockSettingsFile::loadOfAMissingNameChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("no such file") << QStringLiteral("missing.nclk");
    QTest::newRow("no such folder") << QStringLiteral("nowhere/missing.nclk");
    QTest::newRow("name of a folder") << QStringLiteral("folder");
    QTest::newRow("dangling link") << QStringLiteral("dangling.nclk");
    QTest::newRow("empty name") << QString();
}

void TestClockSettingsFile::loadOfAMissingNameChangesNothing()
{
    QFETCH(QString, name);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QFile::link(path(QStringLiteral("gone.nclk")), path(QStringLiteral("dangling.nclk"))));
    ClockSettings setup;
    setNonDefaults(setup);
    setup.setCurrentFileName(QStringLiteral("/earlier/file.nclk"));
    const QVariantMap before = setupSnapshot(setup);
    setup.loadFromFile(name.isEmpty() ? name : path(name));
    QCOMPARE(setupSnapshot(setup), before);
    QCOMPARE(setup.currentFileName(), QStringLiteral("/earlier/file.nclk"));
}

void TestClockSettingsFile::loadReadsThroughALink()
{
    const QString target = path(QStringLiteral("real.nclk"));
    const QString link = path(QStringLiteral("link.nclk"));
    writeFile(target, "[Timing]\r\nRedTime=7\r\n");
    QVERIFY(QFile::link(target, link));
    ClockSettings setup;
    setup.loadFromFile(link);
    QCOMPARE(setup.redPrepareTime(), 7);
    QCOMPARE(setup.currentFileName(), link);
}

void TestClockSettingsFile::loadRefusesAFileTooLargeForSettings_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("refused");
    QTest::newRow("1 MiB loads") << qint64(IniFile::maxFileSize) << false;
    QTest::newRow("one byte more is refused") << qint64(IniFile::maxFileSize + 1) << true;
}

void TestClockSettingsFile::loadRefusesAFileTooLargeForSettings()
{
    QFETCH(qint64, size);
    QFETCH(bool, refused);
    const QString file = path(QStringLiteral("large.nclk"));
    QByteArray content("[Timing]\r\nRedTime=7\r\n;");
    content.append(size - content.size(), 'x');
    writeFile(file, content);
    ClockSettings setup;
    setNonDefaults(setup);
    setup.setCurrentFileName(QStringLiteral("/earlier/file.nclk"));
    const QVariantMap before = setupSnapshot(setup, SnapshotFileName::Included);

    QString error;
    try {
        setup.loadFromFile(file);
    } catch (const ArcheryError &e) {
        error = e.message();
    }
    if (refused) {
        QCOMPARE(error, file + QStringLiteral(" is too large to be a settings file: it holds more than 1 MiB. "
                                              "Nothing was loaded."));
        QCOMPARE(setupSnapshot(setup, SnapshotFileName::Included), before);
    } else {
        QCOMPARE(error, QString());
        QCOMPARE(setup.redPrepareTime(), 7);
        QCOMPARE(setup.currentFileName(), file);
    }
}

void TestClockSettingsFile::failedSaveReportsTheFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("folder missing") << QStringLiteral("nowhere/a.nclk");
    QTest::newRow("name of a folder") << QStringLiteral("folder");
}

void TestClockSettingsFile::failedSaveReportsTheFile()
{
    QFETCH(QString, name);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    const QString file = path(name);
    ClockSettings setup;
    QCOMPARE(saveError(setup, file), QStringLiteral("Unable to write to ") + file);
    QCOMPARE(setup.currentFileName(), file); // named before anything is written
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("folder")});
    QVERIFY(QDir(path(QStringLiteral("folder"))).isEmpty());
}

void TestClockSettingsFile::saveChoosesTheEncoding_data()
{
    QTest::addColumn<QByteArray>("existing"); // empty: no file yet
    QTest::addColumn<QString>("tournament");
    QTest::addColumn<QByteArray>("expected");

    const QString zurich = QStringLiteral("Z\u00FCrich \u20AC");
    const QString omega = QStringLiteral("\u03A9 Cup");
    const QString note = QStringLiteral("; Z\u00FCrich club\r\n");
    QTest::newRow("new file, Windows-1252 name")
        << QByteArray() << zurich << encoded(defaultsText(zurich), IniEncoding::Windows1252);
    QTest::newRow("new file, name outside Windows-1252")
        << QByteArray() << omega << encoded(defaultsText(omega), IniEncoding::Utf16Le);
    QTest::newRow("Windows-1252 file taking omega becomes UTF-16 LE whole")
        << encoded(note + defaultsText(), IniEncoding::Windows1252) << omega
        << encoded(note + defaultsText(omega), IniEncoding::Utf16Le);
    QTest::newRow("UTF-16 LE file stays UTF-16 LE") << encoded(note + defaultsText(), IniEncoding::Utf16Le) << zurich
                                                    << encoded(note + defaultsText(zurich), IniEncoding::Utf16Le);
    QTest::newRow("UTF-16 BE file stays UTF-16 BE") << encoded(note + defaultsText(), IniEncoding::Utf16Be) << omega
                                                    << encoded(note + defaultsText(omega), IniEncoding::Utf16Be);
    QTest::newRow("UTF-8 file stays UTF-8") << encoded(note + defaultsText(), IniEncoding::Utf8) << omega
                                            << encoded(note + defaultsText(omega), IniEncoding::Utf8);
    QTest::newRow("UTF-8 file with a mark and a broken byte stays UTF-8 with the mark, repaired")
        << QByteArray("\xEF\xBB\xBF[Tournament]\r\nName=Z\xFCrich\r\n") << omega
        << encoded(defaultsText(omega), IniEncoding::Utf8Bom);
}

void TestClockSettingsFile::saveChoosesTheEncoding()
{
    QFETCH(QByteArray, existing);
    QFETCH(QString, tournament);
    QFETCH(QByteArray, expected);
    const QString file = path(QStringLiteral("enc.nclk"));
    if (!existing.isEmpty())
        writeFile(file, existing);
    ClockSettings setup;
    setup.setTournamentName(tournament);
    setup.saveToFile(file);
    QCOMPARE(readFile(file), expected);

    ClockSettings reloaded;
    reloaded.loadFromFile(file);
    QCOMPARE(reloaded.tournamentName(), tournament);
}

void TestClockSettingsFile::tournamentNameCannotAddKeys()
{
    const QString file = path(QStringLiteral("inject.nclk"));
    ClockSettings setup;
    setup.setTournamentName(QStringLiteral("Cup\r\n[RemoteControl]\r\nPassword=owned\nEnable=0"));
    setup.saveToFile(file);
    ClockSettings reloaded;
    reloaded.loadFromFile(file);
    QCOMPARE(reloaded.password(), ClockSettings::runPassword());
    QCOMPARE(reloaded.enableRemoteControl(), true);
    QCOMPARE(reloaded.tournamentName(), QStringLiteral("Cup [RemoteControl] Password=owned Enable=0"));
}

QTEST_GUILESS_MAIN(TestClockSettingsFile)
#include "tst_clocksettingsfile.moc"
