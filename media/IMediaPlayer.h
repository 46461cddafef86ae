#pragma once
// What the music player needs of a media player: one medium chosen by file name, play and
// stop, its state and times, and word from the back end when a medium ends or cannot play.

#include <QString>

#include <cstdint>
#include <functional>

enum class TMediaState : std::uint8_t {
    Unavailable, // no medium loaded, or the loaded file turned out not to be playable
    Playing,
    Stopped
};

// Media times count 100 ns (10,000,000 per second); a duration of 0 means no medium.
inline constexpr qint64 MediaTicksPerSecond = 10'000'000;

class IMediaPlayer {
public:
    virtual ~IMediaPlayer() = default;

    virtual QString FileName() const = 0;
    // A different name drops the loaded medium and loads the file from its beginning; the
    // name is kept even when loading fails. Throws EArcheryError "File not found" for a
    // missing file. Back ends decode on their own threads, so a file that exists but cannot
    // be decoded is reported a little later through the load-failed notification.
    virtual void SetFileName(const QString &aFileName) = 0;
    // Starts the loaded medium or continues it from its position; nothing without a medium.
    virtual void Play() = 0;
    // Halts playback and keeps the position.
    virtual void Stop() = 0;
    virtual TMediaState State() const = 0;
    virtual qint64 CurrentTime() const = 0;
    virtual qint64 Duration() const = 0;

    // Both notifications arrive from the event loop, never from inside a call to this
    // interface, so a handler may load the next file or throw for the error handler.
    virtual void SetOnEndOfMedia(std::function<void()> aCallback) = 0;
    virtual void SetOnLoadFailed(std::function<void(const QString &aFileName, const QString &aMessage)> aCallback) = 0;
};
