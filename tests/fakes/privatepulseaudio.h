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

class PrivatePulseAudio {
public:
    static constexpr int recordRate = 48000;

    ~PrivatePulseAudio()
    {
        for (QProcess *process : {&m_recorder, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // Starts the server and points this process's sound at it; false with error set when it
    // cannot start at all.
    bool start(QString &error)
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
            error = QStringLiteral("pulseaudio and parec are not installed (apt-get install pulseaudio "
                                    "pulseaudio-utils)");
            return false;
        }
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        // -n: no default configuration (no hardware, no other modules); never exits when idle.
        m_server.start(pulseaudio,
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
                       QStringLiteral("--log-target=stderr"), QStringLiteral("-L"),
                       QStringLiteral("module-null-sink sink_name=signals rate=48000 channels=2"), QStringLiteral("-L"),
                       QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + m_socket});
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(m_socket) && m_server.state() != QProcess::NotRunning && waited.elapsed() < 10'000)
            m_server.waitForReadyRead(50);
        if (!QFile::exists(m_socket)) {
            error = QStringLiteral("pulseaudio did not start: ") + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        m_clientEnv = env;
        m_clientEnv.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
        qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
        return true;
    }

    QString serverAddress() const { return QStringLiteral("unix:") + m_socket; }
    QProcessEnvironment clientEnvironment() const { return m_clientEnv; }

    // Records the sink's monitor: mono 16-bit at recordRate, with little delay.
    bool startRecording()
    {
        m_recorder.setProcessEnvironment(m_clientEnv);
        QObject::connect(&m_recorder, &QProcess::readyReadStandardOutput, [this] { take(); });
        m_recorder.start(QStringLiteral("parec"),
                        {QStringLiteral("-d"), QStringLiteral("signals.monitor"), QStringLiteral("--raw"),
                         QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(recordRate),
                         QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        m_clock.start();
        return m_recorder.waitForStarted(5000);
    }

    // Everything recorded so far (reads what is waiting).
    const QByteArray &recording()
    {
        take();
        return m_recording;
    }
    qint64 recordedFrames() { return recording().size() / 2; }
    // When the recording's frame 0 was heard, on the monotonic clock (ns): the earliest
    // arrival of any chunk minus the length of what came before it.
    qint64 recordingStartNs() const { return m_startNs; }
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }

private:
    void take()
    {
        const QByteArray chunk = m_recorder.readAllStandardOutput();
        if (chunk.isEmpty())
            return;
        m_recording += chunk;
        const qint64 arrivedNs = m_clock.nsecsElapsed();
        const qint64 startNs = arrivedNs - (m_recording.size() / 2) * 1'000'000'000LL / recordRate;
        if (!m_haveStart || startNs < m_startNs)
            m_startNs = startNs;
        m_haveStart = true;
    }

    QTemporaryDir m_dir;
    QString m_socket;
    QProcess m_server;
    QProcess m_recorder;
    QProcessEnvironment m_clientEnv;
    QByteArray m_recording;
    QElapsedTimer m_clock;
    qint64 m_startNs = 0;
    bool m_haveStart = false;
};

// A stretch of a recording where the signal tone sounds.
struct ToneSegment {
    double startMs = 0;
    double lengthMs = 0;
};

// The tone segments of a mono 16-bit recording: 5 ms blocks whose 1 kHz component is loud,
// joined across gaps shorter than 20 ms.
inline QList<ToneSegment> toneSegments(const QByteArray &pcm, int rate, qsizetype fromFrame = 0, qsizetype toFrame = -1)
{
    const qsizetype frames = pcm.size() / 2;
    const qsizetype end = toFrame < 0 ? frames : qMin(toFrame, frames);
    const int block = rate / 200;
    const double blockMs = 5.0;
    const double coefficient = 2 * std::cos(2 * M_PI * 1000.0 / rate);
    QList<ToneSegment> segments;
    double gapMs = 1e9;
    for (qsizetype at = qMax<qsizetype>(0, fromFrame); at + block <= end; at += block) {
        double s1 = 0, s2 = 0;
        for (int i = 0; i < block; ++i) {
            const double x = qFromLittleEndian<qint16>(pcm.constData() + 2 * (at + i)) / 32768.0;
            const double s0 = x + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double amplitude = 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coefficient * s1 * s2)) / block;
        const double atMs = double(at) * 1000.0 / rate;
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
