#pragma once
// Background music: plays the files of a list one after another, from the first again after
// the last, until stopped. Drives a media player and a once-a-second timer it does not own.

#include "IMediaPlayer.h"
#include "IPeriodicTimer.h"

#include <QSet>
#include <QStringList>

#include <optional>

class TMP3Player {
public:
    // The three references must outlive the player. The timer is set to 1000 ms but left off:
    // the first successful Play switches it on, and it then stays on.
    TMP3Player(IMediaPlayer &aMediaPlayer, const QStringList &aFileList, IPeriodicTimer &aTimer);
    // Leaves the media player playing; only the player's own handlers are detached.
    ~TMP3Player();

    TMP3Player(const TMP3Player &) = delete;
    TMP3Player &operator=(const TMP3Player &) = delete;

    TMediaState State() const { return fMediaPlayer.State(); }
    // Continues the loaded file, or starts the next one when less than 30 s of it are left.
    // A file that cannot be loaded is skipped; the first failure of each file is thrown as
    // EArcheryError after the music has moved on.
    void Play();
    void Stop();

private:
    void TimerTick();
    void NextFile();
    bool NearEnd() const;
    void MediaEnded();
    void MediaLoadFailed(const QString &aFileName, const QString &aMessage);
    std::optional<QString> StartCurrentFile();
    std::optional<QString> NoteFailure(const QString &aFileName, const QString &aMessage);

    IMediaPlayer &fMediaPlayer;
    const QStringList &fFileList;
    int fCurrentMusicFile = 0;
    IPeriodicTimer &fTimer;
    bool fisPlaying = false;
    // Files the operator has already been told about: one box per bad file, not one per round.
    QSet<QString> fReportedFiles;
    // Skips since the last start asked for; once every entry has failed the music stays silent
    // instead of cycling through broken files.
    int fFailuresInARow = 0;
};
