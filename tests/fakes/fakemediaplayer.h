#pragma once
// A media player without sound: the test moves its position, ends the medium and makes
// files fail; it records every file it was asked to load.

#include "archeryerror.h"
#include "mediaplayer.h"

#include <QSet>
#include <QStringList>

class FakeMediaPlayer final : public MediaPlayer {
public:
    // Files that load but then fail in the back end, as an undecodable file does.
    QSet<QString> undecodable;
    // Files that do not exist; every other name loads with defaultDuration.
    QSet<QString> missing;
    qint64 defaultDuration = 180 * mediaTicksPerSecond;
    // Every file it was asked to load, in order (an empty name only unloads).
    QStringList loads;
    int playCalls = 0;

    QString fileName() const override { return m_fileName; }
    void setFileName(const QString &fileName) override
    {
        if (fileName == m_fileName)
            return;
        if (!fileName.isEmpty())
            loads << fileName;
        m_fileName = fileName;
        m_state = MediaState::Unavailable;
        m_position = 0;
        m_duration = 0;
        if (missing.contains(fileName))
            throw ArcheryError(QStringLiteral("File not found"));
        if (fileName.isEmpty())
            return;
        // An undecodable file looks loaded until the back end reports it.
        m_state = MediaState::Stopped;
        if (!undecodable.contains(fileName))
            m_duration = defaultDuration;
    }
    void play() override
    {
        ++playCalls;
        if (m_state != MediaState::Unavailable)
            m_state = MediaState::Playing;
    }
    void stop() override
    {
        if (m_state != MediaState::Unavailable)
            m_state = MediaState::Stopped;
    }
    MediaState state() const override { return m_state; }
    qint64 currentTime() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    void setOnEndOfMedia(std::function<void()> callback) override { m_onEndOfMedia = std::move(callback); }
    void setOnLoadFailed(std::function<void(const QString &, const QString &)> callback) override
    {
        m_onLoadFailed = std::move(callback);
    }

    // Moves the position to secondsLeft before the end of the loaded medium.
    void setSecondsLeft(double secondsLeft) { m_position = m_duration - qint64(secondsLeft * mediaTicksPerSecond); }
    // The medium plays to its end: stopped as most back ends report it, otherwise still
    // Playing with the position standing at the duration. notify sends the end notification.
    void finish(bool stopped = true, bool notify = false)
    {
        m_position = m_duration;
        if (stopped)
            m_state = MediaState::Stopped;
        if (notify && m_onEndOfMedia)
            m_onEndOfMedia();
    }
    // The back end's late report that the loaded file cannot be decoded.
    void reportLoadFailure()
    {
        m_state = MediaState::Unavailable;
        m_position = 0;
        m_duration = 0;
        if (m_onLoadFailed)
            m_onLoadFailed(m_fileName, QStringLiteral("Cannot play %1: not an MP3 file").arg(m_fileName));
    }
    bool hasHandlers() const { return m_onEndOfMedia || m_onLoadFailed; }

private:
    QString m_fileName;
    MediaState m_state = MediaState::Unavailable;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    std::function<void()> m_onEndOfMedia;
    std::function<void(const QString &, const QString &)> m_onLoadFailed;
};
