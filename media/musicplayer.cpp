#include "musicplayer.h"

#include "archeryerror.h"

namespace {
constexpr int timerIntervalMs = 1000;
// A stopped song with less than this left is not worth resuming: the next one starts instead.
constexpr double nearEndSeconds = 30.0;
} // namespace

MusicPlayer::MusicPlayer(MediaPlayer &mediaPlayer, const QStringList &fileList, PeriodicTimer &timer)
    : m_mediaPlayer(mediaPlayer), m_fileList(fileList), m_timer(timer)
{
    m_timer.setInterval(timerIntervalMs);
    m_timer.setOnTimer([this] { timerTick(); });
    m_mediaPlayer.setOnEndOfMedia([this] { mediaEnded(); });
    m_mediaPlayer.setOnLoadFailed(
        [this](const QString &fileName, const QString &message) { mediaLoadFailed(fileName, message); });
}

MusicPlayer::~MusicPlayer()
{
    m_timer.setOnTimer({});
    m_mediaPlayer.setOnEndOfMedia({});
    m_mediaPlayer.setOnLoadFailed({});
}

void MusicPlayer::play()
{
    m_reportedFiles.clear();
    if (const auto error = playOn(true))
        throw ArcheryError(*error);
}

void MusicPlayer::stop()
{
    m_mediaPlayer.stop();
    m_isPlaying = false;
}

void MusicPlayer::timerTick()
{
    if (!m_isPlaying)
        return;
    // Back ends differ at the end of a file: some report Stopped, some stay Playing at the end.
    if (m_mediaPlayer.state() == MediaState::Stopped || m_mediaPlayer.currentTime() == m_mediaPlayer.duration())
        report(playOn(false));
}

std::optional<QString> MusicPlayer::playOn(bool retryFailedFile)
{
    if (m_fileList.isEmpty())
        return std::nullopt;
    if (m_mediaPlayer.fileName().isEmpty())
        m_currentMusicFile = 0;
    if (nearEnd())
        nextFile();
    m_failuresInARow = 0;
    return startCurrentFile(retryFailedFile);
}

void MusicPlayer::report(const std::optional<QString> &error)
{
    if (!error)
        return;
    if (!m_onError)
        throw ArcheryError(*error);
    m_onError(*error);
}

void MusicPlayer::nextFile()
{
    ++m_currentMusicFile;
    if (m_currentMusicFile > m_fileList.count() - 1)
        m_currentMusicFile = 0;
}

bool MusicPlayer::nearEnd() const
{
    const qint64 duration = m_mediaPlayer.duration();
    if (duration == 0)
        return false;
    const double left = double(duration) / double(mediaTicksPerSecond) -
                        double(m_mediaPlayer.currentTime()) / double(mediaTicksPerSecond);
    return left < nearEndSeconds;
}

void MusicPlayer::mediaEnded()
{
    // The tick would find the end within a second; starting now keeps the gap short.
    timerTick();
}

void MusicPlayer::mediaLoadFailed(const QString &fileName, const QString &message)
{
    // A late report about a file the music has already left changes nothing.
    if (fileName != m_mediaPlayer.fileName())
        return;
    std::optional<QString> error = noteFailure(fileName, message);
    if (m_fileList.isEmpty()) {
        // Reloaded from a folder without music: nothing to move on to.
    } else if (!m_isPlaying) {
        // Without the move the next play() would find the broken file loaded and stay silent.
        nextFile();
    } else if (++m_failuresInARow < m_fileList.count()) {
        nextFile();
        const auto laterError = startCurrentFile(false);
        if (!error)
            error = laterError;
    }
    // Otherwise every entry has failed in a row: the index stays on the broken file, so the
    // ticks find it loaded and keep quiet instead of reloading the whole list every second.
    report(error);
}

std::optional<QString> MusicPlayer::startCurrentFile(bool retryFailedFile)
{
    // The list may have been reloaded shorter since the index was set.
    if (m_currentMusicFile < 0 || m_currentMusicFile >= m_fileList.count())
        m_currentMusicFile = 0;
    std::optional<QString> firstError;
    for (;;) {
        const QString entry = m_fileList.at(m_currentMusicFile);
        if (entry == m_mediaPlayer.fileName()) {
            if (!retryFailedFile || m_mediaPlayer.state() != MediaState::Unavailable)
                break;
            m_mediaPlayer.setFileName(QString()); // drops the failed medium, so the name loads again
        }
        retryFailedFile = false;
        try {
            m_mediaPlayer.setFileName(entry);
            break;
        } catch (const ArcheryError &e) {
            const auto error = noteFailure(entry, e.message());
            if (!firstError)
                firstError = error;
            if (++m_failuresInARow >= m_fileList.count())
                return firstError;
            nextFile();
        }
    }
    m_mediaPlayer.play();
    m_isPlaying = true;
    m_timer.setEnabled(true);
    return firstError;
}

std::optional<QString> MusicPlayer::noteFailure(const QString &fileName, const QString &message)
{
    if (m_reportedFiles.contains(fileName))
        return std::nullopt;
    m_reportedFiles.insert(fileName);
    return message;
}
