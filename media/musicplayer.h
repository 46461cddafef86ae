#pragma once
// Background music: plays the files of a list one after another, from the first again after
// the last, until stopped. Drives a media player and a once-a-second timer it does not own.

#include "mediaplayer.h"
#include "periodictimer.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class MusicPlayer {
public:
    // The three references must outlive the player. The timer is set to 1000 ms but left off:
    // the first successful play() switches it on, and it then stays on.
    MusicPlayer(MediaPlayer &mediaPlayer, const QStringList &fileList, PeriodicTimer &timer);
    // Leaves the media player playing; only the player's own handlers are detached.
    ~MusicPlayer();

    MusicPlayer(const MusicPlayer &) = delete;
    MusicPlayer &operator=(const MusicPlayer &) = delete;

    MediaState state() const { return m_mediaPlayer.state(); }
    // The operator starts the music: continues the loaded file, or starts the next one when
    // less than 30 s of it are left. A file that cannot be loaded is skipped; each file that
    // fails is reported once per start, thrown as ArcheryError after the music has moved on.
    // A file that failed before is tried again, as the operator may have mended it.
    void play();
    void stop();

    // Where failures found by the once-a-second check or reported late by the media player go.
    // They arrive from the event loop, which must not be unwound: the main window routes them
    // to its error guard. Empty means thrown as ArcheryError.
    const std::function<void(const QString &)> &onError() const { return m_onError; }
    void setOnError(std::function<void(const QString &)> event) { m_onError = std::move(event); }

private:
    void timerTick();
    void nextFile();
    bool nearEnd() const;
    void mediaEnded();
    void mediaLoadFailed(const QString &fileName, const QString &message);
    std::optional<QString> playOn(bool retryFailedFile);
    std::optional<QString> startCurrentFile(bool retryFailedFile);
    std::optional<QString> noteFailure(const QString &fileName, const QString &message);
    void report(const std::optional<QString> &error);

    MediaPlayer &m_mediaPlayer;
    const QStringList &m_fileList;
    int m_currentMusicFile = 0;
    PeriodicTimer &m_timer;
    bool m_isPlaying = false;
    // Files the operator has been told about since the music was started: one box per bad
    // file and start, not one per round.
    QSet<QString> m_reportedFiles;
    // Skips since the last start asked for; once every entry has failed the music stays silent
    // instead of cycling through broken files.
    int m_failuresInARow = 0;
    std::function<void(const QString &)> m_onError;
};
