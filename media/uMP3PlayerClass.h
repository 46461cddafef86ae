#pragma once
// Background music: plays the files of a list one after another, from the first again after
// the last, until stopped. Drives a media player and a once-a-second timer it does not own.

#include "IMediaPlayer.h"
#include "IPeriodicTimer.h"

#include <QSet>
#include <QStringList>

#include <functional>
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
    // The operator starts the music: continues the loaded file, or starts the next one when
    // less than 30 s of it are left. A file that cannot be loaded is skipped; each file that
    // fails is reported once per start, thrown as EArcheryError after the music has moved on.
    // A file that failed before is tried again, as the operator may have mended it.
    void Play();
    void Stop();

    // Where failures found by the once-a-second check or reported late by the media player go.
    // They arrive from the event loop, which must not be unwound: the main window routes them
    // to its error guard. Empty means thrown as EArcheryError.
    const std::function<void(const QString &)> &OnError() const { return FOnError; }
    void SetOnError(std::function<void(const QString &)> aEvent) { FOnError = std::move(aEvent); }

private:
    void TimerTick();
    void NextFile();
    bool NearEnd() const;
    void MediaEnded();
    void MediaLoadFailed(const QString &aFileName, const QString &aMessage);
    std::optional<QString> PlayOn(bool aRetryFailedFile);
    std::optional<QString> StartCurrentFile(bool aRetryFailedFile);
    std::optional<QString> NoteFailure(const QString &aFileName, const QString &aMessage);
    void Report(const std::optional<QString> &aError);

    IMediaPlayer &fMediaPlayer;
    const QStringList &fFileList;
    int fCurrentMusicFile = 0;
    IPeriodicTimer &fTimer;
    bool fisPlaying = false;
    // Files the operator has been told about since the music was started: one box per bad
    // file and start, not one per round.
    QSet<QString> fReportedFiles;
    // Skips since the last start asked for; once every entry has failed the music stays silent
    // instead of cycling through broken files.
    int fFailuresInARow = 0;
    std::function<void(const QString &)> FOnError;
};
