// Silence between two songs of the background music: from the end of one file to the
// moment the next one is playing, over real playback of two short generated MP3 files.
// Prints median and maximum over 10 transitions, with and without the end-of-media start.
#include "TQtMediaPlayer.h"
#include "TQtTimeSources.h"
#include "uMP3PlayerClass.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Transitions = 10;

// Passes everything to the real media player and notes when a medium ended; it can also
// hold the end notification back to show the gap the once-a-second tick alone leaves.
class TTimingMediaPlayer final : public IMediaPlayer {
public:
    TTimingMediaPlayer(QElapsedTimer &aClock, bool aPassEnd) : fClock(aClock), fPassEnd(aPassEnd)
    {
        fMedia.SetOnEndOfMedia([this] {
            fEndedAt = fClock.nsecsElapsed();
            if (fPassEnd && fOnEnd)
                fOnEnd();
        });
    }
    QString FileName() const override { return fMedia.FileName(); }
    void SetFileName(const QString &aFileName) override { fMedia.SetFileName(aFileName); }
    void Play() override { fMedia.Play(); }
    void Stop() override { fMedia.Stop(); }
    TMediaState State() const override { return fMedia.State(); }
    qint64 CurrentTime() const override { return fMedia.CurrentTime(); }
    qint64 Duration() const override { return fMedia.Duration(); }
    void SetOnEndOfMedia(std::function<void()> aCallback) override { fOnEnd = std::move(aCallback); }
    void SetOnLoadFailed(std::function<void(const QString &, const QString &)> aCallback) override
    {
        fMedia.SetOnLoadFailed(std::move(aCallback));
    }
    qint64 EndedAt() const { return fEndedAt; }

private:
    TQtMediaPlayer fMedia;
    QElapsedTimer &fClock;
    bool fPassEnd;
    std::function<void()> fOnEnd;
    qint64 fEndedAt = -1;
};

// Gaps in milliseconds for Transitions song changes.
std::vector<double> measureGaps(const QStringList &aFiles, bool aQuickStart)
{
    QElapsedTimer clock;
    clock.start();
    TTimingMediaPlayer media(clock, aQuickStart);
    TQtPeriodicTimer timer;
    TMP3Player player(media, aFiles, timer);

    std::vector<double> gaps;
    QString playing;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The two files alternate, so a new name that is audibly moving is the next song.
        if (media.FileName() != playing && media.CurrentTime() > 0 && media.State() == TMediaState::Playing) {
            if (!playing.isEmpty())
                gaps.push_back(double(clock.nsecsElapsed() - media.EndedAt()) / 1e6);
            playing = media.FileName();
            if (gaps.size() == Transitions)
                QCoreApplication::quit();
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(Transitions * 5000);

    poll.start();
    player.Play();
    if (QCoreApplication::exec() != 0)
        std::fprintf(stderr, "timed out after %zu transitions\n", gaps.size());
    player.Stop();
    return gaps;
}

void report(const char *aLabel, std::vector<double> aGaps)
{
    if (aGaps.empty()) {
        std::printf("%-34s no transitions measured\n", aLabel);
        return;
    }
    std::sort(aGaps.begin(), aGaps.end());
    const double median =
        aGaps.size() % 2 ? aGaps[aGaps.size() / 2] : (aGaps[aGaps.size() / 2 - 1] + aGaps[aGaps.size() / 2]) / 2;
    std::printf("%-34s median %7.1f ms   max %7.1f ms   (%zu transitions)\n", aLabel, median, aGaps.back(),
                aGaps.size());
}
} // namespace

int main(int argc, char *argv[])
{
    // Qt 6.4's FFmpeg back end crashes without an audio device.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QCoreApplication app(argc, argv);
    const QStringList files{QStringLiteral(NOCKLINE_BENCH_MUSIC "/one_a.mp3"),
                            QStringLiteral(NOCKLINE_BENCH_MUSIC "/one_b.mp3")};
    std::printf("Gap between two songs (goal: median and max <= 200 ms)\n");
    report("end-of-media start (as built):", measureGaps(files, true));
    report("once-a-second tick only:", measureGaps(files, false));
    return 0;
}
