#pragma once
// The media player of the background music: QMediaPlayer playing into the default audio
// output through QAudioOutput, behind MediaPlayer.

#include "mediaplayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

#include <memory>

class QtMediaPlayer final : public MediaPlayer {
public:
    QtMediaPlayer();

    QString fileName() const override { return m_fileName; }
    void setFileName(const QString &fileName) override;
    void play() override;
    void stop() override;
    MediaState state() const override;
    qint64 currentTime() const override;
    qint64 duration() const override;
    void setOnEndOfMedia(std::function<void()> callback) override { m_onEndOfMedia = std::move(callback); }
    void setOnLoadFailed(std::function<void(const QString &, const QString &)> callback) override
    {
        m_onLoadFailed = std::move(callback);
    }

private:
    bool hasMedium() const;
    void retirePlayer();
    void load(const QString &fileName);
    void mediaStatusChanged(QMediaPlayer::MediaStatus status);
    void errorOccurred(QMediaPlayer::Error error, const QString &errorString);
    void notify(std::function<void()> call);

    // Made with the first song: the multimedia back end takes a while to start, and the clock's
    // first face must not wait for music nobody may play.
    std::unique_ptr<QAudioOutput> m_audioOutput;
    // Parent of every QMediaPlayer made here, so retired ones still waiting for deleteLater
    // go with this object at the latest.
    QObject m_players;
    // One QMediaPlayer per file: GStreamer reports a bad file in several messages, and the
    // late ones would otherwise be taken for errors of the next file.
    QMediaPlayer *m_player = nullptr;
    QString m_fileName;
    // Counts loads, so a notification queued for an earlier file is dropped.
    quint64 m_load = 0;
    bool m_failed = false;
    std::function<void()> m_onEndOfMedia;
    std::function<void(const QString &, const QString &)> m_onLoadFailed;
};
