#pragma once
// The settings record: everything the operator configures, one instance per run.
// Holds its defaults from creation; every setter stores what it is given, unchecked.

#include <QString>
#include <QStringList>

class TArcheryTimerSetup {
public:
    TArcheryTimerSetup();
    virtual ~TArcheryTimerSetup() = default;

    // The settings file (INI). Load of a name that does not exist does nothing; load of a file
    // too large to be settings (TProfileIniFile::MaxFileSize) throws EArcheryError and changes
    // nothing, the current file name included; a save that cannot write throws EArcheryError
    // "Unable to write to %s".
    void LoadFromFile(const QString &aFileName);
    void SaveToFile(const QString &aFileName);

    QStringList &Waves() { return fWaves; }
    const QStringList &Waves() const { return fWaves; }
    int NumberOfWaves() const { return FNumberOfWaves; }
    void SetNumberOfWaves(int aValue) { FNumberOfWaves = aValue; }
    int RedPrepareTime() const { return FRedPrepareTime; }
    void SetRedPrepareTime(int aValue) { FRedPrepareTime = aValue; }
    int YellowShootingTime() const { return FYellowShootingTime; }
    void SetYellowShootingTime(int aValue) { FYellowShootingTime = aValue; }
    int TotalShootingTime() const { return FTotalShootingTime; }
    void SetTotalShootingTime(int aValue) { FTotalShootingTime = aValue; }
    QStringList &CommercialPath() { return fCommercialPath; }
    const QStringList &CommercialPath() const { return fCommercialPath; }
    bool EnableAdds() const { return FEnableAdds; }
    void SetEnableAdds(bool aValue) { FEnableAdds = aValue; }
    QString Password() const { return FPassword; }
    void SetPassword(const QString &aValue) { FPassword = aValue; }
    QString TournamentName() const { return FTournamentName; }
    void SetTournamentName(const QString &aValue) { FTournamentName = aValue; }
    bool EnableMusic() const { return fEnableMusic; }
    void SetEnableMusic(bool aValue) { fEnableMusic = aValue; }
    bool EnableRemoteControl() const { return FEnableRemoteControl; }
    void SetEnableRemoteControl(bool aValue) { FEnableRemoteControl = aValue; }
    bool EnableWaves() const { return FEnableWaves; }
    void SetEnableWaves(bool aValue) { FEnableWaves = aValue; }
    QStringList &MusicDirectories() { return fMusicDirectories; }
    const QStringList &MusicDirectories() const { return fMusicDirectories; }
    int OneArrowShootingTime() const { return FOneArrowShootingTime; }
    void SetOneArrowShootingTime(int aValue) { FOneArrowShootingTime = aValue; }
    bool ReorderWavesAfterEnd() const { return FReorderWavesAfterEnd; }
    void SetReorderWavesAfterEnd(bool aValue) { FReorderWavesAfterEnd = aValue; }
    // The output the signals sound on: an output device's id, or empty for the system's default.
    QString SoundOutput() const { return fSoundOutput; }
    void SetSoundOutput(const QString &aValue) { fSoundOutput = aValue; }
    QString CurrentFileName() const { return FCurrentFileName; }
    void SetCurrentFileName(const QString &aValue) { FCurrentFileName = aValue; }

    // The remote-control password of this run: a new record starts with it, and a settings file
    // without a password keeps it. Made once per run by NewRandomPassword, so no two
    // installations share a password that would let a stranger's phone in.
    static QString RunPassword();
    // Four groups of four lower-case letters and digits (80 bits), without the look-alikes
    // l, o, 0 and 1, so it reads and types easily on a phone: "k7pm-x3qa-9fhe-2wdn".
    static QString NewRandomPassword();

    // Wave keys a load reads and a save writes at most: a huge "Count" in a file or typed in the
    // dialog is kept as the number, but must not make a load or save run for ever.
    static constexpr int MaxWaveKeys = 1000;

private:
    QStringList fWaves;
    int FNumberOfWaves = 0;
    int FRedPrepareTime = 0;
    int FYellowShootingTime = 0;
    int FTotalShootingTime = 0;
    QStringList fCommercialPath;
    bool FEnableAdds = false;
    QString FPassword;
    QString FTournamentName;
    bool fEnableMusic = false;
    bool FEnableRemoteControl = false;
    bool FEnableWaves = false;
    QStringList fMusicDirectories;
    int FOneArrowShootingTime = 0;
    bool FReorderWavesAfterEnd = false;
    QString FCurrentFileName;
    QString fSoundOutput;
};
