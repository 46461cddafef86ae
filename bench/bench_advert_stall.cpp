// How long the user-interface thread stalls when a round ends and the next advert is a
// 6000 x 4000 camera JPEG, and how much memory the slideshow takes with twenty of them.
//
//   bench_advert_stall [pictures=20]
//
// A 5 ms timer runs throughout; its largest gap between two callbacks is the longest stall.
// The fixture is written by a child process so that its full-size image does not count in
// this process's peak memory.

#include "advertimage.h"
#include "advertpicture.h"
#include "advertslideshow.h"
#include "clocksettings.h"
#include "advertwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr QSize cPhoto(6000, 4000);
constexpr QSize cTimeArea(1920, 891); // a full-HD window less the wave strip and the button band

// A photo-like picture (gradients and noise, so the JPEG is as large and slow as a real one).
int writeFixture(const QString &fileName)
{
    QImage image(cPhoto, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, cPhoto.width(), cPhoto.height());
    gradient.setColorAt(0, QColor(30, 90, 160));
    gradient.setColorAt(1, QColor(220, 180, 40));
    painter.fillRect(image.rect(), gradient);
    painter.end();
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] ^= random->bounded(32) * 0x010101u;
    }
    return image.save(fileName, "JPG", 90) ? 0 : 1;
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kB on Linux
}

// The user-interface thread's view: gaps between 5 ms ticks, and when the picture view was last painted.
struct Probe : QObject {
    Probe()
    {
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(5);
        connect(&ticker, &QTimer::timeout, this, [this] {
            const qint64 now = clock.nsecsElapsed();
            maxGapNs = std::max(maxGapNs, now - lastTickNs);
            lastTickNs = now;
        });
        clock.start();
        ticker.start();
    }
    void reset()
    {
        lastTickNs = clock.nsecsElapsed();
        maxGapNs = 0;
        paintedNs = -1;
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && armed)
            paintedNs = clock.nsecsElapsed();
        return false;
    }
    template <typename Condition> void waitFor(Condition condition)
    {
        while (!condition())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    QElapsedTimer clock;
    QTimer ticker;
    qint64 lastTickNs = 0;
    qint64 maxGapNs = 0;
    qint64 paintedNs = -1;
    bool armed = false;
};

struct Figures {
    double worstGapMs = 0;
    double worstToScreenMs = 0;
    double sumToScreenMs = 0;
    int stops = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--write-fixture") == 0)
        return writeFixture(QString::fromLocal8Bit(argv[2]));

    QApplication app(argc, argv);
    const int pictures = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 20;

    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("photo00.jpg"));
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-fixture"), first}) != 0) {
        std::fprintf(stderr, "could not write the fixture\n");
        return 1;
    }
    for (int i = 1; i < pictures; ++i)
        QFile::copy(first, dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
    std::printf("fixture: %d JPEGs of %dx%d, %.1f MB each; time area %dx%d\n", pictures, cPhoto.width(),
                cPhoto.height(), QFileInfo(first).size() / 1e6, cTimeArea.width(), cTimeArea.height());

    QWidget timeArea;
    timeArea.setAutoFillBackground(true);
    timeArea.setPalette(QPalette(Qt::black));
    timeArea.resize(cTimeArea);
    timeArea.show();
    AdvertWindow frame;
    QStringList list;
    int current = 0;
    ClockSettings setup;
    setup.setEnableAdds(true);
    AdvertSlideshow slideshow(frame, timeArea, list, current, setup);
    int shown = 0;
    slideshow.setOnShown([&](const QString &) { ++shown; });

    Probe probe;
    frame.pictureView()->installEventFilter(&probe);
    const auto settled = [&] { return !slideshow.isPreparing() && !slideshow.isPrefetching(); };
    // The program's window has long been on the screen when a round ends: its first paint is not measured.
    probe.waitFor([&] { return timeArea.windowHandle() && timeArea.windowHandle()->isExposed(); });
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);

    // One stop of the clock: one or two showNextAdvert calls, then wait until the picture is drawn.
    const auto stop = [&](Figures &figures, int calls) {
        const int before = shown;
        probe.reset();
        probe.armed = true;
        const qint64 start = probe.clock.nsecsElapsed();
        for (int call = 0; call < calls; ++call)
            slideshow.showNextAdvert();
        probe.waitFor([&] { return shown > before && probe.paintedNs >= 0; });
        const double toScreen = (probe.paintedNs - start) / 1e6;
        probe.armed = false;
        figures.worstGapMs = std::max(figures.worstGapMs, probe.maxGapNs / 1e6);
        figures.worstToScreenMs = std::max(figures.worstToScreenMs, toScreen);
        figures.sumToScreenMs += toScreen;
        ++figures.stops;
        slideshow.hideAdvert(); // the next start
    };
    const auto report = [](const char *name, const Figures &figures) {
        std::printf("%-44s longest stall %6.1f ms (goal <= 50)   on screen after %6.1f ms (mean %.1f)\n", name,
                    figures.worstGapMs, figures.worstToScreenMs, figures.sumToScreenMs / figures.stops);
    };

    // Right after the setup: nothing decoded ahead yet.
    Figures cold;
    slideshow.loadAdvertFolder(dir.path());
    stop(cold, 1);
    report("stop right after the folder load", cold);

    // Rounds of a tournament: between two stops the next pictures are prepared in the background.
    Figures rounds;
    Figures startButton;
    for (int round = 0; round < pictures; ++round) {
        probe.waitFor(settled);
        stop(round % 2 == 0 ? rounds : startButton, round % 2 == 0 ? 1 : 2);
    }
    report("round that runs out (picture prepared)", rounds);
    report("round ended with the start button (two on)", startButton);
    probe.waitFor(settled);
    std::printf("peak memory of the process: %.0f MB (goal < 200)\n", peakMb());

    // For comparison, what a decode on the user-interface thread would stall for.
    QElapsedTimer plain;
    plain.start();
    const AdvertPicture full = decodeAdvertPicture(first, QSize());
    std::printf("reference: one full-size decode on the UI thread takes %.0f ms (%dx%d)\n", plain.nsecsElapsed() / 1e6,
                full.image.width(), full.image.height());
    return 0;
}
