#include "clocksettings.h"

#include "archeryerror.h"
#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <iterator>

ClockSettings::ClockSettings()
{
    m_waves << QStringLiteral("AB") << QStringLiteral("CD");
    m_numberOfWaves = 2;
    m_redPrepareTime = 10;
    m_yellowShootingTime = 30;
    m_totalShootingTime = 120;
    m_enableAdds = false;
    m_password = runPassword();
    m_enableMusic = false;
    m_enableRemoteControl = true;
    m_enableWaves = true;
    m_oneArrowShootingTime = 40;
    m_reorderWavesAfterEnd = true;
}

namespace {

QString &passwordOfTheRun()
{
    static QString password = ClockSettings::newRandomPassword();
    return password;
}

} // namespace

QString ClockSettings::runPassword()
{
    return passwordOfTheRun();
}

void ClockSettings::setRunPassword(const QString &password)
{
    if (!password.isEmpty())
        passwordOfTheRun() = password;
}

QString ClockSettings::newRandomPassword()
{
    static constexpr char16_t alphabet[] = u"abcdefghijkmnpqrstuvwxyz23456789";
    static constexpr int alphabetSize = std::size(alphabet) - 1;
    static_assert(alphabetSize == 32, "five bits a character");
    QString password;
    for (int group = 0; group < 4; ++group) {
        if (group > 0)
            password += QLatin1Char('-');
        for (int i = 0; i < 4; ++i)
            password += QChar(alphabet[QRandomGenerator::system()->bounded(alphabetSize)]);
    }
    return password;
}

namespace {

const QString kTournament = QStringLiteral("Tournament");
const QString kWaves = QStringLiteral("Waves");
const QString kTiming = QStringLiteral("Timing");
const QString kRemoteControl = QStringLiteral("RemoteControl");
const QString kAds = QStringLiteral("Ads");
const QString kMusic = QStringLiteral("Music");
const QString kEnable = QStringLiteral("Enable");
const QString kPath = QStringLiteral("path");
// Added after the first files were written: older readers skip the section, and a file
// without it means the system's default output.
const QString kSound = QStringLiteral("Sound");
const QString kOutput = QStringLiteral("Output");
// Added with the end counter, in the same way: a file without it counts no ends.
const QString kEndCounter = QStringLiteral("EndCounter");
// Added later still, in the same way: a file without it follows the system's language.
const QString kLanguage = QStringLiteral("Language");
const QString kCode = QStringLiteral("Code");
const QString kKeyboard = QStringLiteral("Keyboard");
// The follower displays, in the same way: a file without it serves them.
const QString kDisplays = QStringLiteral("Displays");

QString waveKey(int wave)
{
    return QStringLiteral("Wave%1").arg(wave);
}

QString defaultWaveName(int wave)
{
    if (wave == 1)
        return QStringLiteral("AB");
    if (wave == 2)
        return QStringLiteral("CD");
    return QString();
}

// How many wave keys a load or save handles at most, whatever the count says.
int waveKeyCount(int numberOfWaves)
{
    return qBound(0, numberOfWaves, ClockSettings::maxWaveKeys);
}

// A value as a notice shows it: what cannot be printed marked, and not without end.
QString shownValue(const QString &value)
{
    constexpr qsizetype cShown = 32;
    QString shown;
    for (const QChar c : value.left(cShown))
        shown += c.isPrint() ? c : QChar(QChar::ReplacementCharacter);
    if (value.size() > cShown)
        shown += QChar(0x2026);
    return shown;
}

} // namespace

QStringList ClockSettings::loadFromFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return {};
    const IniFile ini(fileName);
    // Not a settings file: loading it as all defaults would silently throw the settings away.
    if (ini.isTooLarge())
        throw ArcheryError(QCoreApplication::translate("ClockSettings", "%1 is too large to be a settings file: it "
                                                                        "holds more than 1 MiB. Nothing was loaded.")
                               .arg(fileName));
    m_currentFileName = fileName;

    m_tournamentName = ini.readString(kTournament, QStringLiteral("Name"), QString());
    m_enableWaves = ini.readBool(kWaves, kEnable, true);
    m_numberOfWaves = ini.readInteger(kWaves, QStringLiteral("Count"), 2);

    m_waves.clear();
    for (int wave = 1; wave <= waveKeyCount(m_numberOfWaves); ++wave)
        m_waves.append(ini.readString(kWaves, waveKey(wave), defaultWaveName(wave)));

    m_reorderWavesAfterEnd = ini.readBool(kWaves, QStringLiteral("Reorder"), true);
    m_totalShootingTime = ini.readInteger(kTiming, QStringLiteral("TotalTime"), 120);
    m_yellowShootingTime = ini.readInteger(kTiming, QStringLiteral("YellowTime"), 30);
    m_redPrepareTime = ini.readInteger(kTiming, QStringLiteral("RedTime"), 10);
    m_oneArrowShootingTime = ini.readInteger(kTiming, QStringLiteral("OneArrowTime"), 40);
    m_enableRemoteControl = ini.readBool(kRemoteControl, kEnable, true);
    m_password = ini.readString(kRemoteControl, QStringLiteral("Password"), runPassword());
    m_enableAdds = ini.readBool(kAds, kEnable, false);

    m_commercialPath.clear();
    const QString commercialPath = ini.readString(kAds, kPath, QString());
    if (!commercialPath.isEmpty())
        m_commercialPath.append(commercialPath);

    m_enableMusic = ini.readBool(kMusic, kEnable, false);
    m_musicDirectories.clear();
    const QString musicDirectory = ini.readString(kMusic, kPath, QString());
    if (!musicDirectory.isEmpty())
        m_musicDirectories.append(musicDirectory);

    m_soundOutput = ini.readString(kSound, kOutput, QString());
    m_alternating.load(ini);
    m_countEnds = ini.readBool(kEndCounter, kEnable, false);
    m_practiceEnds = ini.readInteger(kEndCounter, QStringLiteral("PracticeEnds"), 2);
    m_scoringEnds = ini.readInteger(kEndCounter, QStringLiteral("ScoringEnds"), 12);
    m_language = ini.readString(kLanguage, kCode, QString());
    m_keyboardControl = ini.readBool(kKeyboard, kEnable, false);
    m_enableDisplays = ini.readBool(kDisplays, kEnable, true);

    QStringList unreadable;
    for (const IniFile::UnreadableValue &value : ini.unreadableValues())
        unreadable << QStringLiteral("[%1] %2=%3").arg(value.section, value.key, shownValue(value.value));
    return unreadable;
}

QString ClockSettings::unreadableNotice(const QString &fileName, const QStringList &unreadable)
{
    return QCoreApplication::translate("ClockSettings",
                                       "Some values in %1 could not be read; each of these was left at its "
                                       "default: %2")
        .arg(QDir::toNativeSeparators(fileName), unreadable.join(QStringLiteral(", ")));
}

void ClockSettings::saveToFile(const QString &fileName)
{
    m_currentFileName = fileName;
    IniFile ini(fileName);
    // All keys go to disk in one replacement of the file: a save either lands whole or leaves
    // the old file as it was, never a mix of old and new settings.
    ini.beginUpdate();

    ini.writeString(kTournament, QStringLiteral("Name"), m_tournamentName);
    ini.writeBool(kWaves, kEnable, m_enableWaves);
    ini.writeInteger(kWaves, QStringLiteral("Count"), m_numberOfWaves);
    // Missing names are written empty, so the file always holds the wave keys its count asks for.
    for (int wave = 1; wave <= waveKeyCount(m_numberOfWaves); ++wave)
        ini.writeString(kWaves, waveKey(wave), wave <= m_waves.size() ? m_waves[wave - 1] : QString());

    ini.writeBool(kWaves, QStringLiteral("Reorder"), m_reorderWavesAfterEnd);
    ini.writeInteger(kTiming, QStringLiteral("TotalTime"), m_totalShootingTime);
    ini.writeInteger(kTiming, QStringLiteral("YellowTime"), m_yellowShootingTime);
    ini.writeInteger(kTiming, QStringLiteral("RedTime"), m_redPrepareTime);
    ini.writeInteger(kTiming, QStringLiteral("OneArrowTime"), m_oneArrowShootingTime);
    ini.writeBool(kRemoteControl, kEnable, m_enableRemoteControl);
    ini.writeString(kRemoteControl, QStringLiteral("Password"), m_password);
    ini.writeBool(kAds, kEnable, m_enableAdds);
    ini.writeString(kAds, kPath, m_commercialPath.value(0));
    ini.writeBool(kMusic, kEnable, m_enableMusic);
    ini.writeString(kMusic, kPath, m_musicDirectories.value(0));
    // The system's default output leaves a file of the default settings as it always was;
    // only a file that names an output gets (or keeps) the section.
    if (!m_soundOutput.isEmpty() || !ini.readString(kSound, kOutput, QString()).isEmpty())
        ini.writeString(kSound, kOutput, m_soundOutput);
    m_alternating.save(ini);
    // Likewise the end counter: a file that never counted ends stays as it was.
    if (m_countEnds || ini.readBool(kEndCounter, kEnable, false)) {
        ini.writeBool(kEndCounter, kEnable, m_countEnds);
        ini.writeInteger(kEndCounter, QStringLiteral("PracticeEnds"), m_practiceEnds);
        ini.writeInteger(kEndCounter, QStringLiteral("ScoringEnds"), m_scoringEnds);
    }
    if (!m_language.isEmpty() || !ini.readString(kLanguage, kCode, QString()).isEmpty())
        ini.writeString(kLanguage, kCode, m_language);
    // Likewise: keyboard control left off adds nothing to a file that never had it.
    if (m_keyboardControl || ini.readBool(kKeyboard, kEnable, false))
        ini.writeBool(kKeyboard, kEnable, m_keyboardControl);
    if (!m_enableDisplays || !ini.readBool(kDisplays, kEnable, true))
        ini.writeBool(kDisplays, kEnable, m_enableDisplays);

    ini.endUpdate();
}
