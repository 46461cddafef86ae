#include "uSetupClass.h"

#include "EArcheryError.h"
#include "TProfileIniFile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <iterator>

TArcheryTimerSetup::TArcheryTimerSetup()
{
    fWaves << QStringLiteral("AB") << QStringLiteral("CD");
    FNumberOfWaves = 2;
    FRedPrepareTime = 10;
    FYellowShootingTime = 30;
    FTotalShootingTime = 120;
    FEnableAdds = false;
    FPassword = RunPassword();
    fEnableMusic = false;
    FEnableRemoteControl = true;
    FEnableWaves = true;
    FOneArrowShootingTime = 40;
    FReorderWavesAfterEnd = true;
}

QString TArcheryTimerSetup::RunPassword()
{
    static const QString password = NewRandomPassword();
    return password;
}

QString TArcheryTimerSetup::NewRandomPassword()
{
    static constexpr char16_t Alphabet[] = u"abcdefghijkmnpqrstuvwxyz23456789";
    static constexpr int AlphabetSize = std::size(Alphabet) - 1;
    static_assert(AlphabetSize == 32, "five bits a character");
    QString password;
    for (int group = 0; group < 4; ++group) {
        if (group > 0)
            password += QLatin1Char('-');
        for (int i = 0; i < 4; ++i)
            password += QChar(Alphabet[QRandomGenerator::system()->bounded(AlphabetSize)]);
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

QString waveKey(int aWave)
{
    return QStringLiteral("Wave%1").arg(aWave);
}

QString defaultWaveName(int aWave)
{
    if (aWave == 1)
        return QStringLiteral("AB");
    if (aWave == 2)
        return QStringLiteral("CD");
    return QString();
}

// How many wave keys a load or save handles at most, whatever the count says.
int waveKeyCount(int aNumberOfWaves)
{
    return qBound(0, aNumberOfWaves, TArcheryTimerSetup::MaxWaveKeys);
}

} // namespace

void TArcheryTimerSetup::LoadFromFile(const QString &aFileName)
{
    const QFileInfo info(aFileName);
    if (!info.exists() || info.isDir())
        return;
    const TProfileIniFile ini(aFileName);
    // Not a settings file: loading it as all defaults would silently throw the settings away.
    if (ini.IsTooLarge())
        throw EArcheryError(QStringLiteral("%1 is too large to be a settings file: it holds more than 1 MiB. "
                                           "Nothing was loaded.")
                                .arg(aFileName));
    FCurrentFileName = aFileName;

    FTournamentName = ini.ReadString(kTournament, QStringLiteral("Name"), QString());
    FEnableWaves = ini.ReadBool(kWaves, kEnable, true);
    FNumberOfWaves = ini.ReadInteger(kWaves, QStringLiteral("Count"), 2);

    fWaves.clear();
    for (int wave = 1; wave <= waveKeyCount(FNumberOfWaves); ++wave)
        fWaves.append(ini.ReadString(kWaves, waveKey(wave), defaultWaveName(wave)));

    FReorderWavesAfterEnd = ini.ReadBool(kWaves, QStringLiteral("Reorder"), true);
    FTotalShootingTime = ini.ReadInteger(kTiming, QStringLiteral("TotalTime"), 120);
    FYellowShootingTime = ini.ReadInteger(kTiming, QStringLiteral("YellowTime"), 30);
    FRedPrepareTime = ini.ReadInteger(kTiming, QStringLiteral("RedTime"), 10);
    FOneArrowShootingTime = ini.ReadInteger(kTiming, QStringLiteral("OneArrowTime"), 40);
    FEnableRemoteControl = ini.ReadBool(kRemoteControl, kEnable, true);
    FPassword = ini.ReadString(kRemoteControl, QStringLiteral("Password"), RunPassword());
    FEnableAdds = ini.ReadBool(kAds, kEnable, false);

    fCommercialPath.clear();
    const QString commercialPath = ini.ReadString(kAds, kPath, QString());
    if (!commercialPath.isEmpty())
        fCommercialPath.append(commercialPath);

    fEnableMusic = ini.ReadBool(kMusic, kEnable, false);
    fMusicDirectories.clear();
    const QString musicDirectory = ini.ReadString(kMusic, kPath, QString());
    if (!musicDirectory.isEmpty())
        fMusicDirectories.append(musicDirectory);

    fSoundOutput = ini.ReadString(kSound, kOutput, QString());
}

void TArcheryTimerSetup::SaveToFile(const QString &aFileName)
{
    FCurrentFileName = aFileName;
    TProfileIniFile ini(aFileName);
    // All keys go to disk in one replacement of the file: a save either lands whole or leaves
    // the old file as it was, never a mix of old and new settings.
    ini.BeginUpdate();

    ini.WriteString(kTournament, QStringLiteral("Name"), FTournamentName);
    ini.WriteBool(kWaves, kEnable, FEnableWaves);
    ini.WriteInteger(kWaves, QStringLiteral("Count"), FNumberOfWaves);
    // Missing names are written empty, so the file always holds the wave keys its count asks for.
    for (int wave = 1; wave <= waveKeyCount(FNumberOfWaves); ++wave)
        ini.WriteString(kWaves, waveKey(wave), wave <= fWaves.size() ? fWaves[wave - 1] : QString());

    ini.WriteBool(kWaves, QStringLiteral("Reorder"), FReorderWavesAfterEnd);
    ini.WriteInteger(kTiming, QStringLiteral("TotalTime"), FTotalShootingTime);
    ini.WriteInteger(kTiming, QStringLiteral("YellowTime"), FYellowShootingTime);
    ini.WriteInteger(kTiming, QStringLiteral("RedTime"), FRedPrepareTime);
    ini.WriteInteger(kTiming, QStringLiteral("OneArrowTime"), FOneArrowShootingTime);
    ini.WriteBool(kRemoteControl, kEnable, FEnableRemoteControl);
    ini.WriteString(kRemoteControl, QStringLiteral("Password"), FPassword);
    ini.WriteBool(kAds, kEnable, FEnableAdds);
    ini.WriteString(kAds, kPath, fCommercialPath.value(0));
    ini.WriteBool(kMusic, kEnable, fEnableMusic);
    ini.WriteString(kMusic, kPath, fMusicDirectories.value(0));
    // The system's default output leaves a file of the default settings as it always was;
    // only a file that names an output gets (or keeps) the section.
    if (!fSoundOutput.isEmpty() || !ini.ReadString(kSound, kOutput, QString()).isEmpty())
        ini.WriteString(kSound, kOutput, fSoundOutput);

    ini.EndUpdate();
}
