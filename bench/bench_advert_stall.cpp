// How long the user-interface thread stalls when a round ends and the next advert is a
// 6000 x 4000 camera JPEG, and how much memory the slideshow takes with twenty of them.
//
//   bench_advert_stall [pictures=20]
//
// A 5 ms timer runs throughout; its largest gap between two callbacks is the longest stall.
// The fixture is written by a child process so that its full-size image does not count in
// this process's peak memory.

#include "uAdvertImage.h"
#include "uAdvertPicture.h"
#include "uAdvertSlideshow.h"
#include "uSetupClass.h"
#include "ufrmCommercial.h"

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
int WriteFixture(const QString &aFileName)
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
    return image.save(aFileName, "JPG", 90) ? 0 : 1;
}

double PeakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // kB on Linux
}

// The user-interface thread's view: gaps between 5 ms ticks, and when Image1 was last painted.
struct TProbe : QObject {
    TProbe()
    {
        Ticker.setTimerType(Qt::PreciseTimer);
        Ticker.setInterval(5);
        connect(&Ticker, &QTimer::timeout, this, [this] {
            const qint64 now = Clock.nsecsElapsed();
            MaxGapNs = std::max(MaxGapNs, now - LastTickNs);
            LastTickNs = now;
        });
        Clock.start();
        Ticker.start();
    }
    void Reset()
    {
        LastTickNs = Clock.nsecsElapsed();
        MaxGapNs = 0;
        PaintedNs = -1;
    }
    bool eventFilter(QObject *, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Paint && Armed)
            PaintedNs = Clock.nsecsElapsed();
        return false;
    }
    template <typename Condition> void WaitFor(Condition aCondition)
    {
        while (!aCondition())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }

    QElapsedTimer Clock;
    QTimer Ticker;
    qint64 LastTickNs = 0;
    qint64 MaxGapNs = 0;
    qint64 PaintedNs = -1;
    bool Armed = false;
};

struct TFigures {
    double WorstGapMs = 0;
    double WorstToScreenMs = 0;
    double SumToScreenMs = 0;
    int Stops = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--write-fixture") == 0)
        return WriteFixture(QString::fromLocal8Bit(argv[2]));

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
    TfrmCommercial frame;
    QStringList list;
    int current = 0;
    TArcheryTimerSetup setup;
    setup.SetEnableAdds(true);
    TAdvertSlideshow slideshow(frame, timeArea, list, current, setup);
    int shown = 0;
    slideshow.SetOnShown([&](const QString &) { ++shown; });

    TProbe probe;
    frame.Image1()->installEventFilter(&probe);
    const auto settled = [&] { return !slideshow.IsPreparing() && !slideshow.IsPrefetching(); };
    // The program's window has long been on the screen when a round ends: its first paint is not measured.
    probe.WaitFor([&] { return timeArea.windowHandle() && timeArea.windowHandle()->isExposed(); });
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);

    // One stop of the clock: one or two ShowNextAdvert calls, then wait until the picture is drawn.
    const auto stop = [&](TFigures &aFigures, int aCalls) {
        const int before = shown;
        probe.Reset();
        probe.Armed = true;
        const qint64 start = probe.Clock.nsecsElapsed();
        for (int call = 0; call < aCalls; ++call)
            slideshow.ShowNextAdvert();
        probe.WaitFor([&] { return shown > before && probe.PaintedNs >= 0; });
        const double toScreen = (probe.PaintedNs - start) / 1e6;
        probe.Armed = false;
        aFigures.WorstGapMs = std::max(aFigures.WorstGapMs, probe.MaxGapNs / 1e6);
        aFigures.WorstToScreenMs = std::max(aFigures.WorstToScreenMs, toScreen);
        aFigures.SumToScreenMs += toScreen;
        ++aFigures.Stops;
        slideshow.HideAdvert(); // the next start
    };
    const auto report = [](const char *aName, const TFigures &aFigures) {
        std::printf("%-44s longest stall %6.1f ms (goal <= 50)   on screen after %6.1f ms (mean %.1f)\n", aName,
                    aFigures.WorstGapMs, aFigures.WorstToScreenMs, aFigures.SumToScreenMs / aFigures.Stops);
    };

    // Right after the setup: nothing decoded ahead yet.
    TFigures cold;
    slideshow.LoadAdvertFolder(dir.path());
    stop(cold, 1);
    report("stop right after the folder load", cold);

    // Rounds of a tournament: between two stops the next pictures are prepared in the background.
    TFigures rounds;
    TFigures startButton;
    for (int round = 0; round < pictures; ++round) {
        probe.WaitFor(settled);
        stop(round % 2 == 0 ? rounds : startButton, round % 2 == 0 ? 1 : 2);
    }
    report("round that runs out (picture prepared)", rounds);
    report("round ended with the start button (two on)", startButton);
    probe.WaitFor(settled);
    std::printf("peak memory of the process: %.0f MB (goal < 200)\n", PeakMb());

    // For comparison, what a decode on the user-interface thread would stall for.
    QElapsedTimer plain;
    plain.start();
    const TAdvertPicture full = DecodeAdvertPicture(first, QSize());
    std::printf("reference: one full-size decode on the UI thread takes %.0f ms (%dx%d)\n", plain.nsecsElapsed() / 1e6,
                full.Image.width(), full.Image.height());
    return 0;
}
