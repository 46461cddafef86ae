#pragma once
// The settings record: everything the operator configures, one instance per run.
// Holds its defaults from creation; every setter stores what it is given, unchecked.

#include "alternatingsettings.h"

#include <QString>
#include <QStringList>

class ClockSettings {
public:
    ClockSettings();
    virtual ~ClockSettings() = default;

    // The settings file (INI). Load of a name that does not exist does nothing; load of a file
    // too large to be settings (IniFile::maxFileSize) throws ArcheryError and changes
    // nothing, the current file name included; a save that cannot write throws ArcheryError
    // "Unable to write to %s".
    // Returns the values that could not be read ("[Timing] TotalTime=abc"); each key took its
    // default, as Windows readers do.
    QStringList loadFromFile(const QString &fileName);
    // The one notice for a load that found unreadable values, naming the file and each value.
    static QString unreadableNotice(const QString &fileName, const QStringList &unreadable);
    void saveToFile(const QString &fileName);

    QStringList &waves() { return m_waves; }
    const QStringList &waves() const { return m_waves; }
    int numberOfWaves() const { return m_numberOfWaves; }
    void setNumberOfWaves(int value) { m_numberOfWaves = value; }
    int redPrepareTime() const { return m_redPrepareTime; }
    void setRedPrepareTime(int value) { m_redPrepareTime = value; }
    int yellowShootingTime() const { return m_yellowShootingTime; }
    void setYellowShootingTime(int value) { m_yellowShootingTime = value; }
    int totalShootingTime() const { return m_totalShootingTime; }
    void setTotalShootingTime(int value) { m_totalShootingTime = value; }
    QStringList &commercialPath() { return m_commercialPath; }
    const QStringList &commercialPath() const { return m_commercialPath; }
    bool enableAdds() const { return m_enableAdds; }
    void setEnableAdds(bool value) { m_enableAdds = value; }
    QString password() const { return m_password; }
    void setPassword(const QString &value) { m_password = value; }
    QString tournamentName() const { return m_tournamentName; }
    void setTournamentName(const QString &value) { m_tournamentName = value; }
    bool enableMusic() const { return m_enableMusic; }
    void setEnableMusic(bool value) { m_enableMusic = value; }
    bool enableRemoteControl() const { return m_enableRemoteControl; }
    void setEnableRemoteControl(bool value) { m_enableRemoteControl = value; }
    bool enableWaves() const { return m_enableWaves; }
    void setEnableWaves(bool value) { m_enableWaves = value; }
    QStringList &musicDirectories() { return m_musicDirectories; }
    const QStringList &musicDirectories() const { return m_musicDirectories; }
    int oneArrowShootingTime() const { return m_oneArrowShootingTime; }
    void setOneArrowShootingTime(int value) { m_oneArrowShootingTime = value; }
    bool reorderWavesAfterEnd() const { return m_reorderWavesAfterEnd; }
    void setReorderWavesAfterEnd(bool value) { m_reorderWavesAfterEnd = value; }
    // The output the signals sound on: an output device's id, or empty for the system's default.
    QString soundOutput() const { return m_soundOutput; }
    void setSoundOutput(const QString &value) { m_soundOutput = value; }
    // Alternate shooting for finals: its own section of the file.
    AlternatingSettings &alternating() { return m_alternating; }
    const AlternatingSettings &alternating() const { return m_alternating; }
    // The end counter on the strip: off by default, then the screen is as it always was.
    bool countEnds() const { return m_countEnds; }
    void setCountEnds(bool value) { m_countEnds = value; }
    int practiceEnds() const { return m_practiceEnds; }
    void setPracticeEnds(int value) { m_practiceEnds = value; }
    int scoringEnds() const { return m_scoringEnds; }
    void setScoringEnds(int value) { m_scoringEnds = value; }
    // The language of the windows and messages: a code such as "de", or empty for the system's.
    QString language() const { return m_language; }
    void setLanguage(const QString &value) { m_language = value; }
    // Keys and a presenter's buttons run the operator's commands; off unless chosen.
    bool keyboardControl() const { return m_keyboardControl; }
    void setKeyboardControl(bool value) { m_keyboardControl = value; }
    // Follower displays (/display) on the remote control's service: on by default.
    bool enableDisplays() const { return m_enableDisplays; }
    void setEnableDisplays(bool value) { m_enableDisplays = value; }
    QString currentFileName() const { return m_currentFileName; }
    void setCurrentFileName(const QString &value) { m_currentFileName = value; }

    // The remote-control password of this run: a new record starts with it, and a settings file
    // without a password keeps it. Made once per run by newRandomPassword, so no two
    // installations share a password that would let a stranger's phone in, unless the run goes
    // on with the password of the one before (setRunPassword, at start-up).
    static QString runPassword();
    // The run takes over password (not empty) from the run before, before any record is made.
    static void setRunPassword(const QString &password);
    // Four groups of four lower-case letters and digits (80 bits), without the look-alikes
    // l, o, 0 and 1, so it reads and types easily on a phone: "k7pm-x3qa-9fhe-2wdn".
    static QString newRandomPassword();

    // Wave keys a load reads and a save writes at most: a huge "Count" in a file or typed in the
    // dialog is kept as the number, but must not make a load or save run for ever.
    static constexpr int maxWaveKeys = 1000;

private:
    QStringList m_waves;
    int m_numberOfWaves = 0;
    int m_redPrepareTime = 0;
    int m_yellowShootingTime = 0;
    int m_totalShootingTime = 0;
    QStringList m_commercialPath;
    bool m_enableAdds = false;
    QString m_password;
    QString m_tournamentName;
    bool m_enableMusic = false;
    bool m_enableRemoteControl = false;
    bool m_enableWaves = false;
    QStringList m_musicDirectories;
    int m_oneArrowShootingTime = 0;
    bool m_reorderWavesAfterEnd = false;
    QString m_currentFileName;
    QString m_soundOutput;
    AlternatingSettings m_alternating;
    bool m_countEnds = false;
    int m_practiceEnds = 2;
    int m_scoringEnds = 12;
    QString m_language;
    bool m_keyboardControl = false;
    bool m_enableDisplays = true;
};
