#include "qtmediaplayer.h"

#include "archeryerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// QMediaPlayer counts milliseconds.
constexpr qint64 ticksPerMillisecond = mediaTicksPerSecond / 1000;
} // namespace

QtMediaPlayer::QtMediaPlayer() = default;

void QtMediaPlayer::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    retirePlayer();
    m_fileName = fileName;
    if (fileName.isEmpty())
        return;
    if (!QFileInfo(fileName).isFile())
        throw ArcheryError(QCoreApplication::translate("QtMediaPlayer", "File not found"));
    load(fileName);
}

void QtMediaPlayer::play()
{
    if (hasMedium())
        m_player->play();
}

void QtMediaPlayer::stop()
{
    // QMediaPlayer::stop() rewinds; a stopped song must continue where it was halted.
    if (hasMedium())
        m_player->pause();
}

MediaState QtMediaPlayer::state() const
{
    if (!hasMedium())
        return MediaState::Unavailable;
    return m_player->playbackState() == QMediaPlayer::PlayingState ? MediaState::Playing : MediaState::Stopped;
}

qint64 QtMediaPlayer::currentTime() const
{
    return hasMedium() ? m_player->position() * ticksPerMillisecond : 0;
}

qint64 QtMediaPlayer::duration() const
{
    return hasMedium() ? m_player->duration() * ticksPerMillisecond : 0;
}

bool QtMediaPlayer::hasMedium() const
{
    return m_player && !m_failed && m_player->mediaStatus() != QMediaPlayer::InvalidMedia;
}

void QtMediaPlayer::retirePlayer()
{
    ++m_load;
    m_failed = false;
    if (!m_player)
        return;
    // Whatever the old file still reports is no longer news.
    QObject::disconnect(m_player, nullptr, nullptr, nullptr);
    m_player->stop();
    // Not deleted at once: this may run inside one of the old player's own notifications.
    m_player->deleteLater();
    m_player = nullptr;
}

void QtMediaPlayer::load(const QString &fileName)
{
    if (!m_audioOutput)
        m_audioOutput = std::make_unique<QAudioOutput>();
    m_player = new QMediaPlayer(&m_players);
    m_player->setAudioOutput(m_audioOutput.get());
    QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, m_player,
                     [this](QMediaPlayer::MediaStatus status) { mediaStatusChanged(status); });
    QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player,
                     [this](QMediaPlayer::Error error, const QString &text) { errorOccurred(error, text); });
    m_player->setSource(QUrl::fromLocalFile(fileName));
}

void QtMediaPlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status)
{
    if (status != QMediaPlayer::EndOfMedia)
        return;
    notify([this] {
        if (m_onEndOfMedia)
            m_onEndOfMedia();
    });
}

void QtMediaPlayer::errorOccurred(QMediaPlayer::Error error, const QString &errorString)
{
    // The back end follows the real reason with vaguer errors; the first one says it best.
    if (error == QMediaPlayer::NoError || m_failed)
        return;
    m_failed = true;
    const QString message = QCoreApplication::translate("QtMediaPlayer", "Cannot play %1: %2")
                                .arg(QDir::toNativeSeparators(m_fileName), errorString);
    notify([this, fileName = m_fileName, message] {
        if (m_onLoadFailed)
            m_onLoadFailed(fileName, message);
    });
}

void QtMediaPlayer::notify(std::function<void()> call)
{
    // Handlers load the next file or throw for the error handler; both are unsafe inside
    // QMediaPlayer's own signal emission, so they run from the event loop instead.
    QMetaObject::invokeMethod(
        m_player,
        [this, load = m_load, call = std::move(call)] {
            if (load == m_load)
                call();
        },
        Qt::QueuedConnection);
}
