#pragma once
// A media player without sound: the test moves its position, ends the medium and makes
// files fail; it records every file it was asked to load.

#include "EArcheryError.h"
#include "IMediaPlayer.h"

#include <QSet>
#include <QStringList>

class TFakeMediaPlayer final : public IMediaPlayer {
public:
    // Files that load but then fail in the back end, as an undecodable file does.
    QSet<QString> undecodable;
    // Files that do not exist; every other name loads with defaultDuration.
    QSet<QString> missing;
    qint64 defaultDuration = 180 * MediaTicksPerSecond;
    // Every file it was asked to load, in order (an empty name only unloads).
    QStringList loads;
    int playCalls = 0;

    QString FileName() const override { return fFileName; }
    void SetFileName(const QString &aFileName) override
    {
        if (aFileName == fFileName)
            return;
        if (!aFileName.isEmpty())
            loads << aFileName;
        fFileName = aFileName;
        fState = TMediaState::Unavailable;
        fPosition = 0;
        fDuration = 0;
        if (missing.contains(aFileName))
            throw EArcheryError(QStringLiteral("File not found"));
        if (aFileName.isEmpty())
            return;
        // An undecodable file looks loaded until the back end reports it.
        fState = TMediaState::Stopped;
        if (!undecodable.contains(aFileName))
            fDuration = defaultDuration;
    }
    void Play() override
    {
        ++playCalls;
        if (fState != TMediaState::Unavailable)
            fState = TMediaState::Playing;
    }
    void Stop() override
    {
        if (fState != TMediaState::Unavailable)
            fState = TMediaState::Stopped;
    }
    TMediaState State() const override { return fState; }
    qint64 CurrentTime() const override { return fPosition; }
    qint64 Duration() const override { return fDuration; }
    void SetOnEndOfMedia(std::function<void()> aCallback) override { fOnEndOfMedia = std::move(aCallback); }
    void SetOnLoadFailed(std::function<void(const QString &, const QString &)> aCallback) override
    {
        fOnLoadFailed = std::move(aCallback);
    }

    // Moves the position to aSecondsLeft before the end of the loaded medium.
    void setSecondsLeft(double aSecondsLeft) { fPosition = fDuration - qint64(aSecondsLeft * MediaTicksPerSecond); }
    // The medium plays to its end: aStopped as most back ends report it, otherwise still
    // Playing with the position standing at the duration. aNotify sends the end notification.
    void finish(bool aStopped = true, bool aNotify = false)
    {
        fPosition = fDuration;
        if (aStopped)
            fState = TMediaState::Stopped;
        if (aNotify && fOnEndOfMedia)
            fOnEndOfMedia();
    }
    // The back end's late report that the loaded file cannot be decoded.
    void reportLoadFailure()
    {
        fState = TMediaState::Unavailable;
        fPosition = 0;
        fDuration = 0;
        if (fOnLoadFailed)
            fOnLoadFailed(fFileName, QStringLiteral("Cannot play %1: not an MP3 file").arg(fFileName));
    }
    bool hasHandlers() const { return fOnEndOfMedia || fOnLoadFailed; }

private:
    QString fFileName;
    TMediaState fState = TMediaState::Unavailable;
    qint64 fPosition = 0;
    qint64 fDuration = 0;
    std::function<void()> fOnEndOfMedia;
    std::function<void(const QString &, const QString &)> fOnLoadFailed;
};
