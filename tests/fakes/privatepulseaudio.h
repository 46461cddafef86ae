#pragma once
// A PulseAudio server of the test's own: PulseAudio itself, or PipeWire with its PulseAudio
// server (pipewire-pulse) and WirePlumber as Debian's desktop runs them; a private runtime
// folder, one null sink "signals" as the default output, and a recording of that sink's
// monitor. Lets a test or benchmark hear what the program really played, on a machine without
// a sound card (also as root in CI), on both servers people have.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <signal.h>

class PrivatePulseAudio {
public:
    static constexpr int recordRate = 48000;
    enum class Kind { PulseAudio, PipeWire };

    PrivatePulseAudio() { m_clock.start(); }
    ~PrivatePulseAudio()
    {
        stopRecorder();
        stopServer();
        stop(m_bus);
    }

    static QString name(Kind kind)
    {
        return kind == Kind::PipeWire ? QStringLiteral("PipeWire") : QStringLiteral("PulseAudio");
    }
    Kind kind() const { return m_kind; }

    // As a desktop has it: the output suspends once nothing has played on it for a few
    // seconds (PulseAudio's module-suspend-on-idle; WirePlumber does so by itself). Before start().
    void setSuspendOnIdle(bool suspend) { m_suspendOnIdle = suspend; }

    // Starts the server and points this process's sound at it; false with error set when it
    // cannot start at all.
    bool start(QString &error, Kind kind = Kind::PulseAudio)
    {
        m_kind = kind;
        const QStringList needed =
            kind == Kind::PipeWire
                ? QStringList{QStringLiteral("pipewire"), QStringLiteral("wireplumber"), QStringLiteral("dbus-daemon"),
                              QStringLiteral("pactl"), QStringLiteral("parec")}
                : QStringList{QStringLiteral("pulseaudio"), QStringLiteral("parec")};
        for (const QString &program : needed) {
            if (QStandardPaths::findExecutable(program).isEmpty()) {
                error = program + (kind == Kind::PipeWire
                                       ? QStringLiteral(" is not installed (apt-get install pipewire pipewire-pulse "
                                                        "wireplumber dbus-daemon pulseaudio-utils)")
                                       : QStringLiteral(" is not installed (apt-get install pulseaudio "
                                                        "pulseaudio-utils)"));
                return false;
            }
        }
        if (!m_dir.isValid()) {
            error = QStringLiteral("no temporary folder");
            return false;
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"HOME", "XDG_RUNTIME_DIR", "PULSE_RUNTIME_PATH", "PIPEWIRE_RUNTIME_DIR",
                                   "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
            env.insert(QLatin1String(folder), m_dir.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        env.remove(QStringLiteral("PIPEWIRE_REMOTE"));
        if (kind == Kind::PipeWire) {
            m_socket = m_dir.filePath(QStringLiteral("native")); // in PULSE_RUNTIME_PATH
            // WirePlumber will not run without a session bus: one of the test's own.
            const QString bus = m_dir.filePath(QStringLiteral("bus"));
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + bus);
            m_env = env;
            launch(m_bus, QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                    QStringLiteral("--address=unix:path=") + bus});
            if (!waitForFile(bus, m_bus)) {
                error = QStringLiteral("dbus-daemon did not start: ") + QString::fromLocal8Bit(m_bus.readAll());
                return false;
            }
        } else {
            m_socket = m_dir.filePath(QStringLiteral("native"));
            m_env = env;
        }
        m_clientEnv = env;
        m_clientEnv.insert(QStringLiteral("PULSE_SERVER"), serverAddress());
        if (!startServer(error))
            return false;
        qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
        return true;
    }

    // Stops the server under whoever plays, as a desktop's restart or a crash does, and starts
    // it again, with its null sink; the recording starts afresh. False with error set when it
    // does not come back.
    bool restart(QString &error)
    {
        stopRecorder();
        stopServer();
        if (!startServer(error))
            return false;
        return startRecording(m_recordLatencyMs);
    }

    // Stops the PulseAudio server's process where it stands, or lets it go on: a server that
    // hangs with its connections open.
    bool setHung(bool hung)
    {
        const qint64 pid = m_server.processId();
        return pid > 0 && ::kill(pid_t(pid), hung ? SIGSTOP : SIGCONT) == 0;
    }
    // What the server processes said so far, for a failing test's report.
    QByteArray serverLog()
    {
        QByteArray log;
        for (QProcess *process : {&m_pipewire, &m_session, &m_server})
            log += process->readAll();
        return log;
    }

    QString serverAddress() const { return QStringLiteral("unix:") + m_socket; }

    // Processor time the sound server's processes have used, every thread (with PipeWire: the
    // daemon, WirePlumber and pipewire-pulse), in seconds.
    double serverCpuSeconds() const
    {
        double total = 0;
        for (const QProcess *process : {&m_pipewire, &m_session, &m_server}) {
            const qint64 pid = process->processId();
            if (pid <= 0)
                continue;
            const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
            for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile schedstat(tasks.filePath(tid + QStringLiteral("/schedstat")));
                if (schedstat.open(QIODevice::ReadOnly))
                    total += schedstat.readAll().split(' ').value(0).toDouble() / 1e9;
            }
        }
        return total;
    }
    QProcessEnvironment clientEnvironment() const { return m_clientEnv; }

    // Records the sink's monitor: mono 16-bit at recordRate. The recorder's latency is the
    // sink's too when it is the shortest asked for: 10 ms by default, which the timeline wants.
    // A recorder asking for more leaves the sink at its players' latency, as a sound card's
    // buffer holds what is played (PulseAudio's, up to the latency its streams ask for); the
    // monitor then loses what the sink takes back of a longer stretch than it keeps.
    bool startRecording(int latencyMs = 10)
    {
        stopRecorder();
        m_recordLatencyMs = latencyMs;
        m_recording.clear();
        m_arrivals.clear();
        m_haveStart = false;
        m_recorder = std::make_unique<QProcess>();
        m_recorder->setProcessEnvironment(m_clientEnv);
        QObject::connect(m_recorder.get(), &QProcess::readyReadStandardOutput, [this] { take(); });
        m_recorder->start(QStringLiteral("parec"),
                          {QStringLiteral("-d"), QStringLiteral("signals.monitor"), QStringLiteral("--raw"),
                           QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(recordRate),
                           QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=%1").arg(latencyMs)});
        return m_recorder->waitForStarted(5000);
    }

    // Everything recorded so far (reads what is waiting).
    const QByteArray &recording()
    {
        if (m_recorder)
            take();
        return m_recording;
    }
    qint64 recordedFrames() { return recording().size() / 2; }
    // When the recording's frame 0 was heard, on the monotonic clock (ns): the earliest
    // arrival of any chunk minus the length of what came before it.
    qint64 recordingStartNs() const { return m_startNs; }
    // When frame was heard, on the monotonic clock (ns): reckoned as recordingStartNs() is, from
    // the chunks that came in the few seconds from that frame on only. The null sink's clock
    // runs off the monotonic one by as much as 0.1 ms a second when its streams' chunks do not
    // fall on whole microseconds (music resampled from 44.1 kHz), and the monitor drops what the
    // sink takes back beyond what it keeps: reckoned from the first chunk, a frame a quarter of
    // an hour on was placed a tenth of a second early.
    qint64 frameNs(qint64 frame) const
    {
        constexpr qint64 windowFrames = 5 * recordRate;
        auto at = std::lower_bound(m_arrivals.begin(), m_arrivals.end(), frame,
                                   [](const Arrival &arrival, qint64 f) { return arrival.frames < f; });
        qint64 best = 0;
        bool found = false;
        for (; at != m_arrivals.end() && at->frames <= frame + windowFrames; ++at) {
            if (!found || at->startNs < best)
                best = at->startNs;
            found = true;
        }
        return (found ? best : m_startNs) + frame * 1'000'000'000LL / recordRate;
    }
    // frameNs() for a time into the recording, in ms (as toneSegments() gives them).
    qint64 heardAtNs(double recordingMs) const { return frameNs(qint64(recordingMs * recordRate / 1000)); }
    qint64 nowNs() const { return m_clock.nsecsElapsed(); }

private:
    static void stop(QProcess &process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    void stopRecorder()
    {
        if (m_recorder) {
            m_recorder->disconnect();
            stop(*m_recorder);
        }
    }
    void stopServer()
    {
        setHung(false);
        for (QProcess *process : {&m_server, &m_session, &m_pipewire})
            stop(*process);
    }
    void launch(QProcess &process, const QString &program, const QStringList &arguments)
    {
        process.setProcessEnvironment(m_env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
    }
    static bool waitForFile(const QString &path, QProcess &process)
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(path) && process.state() != QProcess::NotRunning && waited.elapsed() < 10'000)
            process.waitForReadyRead(50);
        return QFile::exists(path);
    }
    // Runs pactl against the server; its output followed by a space, or empty when it failed.
    QByteArray pactl(const QStringList &arguments)
    {
        QProcess process;
        process.setProcessEnvironment(m_clientEnv);
        process.start(QStringLiteral("pactl"), arguments);
        if (!process.waitForFinished(10'000) || process.exitCode() != 0)
            return {};
        return process.readAllStandardOutput().trimmed() + ' ';
    }

    bool startServer(QString &error)
    {
        QFile::remove(m_socket);
        if (m_kind == Kind::PulseAudio) {
            // -n: no default configuration (no hardware, no other modules); never exits when idle.
            QStringList arguments{QStringLiteral("-n"),
                                  QStringLiteral("--daemonize=no"),
                                  QStringLiteral("--exit-idle-time=-1"),
                                  QStringLiteral("--use-pid-file=no"),
                                  QStringLiteral("--disable-shm=yes"),
                                  QStringLiteral("--log-target=stderr"),
                                  QStringLiteral("-L"),
                                  QStringLiteral("module-null-sink sink_name=signals rate=48000 channels=2"),
                                  QStringLiteral("-L"),
                                  QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + m_socket};
            if (m_suspendOnIdle)
                arguments << QStringLiteral("-L") << QStringLiteral("module-suspend-on-idle");
            launch(m_server, QStringLiteral("pulseaudio"), arguments);
            if (!waitForFile(m_socket, m_server)) {
                error = QStringLiteral("pulseaudio did not start: ") + QString::fromLocal8Bit(m_server.readAll());
                return false;
            }
            return true;
        }
        // PipeWire as Debian's desktop starts it: the daemon, its session manager, its
        // PulseAudio server; the null sink comes from the PulseAudio side, as pactl makes one.
        const QString core = m_dir.filePath(QStringLiteral("pipewire-0"));
        QFile::remove(core);
        launch(m_pipewire, QStringLiteral("pipewire"), {});
        if (!waitForFile(core, m_pipewire)) {
            error = QStringLiteral("pipewire did not start: ") + QString::fromLocal8Bit(m_pipewire.readAll());
            return false;
        }
        launch(m_session, QStringLiteral("wireplumber"), {});
        launch(m_server, QStringLiteral("pipewire"), {QStringLiteral("-c"), QStringLiteral("pipewire-pulse.conf")});
        if (!waitForFile(m_socket, m_server)) {
            error = QStringLiteral("pipewire-pulse did not start: ") + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        if (pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                   QStringLiteral("sink_name=signals"), QStringLiteral("rate=48000"), QStringLiteral("channels=2")})
                .isEmpty()) {
            error = QStringLiteral("pipewire-pulse made no null sink");
            return false;
        }
        // The default output is WirePlumber's to choose: asked for, then waited for.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10'000) {
            pactl({QStringLiteral("set-default-sink"), QStringLiteral("signals")});
            if (pactl({QStringLiteral("get-default-sink")}).trimmed() == "signals")
                return true;
            if (m_session.state() == QProcess::NotRunning)
                break;
            QThread::msleep(50);
        }
        error = QStringLiteral("WirePlumber did not make the null sink the default: ") +
                QString::fromLocal8Bit(m_session.readAll());
        return false;
    }

    void take()
    {
        const QByteArray chunk = m_recorder->readAllStandardOutput();
        if (chunk.isEmpty())
            return;
        m_recording += chunk;
        const qint64 arrivedNs = m_clock.nsecsElapsed();
        const qint64 startNs = arrivedNs - (m_recording.size() / 2) * 1'000'000'000LL / recordRate;
        m_arrivals.push_back({m_recording.size() / 2, startNs});
        if (!m_haveStart || startNs < m_startNs)
            m_startNs = startNs;
        m_haveStart = true;
    }

    QTemporaryDir m_dir;
    Kind m_kind = Kind::PulseAudio;
    QString m_socket;
    QProcess m_bus;
    QProcess m_pipewire;
    QProcess m_session;
    QProcess m_server; // the PulseAudio server: pulseaudio or pipewire-pulse
    std::unique_ptr<QProcess> m_recorder;
    QProcessEnvironment m_env;
    QProcessEnvironment m_clientEnv;
    QByteArray m_recording;
    QElapsedTimer m_clock;
    qint64 m_startNs = 0;
    bool m_haveStart = false;
    struct Arrival {
        qint64 frames;  // recorded in all once the chunk was in
        qint64 startNs; // its arrival less the length of all recorded
    };
    std::vector<Arrival> m_arrivals;
    int m_recordLatencyMs = 10;
    bool m_suspendOnIdle = false;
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
