#include "TQtMediaPlayer.h"

#include "EArcheryError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// QMediaPlayer counts milliseconds.
constexpr qint64 TicksPerMillisecond = MediaTicksPerSecond / 1000;
} // namespace

TQtMediaPlayer::TQtMediaPlayer() = default;

void TQtMediaPlayer::SetFileName(const QString &aFileName)
{
    if (aFileName == fFileName)
        return;
    RetirePlayer();
    fFileName = aFileName;
    if (aFileName.isEmpty())
        return;
    if (!QFileInfo(aFileName).isFile())
        throw EArcheryError(QCoreApplication::translate("TQtMediaPlayer", "File not found"));
    Load(aFileName);
}

void TQtMediaPlayer::Play()
{
    if (HasMedium())
        fPlayer->play();
}

void TQtMediaPlayer::Stop()
{
    // QMediaPlayer::stop() rewinds; a stopped song must continue where it was halted.
    if (HasMedium())
        fPlayer->pause();
}

TMediaState TQtMediaPlayer::State() const
{
    if (!HasMedium())
        return TMediaState::Unavailable;
    return fPlayer->playbackState() == QMediaPlayer::PlayingState ? TMediaState::Playing : TMediaState::Stopped;
}

qint64 TQtMediaPlayer::CurrentTime() const
{
    return HasMedium() ? fPlayer->position() * TicksPerMillisecond : 0;
}

qint64 TQtMediaPlayer::Duration() const
{
    return HasMedium() ? fPlayer->duration() * TicksPerMillisecond : 0;
}

bool TQtMediaPlayer::HasMedium() const
{
    return fPlayer && !fFailed && fPlayer->mediaStatus() != QMediaPlayer::InvalidMedia;
}

void TQtMediaPlayer::RetirePlayer()
{
    ++fLoad;
    fFailed = false;
    if (!fPlayer)
        return;
    // Whatever the old file still reports is no longer news.
    QObject::disconnect(fPlayer, nullptr, nullptr, nullptr);
    fPlayer->stop();
    // Not deleted at once: this may run inside one of the old player's own notifications.
    fPlayer->deleteLater();
    fPlayer = nullptr;
}

void TQtMediaPlayer::Load(const QString &aFileName)
{
    fPlayer = new QMediaPlayer(&fPlayers);
    fPlayer->setAudioOutput(&fAudioOutput);
    QObject::connect(fPlayer, &QMediaPlayer::mediaStatusChanged, fPlayer,
                     [this](QMediaPlayer::MediaStatus aStatus) { MediaStatusChanged(aStatus); });
    QObject::connect(fPlayer, &QMediaPlayer::errorOccurred, fPlayer,
                     [this](QMediaPlayer::Error aError, const QString &aText) { ErrorOccurred(aError, aText); });
    fPlayer->setSource(QUrl::fromLocalFile(aFileName));
}

void TQtMediaPlayer::MediaStatusChanged(QMediaPlayer::MediaStatus aStatus)
{
    if (aStatus != QMediaPlayer::EndOfMedia)
        return;
    Notify([this] {
        if (fOnEndOfMedia)
            fOnEndOfMedia();
    });
}

void TQtMediaPlayer::ErrorOccurred(QMediaPlayer::Error aError, const QString &aErrorString)
{
    // The back end follows the real reason with vaguer errors; the first one says it best.
    if (aError == QMediaPlayer::NoError || fFailed)
        return;
    fFailed = true;
    const QString message = QCoreApplication::translate("TQtMediaPlayer", "Cannot play %1: %2")
                                .arg(QDir::toNativeSeparators(fFileName), aErrorString);
    Notify([this, fileName = fFileName, message] {
        if (fOnLoadFailed)
            fOnLoadFailed(fileName, message);
    });
}

void TQtMediaPlayer::Notify(std::function<void()> aCall)
{
    // Handlers load the next file or throw for the error handler; both are unsafe inside
    // QMediaPlayer's own signal emission, so they run from the event loop instead.
    QMetaObject::invokeMethod(
        fPlayer,
        [this, load = fLoad, call = std::move(aCall)] {
            if (load == fLoad)
                call();
        },
        Qt::QueuedConnection);
}
