#include "uMP3PlayerClass.h"

#include "EArcheryError.h"

namespace {
constexpr int TimerIntervalMs = 1000;
// A stopped song with less than this left is not worth resuming: the next one starts instead.
constexpr double NearEndSeconds = 30.0;
} // namespace

TMP3Player::TMP3Player(IMediaPlayer &aMediaPlayer, const QStringList &aFileList, IPeriodicTimer &aTimer)
    : fMediaPlayer(aMediaPlayer), fFileList(aFileList), fTimer(aTimer)
{
    fTimer.SetInterval(TimerIntervalMs);
    fTimer.SetOnTimer([this] { TimerTick(); });
    fMediaPlayer.SetOnEndOfMedia([this] { MediaEnded(); });
    fMediaPlayer.SetOnLoadFailed(
        [this](const QString &aFileName, const QString &aMessage) { MediaLoadFailed(aFileName, aMessage); });
}

TMP3Player::~TMP3Player()
{
    fTimer.SetOnTimer({});
    fMediaPlayer.SetOnEndOfMedia({});
    fMediaPlayer.SetOnLoadFailed({});
}

void TMP3Player::Play()
{
    fReportedFiles.clear();
    if (const auto error = PlayOn(true))
        throw EArcheryError(*error);
}

void TMP3Player::Stop()
{
    fMediaPlayer.Stop();
    fisPlaying = false;
}

void TMP3Player::TimerTick()
{
    if (!fisPlaying)
        return;
    // Back ends differ at the end of a file: some report Stopped, some stay Playing at the end.
    if (fMediaPlayer.State() == TMediaState::Stopped || fMediaPlayer.CurrentTime() == fMediaPlayer.Duration())
        Report(PlayOn(false));
}

std::optional<QString> TMP3Player::PlayOn(bool aRetryFailedFile)
{
    if (fFileList.isEmpty())
        return std::nullopt;
    if (fMediaPlayer.FileName().isEmpty())
        fCurrentMusicFile = 0;
    if (NearEnd())
        NextFile();
    fFailuresInARow = 0;
    return StartCurrentFile(aRetryFailedFile);
}

void TMP3Player::Report(const std::optional<QString> &aError)
{
    if (!aError)
        return;
    if (!FOnError)
        throw EArcheryError(*aError);
    FOnError(*aError);
}

void TMP3Player::NextFile()
{
    ++fCurrentMusicFile;
    if (fCurrentMusicFile > fFileList.count() - 1)
        fCurrentMusicFile = 0;
}

bool TMP3Player::NearEnd() const
{
    const qint64 duration = fMediaPlayer.Duration();
    if (duration == 0)
        return false;
    const double left = double(duration) / double(MediaTicksPerSecond) -
                        double(fMediaPlayer.CurrentTime()) / double(MediaTicksPerSecond);
    return left < NearEndSeconds;
}

void TMP3Player::MediaEnded()
{
    // The tick would find the end within a second; starting now keeps the gap short.
    TimerTick();
}

void TMP3Player::MediaLoadFailed(const QString &aFileName, const QString &aMessage)
{
    // A late report about a file the music has already left changes nothing.
    if (aFileName != fMediaPlayer.FileName())
        return;
    std::optional<QString> error = NoteFailure(aFileName, aMessage);
    if (fFileList.isEmpty()) {
        // Reloaded from a folder without music: nothing to move on to.
    } else if (!fisPlaying) {
        // Without the move the next Play would find the broken file loaded and stay silent.
        NextFile();
    } else if (++fFailuresInARow < fFileList.count()) {
        NextFile();
        const auto laterError = StartCurrentFile(false);
        if (!error)
            error = laterError;
    }
    // Otherwise every entry has failed in a row: the index stays on the broken file, so the
    // ticks find it loaded and keep quiet instead of reloading the whole list every second.
    Report(error);
}

std::optional<QString> TMP3Player::StartCurrentFile(bool aRetryFailedFile)
{
    // The list may have been reloaded shorter since the index was set.
    if (fCurrentMusicFile < 0 || fCurrentMusicFile >= fFileList.count())
        fCurrentMusicFile = 0;
    std::optional<QString> firstError;
    for (;;) {
        const QString entry = fFileList.at(fCurrentMusicFile);
        if (entry == fMediaPlayer.FileName()) {
            if (!aRetryFailedFile || fMediaPlayer.State() != TMediaState::Unavailable)
                break;
            fMediaPlayer.SetFileName(QString()); // drops the failed medium, so the name loads again
        }
        aRetryFailedFile = false;
        try {
            fMediaPlayer.SetFileName(entry);
            break;
        } catch (const EArcheryError &e) {
            const auto error = NoteFailure(entry, e.Message());
            if (!firstError)
                firstError = error;
            if (++fFailuresInARow >= fFileList.count())
                return firstError;
            NextFile();
        }
    }
    fMediaPlayer.Play();
    fisPlaying = true;
    fTimer.SetEnabled(true);
    return firstError;
}

std::optional<QString> TMP3Player::NoteFailure(const QString &aFileName, const QString &aMessage)
{
    if (fReportedFiles.contains(aFileName))
        return std::nullopt;
    fReportedFiles.insert(aFileName);
    return aMessage;
}
