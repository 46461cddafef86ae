#pragma once
// What the music player needs of a media player: one medium chosen by file name, play and
// stop, its state and times, and word from the back end when a medium ends or cannot play.

#include <QString>

#include <cstdint>
#include <functional>

enum class MediaState : std::uint8_t {
    Unavailable, // no medium loaded, or the loaded file turned out not to be playable
    Playing,
    Stopped
};

// Media times count 100 ns (10,000,000 per second); a duration of 0 means no medium.
inline constexpr qint64 mediaTicksPerSecond = 10'000'000;

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    virtual QString fileName() const = 0;
    // A different name drops the loaded medium and loads the file from its beginning; the
    // name is kept even when loading fails. Throws ArcheryError "File not found" for a
    // missing file. Back ends decode on their own threads, so a file that exists but cannot
    // be decoded is reported a little later through the load-failed notification.
    virtual void setFileName(const QString &fileName) = 0;
    // Starts the loaded medium or continues it from its position; nothing without a medium.
    virtual void play() = 0;
    // Halts playback and keeps the position.
    virtual void stop() = 0;
    virtual MediaState state() const = 0;
    virtual qint64 currentTime() const = 0;
    virtual qint64 duration() const = 0;

    // Both notifications arrive from the event loop, never from inside a call to this
    // interface, so a handler may load the next file or throw for the error handler.
    virtual void setOnEndOfMedia(std::function<void()> callback) = 0;
    virtual void setOnLoadFailed(std::function<void(const QString &fileName, const QString &message)> callback) = 0;
};
