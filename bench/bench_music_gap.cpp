// Silence between two songs of the background music: from the end of one file to the
// moment the next one is playing, over real playback of two short generated MP3 files.
// Prints median and maximum over 10 transitions, with and without the end-of-media start.
#include "qtmediaplayer.h"
#include "qttimesources.h"
#include "musicplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int transitions = 10;

// Passes everything to the real media player and notes when a medium ended; it can also
// hold the end notification back to show the gap the once-a-second tick alone leaves.
class TimingMediaPlayer final : public MediaPlayer {
public:
    TimingMediaPlayer(QElapsedTimer &clock, bool passEnd) : m_clock(clock), m_passEnd(passEnd)
    {
        m_media.setOnEndOfMedia([this] {
            m_endedAt = m_clock.nsecsElapsed();
            if (m_passEnd && m_onEnd)
                m_onEnd();
        });
    }
    QString fileName() const override { return m_media.fileName(); }
    void setFileName(const QString &fileName) override { m_media.setFileName(fileName); }
    void play() override { m_media.play(); }
    void stop() override { m_media.stop(); }
    MediaState state() const override { return m_media.state(); }
    qint64 currentTime() const override { return m_media.currentTime(); }
    qint64 duration() const override { return m_media.duration(); }
    void setOnEndOfMedia(std::function<void()> callback) override { m_onEnd = std::move(callback); }
    void setOnLoadFailed(std::function<void(const QString &, const QString &)> callback) override
    {
        m_media.setOnLoadFailed(std::move(callback));
    }
    qint64 endedAt() const { return m_endedAt; }

private:
    QtMediaPlayer m_media;
    QElapsedTimer &m_clock;
    bool m_passEnd;
    std::function<void()> m_onEnd;
    qint64 m_endedAt = -1;
};

// Gaps in milliseconds for Transitions song changes.
std::vector<double> measureGaps(const QStringList &files, bool quickStart)
{
    QElapsedTimer clock;
    clock.start();
    TimingMediaPlayer media(clock, quickStart);
    QtPeriodicTimer timer;
    MusicPlayer player(media, files, timer);

    std::vector<double> gaps;
    QString playing;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The two files alternate, so a new name that is audibly moving is the next song.
        if (media.fileName() != playing && media.currentTime() > 0 && media.state() == MediaState::Playing) {
            if (!playing.isEmpty())
                gaps.push_back(double(clock.nsecsElapsed() - media.endedAt()) / 1e6);
            playing = media.fileName();
            if (gaps.size() == transitions)
                QCoreApplication::quit();
        }
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(transitions * 5000);

    poll.start();
    player.play();
    if (QCoreApplication::exec() != 0)
        std::fprintf(stderr, "timed out after %zu transitions\n", gaps.size());
    player.stop();
    return gaps;
}

void report(const char *label, std::vector<double> gaps)
{
    if (gaps.empty()) {
        std::printf("%-34s no transitions measured\n", label);
        return;
    }
    std::sort(gaps.begin(), gaps.end());
    const double median =
        gaps.size() % 2 ? gaps[gaps.size() / 2] : (gaps[gaps.size() / 2 - 1] + gaps[gaps.size() / 2]) / 2;
    std::printf("%-34s median %7.1f ms   max %7.1f ms   (%zu transitions)\n", label, median, gaps.back(), gaps.size());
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
