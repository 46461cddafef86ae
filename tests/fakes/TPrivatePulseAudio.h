#pragma once
// A PulseAudio server of the test's own: private runtime folder, one null sink "signals" as
// the default output, and a recording of that sink's monitor. Lets a test or benchmark hear
// what the program really played, on a machine without a sound card (also as root in CI).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

class TPrivatePulseAudio {
public:
    static constexpr int RecordRate = 48000;

    ~TPrivatePulseAudio()
    {
        for (QProcess *process : {&fRecorder, &fServer}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Starts the server and points this process's sound at it; false with aError set when it
    // cannot start at all.
    bool start(QString &aError)
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
            aError = QStringLiteral("pulseaudio and parec are not installed (apt-get install pulseaudio "
                                    "pulseaudio-utils)");
            return false;
        }
        if (!fDir.isValid()) {
            aError = QStringLiteral("no temporary folder");
            return false;
        }
        fSocket = fDir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), fDir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), fDir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), fDir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        fServer.setProcessEnvironment(env);
        fServer.setProcessChannelMode(QProcess::MergedChannels);
        // -n: no default configuration (no hardware, no other modules); never exits when idle.
        fServer.start(pulseaudio,
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                       QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                       QStringLiteral("module-null-sink sink_name=signals rate=48000 channels=2"), QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + fSocket});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(fSocket) && fServer.state() != QProcess::NotRunning && waited.elapsed() < 10'000)
            fServer.waitForReadyRead(50);
        if (!QFile::exists(fSocket)) {
            aError = QStringLiteral("pulseaudio did not start: ") + QString::fromLocal8Bit(fServer.readAll());
            return false;
        }
        fClientEnv = env;
        fClientEnv.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
        qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
        return true;
    }

    QString serverAddress() const { return QStringLiteral("unix:") + fSocket; }
    QProcessEnvironment clientEnvironment() const { return fClientEnv; }

    // Records the sink's monitor: mono 16-bit at RecordRate, with little delay.
    bool startRecording()
    {
        fRecorder.setProcessEnvironment(fClientEnv);
        QObject::connect(&fRecorder, &QProcess::readyReadStandardOutput, [this] { take(); });
        fRecorder.start(QStringLiteral("parec"),
                        {QStringLiteral("-d"), QStringLiteral("signals.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(RecordRate),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        fClock.start();
        return fRecorder.waitForStarted(5000);
    }

    // Everything recorded so far (reads what is waiting).
    const QByteArray &recording()
    {
        take();
        return fRecording;
    }
    qint64 recordedFrames() { return recording().size() / 2; }
    // When the recording's frame 0 was heard, on the monotonic clock (ns): the earliest
    // arrival of any chunk minus the length of what came before it.
    qint64 recordingStartNs() const { return fStartNs; }
    qint64 nowNs() const { return fClock.nsecsElapsed(); }

private:
    void take()
    {
        const QByteArray chunk = fRecorder.readAllStandardOutput();
        if (chunk.isEmpty())
            return;
        fRecording += chunk;
        const qint64 arrivedNs = fClock.nsecsElapsed();
        const qint64 startNs = arrivedNs - (fRecording.size() / 2) * 1'000'000'000LL / RecordRate;
        if (!fHaveStart || startNs < fStartNs)
            fStartNs = startNs;
        fHaveStart = true;
    }

    QTemporaryDir fDir;
    QString fSocket;
    QProcess fServer;
    QProcess fRecorder;
    QProcessEnvironment fClientEnv;
    QByteArray fRecording;
    QElapsedTimer fClock;
    qint64 fStartNs = 0;
    bool fHaveStart = false;
};

// A stretch of a recording where the signal tone sounds.
struct TToneSegment {
    double startMs = 0;
    double lengthMs = 0;
};

// The tone segments of a mono 16-bit recording: 5 ms blocks whose 1 kHz component is loud,
// joined across gaps shorter than 20 ms.
inline QList<TToneSegment> ToneSegments(const QByteArray &aPcm, int aRate, qsizetype aFromFrame = 0,
                                        qsizetype aToFrame = -1)
{
    const qsizetype frames = aPcm.size() / 2;
    const qsizetype end = aToFrame < 0 ? frames : qMin(aToFrame, frames);
    const int block = aRate / 200;
    const double blockMs = 5.0;
    const double coefficient = 2 * std::cos(2 * M_PI * 1000.0 / aRate);
    QList<TToneSegment> segments;
    double gapMs = 1e9;
    for (qsizetype at = qMax<qsizetype>(0, aFromFrame); at + block <= end; at += block) {
        double s1 = 0, s2 = 0;
        for (int i = 0; i < block; ++i) {
            const double x = qFromLittleEndian<qint16>(aPcm.constData() + 2 * (at + i)) / 32768.0;
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double amplitude = 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / block;
        const double atMs = double(at) * 1000.0 / aRate;
        if (amplitude > 0.05) {
            if (gapMs < 20 && !segments.isEmpty())
                segments.last().lengthMs = atMs + blockMs - segments.last().startMs;
            else
                segments.append({atMs, blockMs});
            gapMs = 0;
        } else {
            gapMs += blockMs;
        }
    }
    return segments;
}
