// Load and save of settings files up to the largest size the program accepts (1 MiB), in the
// shapes that cost a naive INI reader the most: repeated and distinct sections, masses of keys
// or line ends, one huge value, UTF-16. The figures are those of a load followed by a save over
// the same file, as when the operator loads a file and saves it again.
//
//   bench_settings_file [--runs 5] [--shape N]
//
// Each shape runs in a child process of its own, so that every peak of memory is that shape's;
// the median and the worst of the runs are printed. Peak memory is the growth of the resident set over what the
// process held just before the load. Beside the wall-clock times, the processor time of load and
// save together: on a machine busy with other work it is the steadier figure.

#include "archeryerror.h"
#include "inifile.h"
#include "iniencoding.h"
#include "clocksettings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

// A little below the limit, so that the keys a save adds (a thousand wave names at most) keep
// the file within it.
constexpr qsizetype cFileSize = IniFile::maxFileSize - 16 * 1024;

struct Shape {
    const char *name;
    std::function<QByteArray()> make;
};

// head once, then unit (with %1 replaced by a running number when it holds one) until the
// file would grow beyond cFileSize.
QByteArray repeated(const QByteArray &head, const QByteArray &unit, qsizetype size = cFileSize)
{
    QByteArray bytes = head;
    bytes.reserve(size);
    const bool numbered = unit.contains("%1");
    for (qsizetype i = 0;; ++i) {
        QByteArray piece = unit;
        if (numbered)
            piece.replace("%1", QByteArray::number(i));
        if (bytes.size() + piece.size() > size)
            return bytes;
        bytes += piece;
    }
}

QByteArray utf16Le(const QByteArray &ascii)
{
    QByteArray bytes;
    encodeIniText(QString::fromLatin1(ascii), IniEncoding::Utf16Le, bytes);
    return bytes;
}

QByteArray savedDefaults()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("defaults.nclk"));
    ClockSettings().saveToFile(file);
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

const Shape cShapes[] = {
    {"a settings file saved from the defaults", savedDefaults},
    {"Count=1000, then [Waves] repeated ~70 000 times",
     [] { return repeated("[Waves]\r\nCount=1000\r\n", "[Waves]\r\nA=1\r\n"); }},
    {"~100 000 distinct sections", [] { return repeated(QByteArray(), "[S%1]\r\n"); }},
    {"~65 000 distinct sections of one key each", [] { return repeated(QByteArray(), "[S%1]\r\nk=v\r\n"); }},
    {"bare LF line ends", [] { return QByteArray(cFileSize, '\n'); }},
    {"bare CR line ends", [] { return QByteArray(cFileSize, '\r'); }},
    {"[Waves] with Count=1000 and ~100 000 distinct keys",
     [] { return repeated("[Waves]\r\nCount=1000\r\n", "K%1=\r\n"); }},
    {"[Waves] with Count=1000 and one key repeated",
     [] { return repeated("[Waves]\r\nCount=1000\r\n", "Wave1=x\r\n"); }},
    {"1000 wave names of 1 KB each",
     [] { return repeated("[Waves]\r\nCount=1000\r\n", "Wave%1=" + QByteArray(1000, 'n') + "\r\n"); }},
    {"one value of 1 MB", [] { return "[Tournament]\r\nName=" + QByteArray(cFileSize - 32, 'x') + "\r\n"; }},
    {"UTF-16 LE, [Waves] with Count=1000 and distinct keys",
     [] { return utf16Le(repeated("[Waves]\r\nCount=1000\r\n", "K%1=\r\n", cFileSize / 2 - 8 * 1024)); }},
    {"UTF-8, Count=1000 and [Waves] repeated",
     [] {
         return repeated("[Tournament]\r\nName=Z\xC3\xBCrich\r\n[Waves]\r\nCount=1000\r\n",
                         "[waves]\r\nA=\xC3\xBC\r\n");
     }},
};

qint64 statusKb(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray field = QByteArray(name) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Makes the peak of the resident set start again from the present one.
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Figures {
    double loadMs = 0;
    double saveMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
    qint64 bytes = 0;
    bool ok = true;
};

// One load and one save of a shape, in this (child) process.
Figures measure(const Shape &shape)
{
    Figures figures;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shape.nclk"));
    {
        const QByteArray bytes = shape.make();
        figures.bytes = bytes.size();
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
            figures.ok = false;
    }
    const qint64 before = statusKb("VmRSS");
    const bool peakReset = resetPeak();

    ClockSettings setup;
    const double cpuBefore = cpuMs();
    QElapsedTimer timer;
    timer.start();
    try {
        setup.loadFromFile(file);
        figures.loadMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        setup.saveToFile(file);
        figures.saveMs = timer.nsecsElapsed() / 1e6;
        figures.cpuMs = cpuMs() - cpuBefore;
    } catch (const ArcheryError &error) {
        std::fprintf(stderr, "%s: %s\n", shape.name, qPrintable(error.message()));
        figures.ok = false;
    }
    figures.peakMb = (peakReset ? statusKb("VmHWM") - before : statusKb("VmHWM")) / 1024.0;
    return figures;
}

Figures inChild(const Shape &shape)
{
    int pipeEnds[2];
    Figures figures;
    figures.ok = false;
    if (pipe(pipeEnds) != 0)
        return figures;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const Figures measured = measure(shape);
        const ssize_t written = write(pipeEnds[1], &measured, sizeof measured);
        _exit(written == sizeof measured ? 0 : 1);
    }
    close(pipeEnds[1]);
    if (child > 0 && read(pipeEnds[0], &figures, sizeof figures) != sizeof figures)
        figures.ok = false;
    close(pipeEnds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 5;
    int only = -1; // --shape N: that shape alone, in this process (for a profiler)
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--shape") == 0)
            only = std::atoi(argv[i + 1]);
    }
    if (only >= 0 && only < int(std::size(cShapes))) {
        for (int run = 0; run < runs; ++run) {
            const Figures figures = measure(cShapes[only]);
            std::printf("%s: load %.1f ms, save %.1f ms, cpu %.1f ms, peak %.1f MB\n", cShapes[only].name,
                        figures.loadMs, figures.saveMs, figures.cpuMs, figures.peakMb);
        }
        return 0;
    }
    std::printf("settings files up to %lld bytes, load then save over the same file, %d runs each\n",
                static_cast<long long>(IniFile::maxFileSize), runs);
    std::printf("goal: load and save each <= 100 ms, peak memory <= 50 MB\n");
    QFile loadAverage(QStringLiteral("/proc/loadavg"));
    if (loadAverage.open(QIODevice::ReadOnly))
        std::printf("load average of the machine: %s\n", loadAverage.readLine().trimmed().constData());
    std::printf("\n%-55s %8s %17s %17s %9s %8s\n", "", "", "load ms", "save ms", "cpu ms", "peak MB");
    std::printf("%-55s %8s %8s %8s %8s %8s %9s %8s\n", "shape", "bytes", "median", "worst", "median", "worst", "median",
                "worst");
    double worstMs = 0;
    double worstMb = 0;
    for (const Shape &shape : cShapes) {
        QList<Figures> runsOf;
        for (int run = 0; run < runs; ++run)
            runsOf.append(inChild(shape));
        const auto figure = [&](double Figures::*field, bool worst) {
            QList<double> values;
            for (const Figures &figures : runsOf)
                values.append(figures.*field);
            std::sort(values.begin(), values.end());
            return worst ? values.last() : values[values.size() / 2];
        };
        const bool ok = std::all_of(runsOf.begin(), runsOf.end(), [](const Figures &f) { return f.ok; });
        std::printf("%-55s %8lld %8.1f %8.1f %8.1f %8.1f %9.1f %8.1f%s\n", shape.name,
                    static_cast<long long>(runsOf.first().bytes), figure(&Figures::loadMs, false),
                    figure(&Figures::loadMs, true), figure(&Figures::saveMs, false), figure(&Figures::saveMs, true),
                    figure(&Figures::cpuMs, false), figure(&Figures::peakMb, true), ok ? "" : "  (failed)");
        worstMs = std::max({worstMs, figure(&Figures::loadMs, true), figure(&Figures::saveMs, true)});
        worstMb = std::max(worstMb, figure(&Figures::peakMb, true));
    }
    std::printf("\nslowest load or save: %.1f ms; largest peak: %.1f MB\n", worstMs, worstMb);
    return 0;
}
