#pragma once
// The media player of the background music: QMediaPlayer playing into the default audio
// output through QAudioOutput, behind IMediaPlayer.

#include "IMediaPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>

class TQtMediaPlayer final : public IMediaPlayer {
public:
    TQtMediaPlayer();

    QString FileName() const override { return fFileName; }
    void SetFileName(const QString &aFileName) override;
    void Play() override;
    void Stop() override;
    TMediaState State() const override;
    qint64 CurrentTime() const override;
    qint64 Duration() const override;
    void SetOnEndOfMedia(std::function<void()> aCallback) override { fOnEndOfMedia = std::move(aCallback); }
    void SetOnLoadFailed(std::function<void(const QString &, const QString &)> aCallback) override
    {
        fOnLoadFailed = std::move(aCallback);
    }

private:
    bool HasMedium() const;
    void RetirePlayer();
    void Load(const QString &aFileName);
    void MediaStatusChanged(QMediaPlayer::MediaStatus aStatus);
    void ErrorOccurred(QMediaPlayer::Error aError, const QString &aErrorString);
    void Notify(std::function<void()> aCall);

    QAudioOutput fAudioOutput;
    // Parent of every QMediaPlayer made here, so retired ones still waiting for deleteLater
    // go with this object at the latest.
    QObject fPlayers;
    // One QMediaPlayer per file: GStreamer reports a bad file in several messages, and the
    // late ones would otherwise be taken for errors of the next file.
    QMediaPlayer *fPlayer = nullptr;
    QString fFileName;
    // Counts loads, so a notification queued for an earlier file is dropped.
    quint64 fLoad = 0;
    bool fFailed = false;
    std::function<void()> fOnEndOfMedia;
    std::function<void(const QString &, const QString &)> fOnLoadFailed;
};
