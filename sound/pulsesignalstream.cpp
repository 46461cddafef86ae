// The production output of the signals where a PulseAudio server answers (PipeWire's too):
// one playback stream with a long queue, kept topped up with what the mixer renders, silence
// mostly. A long queue never starves when the machine stands still for a while, and it asks
// for data seldom; when a signal comes, it is not queued behind all that: the mix is rendered
// again from just ahead of where the stream is heard and written over the queued silence, and
// the server takes back what it had mixed of the silence already, from a sound card's buffer
// too. The stream stays open and playing between signals: an output left to suspend would
// have a sound card wake up under the first beep, which real cards can cut.
#include "signalmixer.h"
#include "signalstream.h"

#include <QMetaObject>
#include <QObject>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

class PulseSignalStream final : public SignalStream {
public:
    PulseSignalStream(SignalMixer &mixer, const SignalStreamFormat &format, std::function<void()> lost)
        : m_mixer(mixer), m_format(format), m_lost(std::move(lost)),
          m_frameBytes(qint64(sizeof(qint16)) * mixer.channels())
    {
    }

    ~PulseSignalStream() override { close(); }

    QString description() const override { return m_description; }

    // Connects to the server and opens the stream on sink device (empty, or a sink that is
    // not there: the server's default), waiting a few seconds at most; false when it cannot.
    bool open(const QByteArray &device)
    {
        m_loop = pa_threaded_mainloop_new();
        if (!m_loop)
            return false;
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
        pa_proplist *properties = pa_proplist_new();
        pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, "Nockline");
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, "nockline");
        m_context = pa_context_new_with_proplist(api, "Nockline", properties);
        pa_proplist_free(properties);
        if (!m_context)
            return false;
        pa_context_set_state_callback(m_context, &PulseSignalStream::contextChanged, this);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return false;
        if (pa_threaded_mainloop_start(m_loop) < 0)
            return false;
        pa_threaded_mainloop_lock(m_loop);
        // Bounded: an open never hangs the audio thread on a server that does not answer.
        const timeval when = deadlineFromNow(3000);
        pa_time_event *deadline = api->time_new(api, &when, &PulseSignalStream::timedOut, this);
        bool opened = waitForContext() && (openStream(device) || (!device.isEmpty() && openStream({})));
        if (opened)
            opened = readDescription() && readServer();
        api->time_free(deadline);
        if (opened) {
            m_doorbell = api->io_new(api, m_mixer.doorbell(), PA_IO_EVENT_INPUT, &PulseSignalStream::rung, this);
            const timeval stallAt = deadlineFromNow(stallMs());
            m_stall = api->time_new(api, &stallAt, &PulseSignalStream::stalled, this);
            m_open = true;
        }
        pa_threaded_mainloop_unlock(m_loop);
        return opened;
    }

private:
    void close()
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_lock(m_loop);
        m_closing = true;
        pa_mainloop_api *api = pa_threaded_mainloop_get_api(m_loop);
        if (m_doorbell)
            api->io_free(m_doorbell);
        if (m_stall)
            api->time_free(m_stall);
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_set_moved_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        pa_threaded_mainloop_unlock(m_loop);
        pa_threaded_mainloop_stop(m_loop);
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }

    static timeval deadlineFromNow(int ms)
    {
        timeval when{};
        pa_gettimeofday(&when);
        pa_timeval_add(&when, pa_usec_t(ms) * PA_USEC_PER_MSEC);
        return when;
    }

    bool waitForContext()
    {
        for (;;) {
            const pa_context_state_t state = pa_context_get_state(m_context);
            if (state == PA_CONTEXT_READY)
                return true;
            if (!PA_CONTEXT_IS_GOOD(state) || m_timedOut)
                return false;
            pa_threaded_mainloop_wait(m_loop);
        }
    }

    bool openStream(const QByteArray &device)
    {
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_set_moved_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
        pa_sample_spec sampleFormat{};
        sampleFormat.format = PA_SAMPLE_S16NE;
        sampleFormat.rate = uint32_t(m_format.sampleRate);
        sampleFormat.channels = uint8_t(m_mixer.channels());
        m_stream = pa_stream_new(m_context, "Signals", &sampleFormat, nullptr);
        if (!m_stream)
            return false;
        // The whole queue is asked for at once and then whenever half of it has been played:
        // without latency adjustment the server gives its output the queue less twice the
        // request (the latency asked for), so a long queue still sounds promptly.
        const qint64 queueFrames = framesFor(m_format.queueMs);
        const qint64 latencyFrames = framesFor(std::clamp(m_format.serverLatencyMs, 1, m_format.queueMs / 2));
        pa_buffer_attr attributes{};
        attributes.maxlength = uint32_t(-1);
        attributes.tlength = uint32_t(queueFrames * m_frameBytes);
        attributes.minreq = uint32_t((queueFrames - latencyFrames) / 2 * m_frameBytes);
        attributes.prebuf = uint32_t(-1);
        attributes.fragsize = uint32_t(-1);
        pa_stream_set_state_callback(m_stream, &PulseSignalStream::streamChanged, this);
        pa_stream_set_write_callback(m_stream, &PulseSignalStream::writable, this);
        pa_stream_set_moved_callback(m_stream, &PulseSignalStream::moved, this);
        m_written = 0;
        m_requestedAtUs = 0;
        m_base = m_mixer.frontier();
        // No timing updates kept up in the background: where the server reads is asked for when
        // a signal comes (startSignals), and the thread sleeps between the server's requests.
        const auto flags = pa_stream_flags_t(PA_STREAM_NOFLAGS);
        if (pa_stream_connect_playback(m_stream, device.isEmpty() ? nullptr : device.constData(), &attributes, flags,
                                       nullptr, nullptr) < 0)
            return false;
        for (;;) {
            const pa_stream_state_t state = pa_stream_get_state(m_stream);
            if (state == PA_STREAM_READY)
                return true;
            if (!PA_STREAM_IS_GOOD(state) || m_timedOut)
                return false;
            pa_threaded_mainloop_wait(m_loop);
        }
    }

    // Waits for an operation of the opening to end (or the opening's deadline), and lets it go.
    void waitFor(pa_operation *operation)
    {
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING && !m_timedOut)
            pa_threaded_mainloop_wait(m_loop);
        pa_operation_unref(operation);
    }

    bool readDescription()
    {
        m_description = QString::fromUtf8(pa_stream_get_device_name(m_stream));
        pa_operation *operation = pa_context_get_sink_info_by_index(
            m_context, pa_stream_get_device_index(m_stream),
            [](pa_context *, const pa_sink_info *info, int end, void *userData) {
                auto *self = static_cast<PulseSignalStream *>(userData);
                if (!end && info) {
                    if (info->description)
                        self->m_description = QString::fromUtf8(info->description);
                    self->m_sinkFollowsLatency = followsLatency(*info);
                }
                pa_threaded_mainloop_signal(self->m_loop, 0);
            },
            this);
        if (!operation)
            return true; // the sink's name serves
        waitFor(operation);
        return true;
    }

    // Whether the server takes back what its output holds unplayed: PulseAudio does,
    // PipeWire's PulseAudio server ("PulseAudio (on PipeWire 0.3.65)") does not.
    bool readServer()
    {
        pa_operation *operation = pa_context_get_server_info(
            m_context,
            [](pa_context *, const pa_server_info *info, void *userData) {
                auto *self = static_cast<PulseSignalStream *>(userData);
                if (info && info->server_name)
                    self->m_serverRewinds = !QByteArray(info->server_name).contains("PipeWire");
                pa_threaded_mainloop_signal(self->m_loop, 0);
            },
            this);
        if (!operation)
            return true; // taken for one that does not
        waitFor(operation);
        return true;
    }

    qint64 framesFor(int ms) const { return qint64(ms) * m_format.sampleRate / 1000; }

    // A server that stops reading a stream without a word (hung, or its graph stalled) leaves
    // it as silent as one it ended: once the whole queue could have played out and a second
    // more has passed without a request for data, the stream is given up like a lost one.
    int stallMs() const { return m_format.queueMs + 1000; }

    // Writes frames [from, to) of the stream: where they lie in the server's queue, so
    // that a stretch written before is overwritten.
    void write(qint64 from, qint64 to)
    {
        constexpr qint64 chunkFrames = 8192;
        for (qint64 at = from; at < to; at += chunkFrames) {
            const qint64 frames = std::min(chunkFrames, to - at);
            m_buffer.resize(std::size_t(frames * m_mixer.channels()));
            m_mixer.render(m_buffer.data(), m_base + at, frames);
            const pa_seek_mode_t seek = at == m_written ? PA_SEEK_RELATIVE : PA_SEEK_ABSOLUTE;
            const int64_t offset = seek == PA_SEEK_RELATIVE ? 0 : at * m_frameBytes;
            if (pa_stream_write(m_stream, m_buffer.data(), std::size_t(frames * m_frameBytes), nullptr, offset, seek) <
                0)
                return;
            m_written = std::max(m_written, at + frames);
        }
    }

    // Where the stream is heard now, in frames, its report moved on by the time since: where
    // the server reads, less what its output holds still unplayed. A sound card's buffer holds
    // up to the latency asked for (a second), and a signal written behind it would be heard
    // that much late; PulseAudio takes back what the card has not played yet. PipeWire takes
    // nothing back and holds little, and an output of fixed latency (Bluetooth) holds its own
    // latency whatever is asked and may take nothing back: there the signal goes in where the
    // server reads, late by that latency rather than cut by it.
    std::optional<qint64> readFrame() const
    {
        const pa_timing_info *timing = pa_stream_get_timing_info(m_stream);
        if (!timing || timing->read_index_corrupt)
            return std::nullopt;
        qint64 read = timing->read_index / m_frameBytes;
        if (m_serverRewinds && m_sinkFollowsLatency)
            read -= qint64(timing->sink_usec) * m_format.sampleRate / qint64(PA_USEC_PER_SEC);
        if (timing->playing)
            read += qint64(pa_timeval_age(&timing->timestamp)) * m_format.sampleRate / qint64(PA_USEC_PER_SEC);
        return read;
    }

    // Where the server reads, reckoned from its last request for data when it cannot say: it
    // asks for what tops its queue up, so right after that request it had the whole queue
    // still to read, and it has read on in real time since.
    qint64 estimatedReadFrame() const
    {
        if (m_requestedAtUs == 0)
            return m_written;
        const qint64 since = qint64(pa_rtclock_now() - m_requestedAtUs) * m_format.sampleRate / qint64(PA_USEC_PER_SEC);
        const qint64 estimate = m_writtenAtRequest - framesFor(m_format.queueMs) + since;
        return std::clamp<qint64>(estimate, 0, m_written);
    }

    // A signal was asked for. Where the server reads is asked first: reckoned on from an older
    // report it drifts by as much as the server fell behind (a busy machine), and the signal
    // would come late by that.
    void startSignals()
    {
        if (!m_mixer.hasRequests() || m_timingAsked)
            return;
        pa_operation *operation = pa_stream_update_timing_info(
            m_stream,
            [](pa_stream *, int success, void *userData) {
                auto *self = static_cast<PulseSignalStream *>(userData);
                self->m_timingAsked = false;
                self->startSignalsAt(success ? self->readFrame() : std::nullopt);
            },
            this);
        if (!operation) {
            startSignalsAt(readFrame());
            return;
        }
        m_timingAsked = true;
        pa_operation_unref(operation);
    }

    // The signals asked for start a little ahead of where the server reads (or, the server not
    // saying, where it should have read by now: behind everything queued, they would come a
    // whole queue late), and the queue from there on is written again with them in.
    void startSignalsAt(std::optional<qint64> read)
    {
        if (m_closing)
            return;
        const qint64 from = read ? *read : estimatedReadFrame();
        const qint64 start = std::clamp<qint64>(from + framesFor(m_format.marginMs), 0, m_written);
        if (!m_mixer.startRequests(m_base + start))
            return;
        write(start, m_written);
    }

    void lose()
    {
        if (m_closing || !m_open || m_lostSaid.exchange(true))
            return;
        // Said on the thread that opened the stream, as the seam promises.
        QMetaObject::invokeMethod(
            &m_notifier, [lost = m_lost] { lost(); }, Qt::QueuedConnection);
    }

    static void contextChanged(pa_context *context, void *userData)
    {
        auto *self = static_cast<PulseSignalStream *>(userData);
        if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
            self->lose();
        pa_threaded_mainloop_signal(self->m_loop, 0);
    }

    static void streamChanged(pa_stream *stream, void *userData)
    {
        auto *self = static_cast<PulseSignalStream *>(userData);
        if (!PA_STREAM_IS_GOOD(pa_stream_get_state(stream)))
            self->lose();
        pa_threaded_mainloop_signal(self->m_loop, 0);
    }

    static void writable(pa_stream *, size_t bytes, void *userData)
    {
        auto *self = static_cast<PulseSignalStream *>(userData);
        if (self->m_stall) {
            const timeval stallAt = deadlineFromNow(self->stallMs());
            pa_threaded_mainloop_get_api(self->m_loop)->time_restart(self->m_stall, &stallAt);
        }
        // A signal asked for meanwhile goes in first, then the queue is topped up behind it.
        self->startSignals();
        const qint64 frames = qint64(bytes) / self->m_frameBytes;
        self->write(self->m_written, self->m_written + frames);
        self->m_requestedAtUs = pa_rtclock_now();
        self->m_writtenAtRequest = self->m_written;
    }

    // Whether the output's buffer grows with the latency asked for (a card under timer-based
    // scheduling, the null sink), or holds a latency of its own (Bluetooth).
    static bool followsLatency(const pa_sink_info &info) { return (info.flags & PA_SINK_DYNAMIC_LATENCY) != 0; }

    // Moved to another output (a headset plugged in): whether that one's buffer follows the
    // latency asked for is asked again.
    static void moved(pa_stream *stream, void *userData)
    {
        auto *self = static_cast<PulseSignalStream *>(userData);
        pa_operation *operation = pa_context_get_sink_info_by_index(
            self->m_context, pa_stream_get_device_index(stream),
            [](pa_context *, const pa_sink_info *info, int end, void *userData) {
                if (!end && info)
                    static_cast<PulseSignalStream *>(userData)->m_sinkFollowsLatency = followsLatency(*info);
            },
            self);
        if (operation)
            pa_operation_unref(operation);
    }

    static void rung(pa_mainloop_api *, pa_io_event *, int fd, pa_io_event_flags_t, void *userData)
    {
        quint64 count = 0;
        [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
        static_cast<PulseSignalStream *>(userData)->startSignals();
    }

    static void stalled(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *userData)
    {
        auto *self = static_cast<PulseSignalStream *>(userData);
        // A sink suspended on purpose holds its streams; that is not a fault of the stream.
        if (pa_stream_get_state(self->m_stream) == PA_STREAM_READY && pa_stream_is_suspended(self->m_stream) > 0) {
            const timeval stallAt = deadlineFromNow(self->stallMs());
            api->time_restart(event, &stallAt);
            return;
        }
        self->lose();
    }

    static void timedOut(pa_mainloop_api *, pa_time_event *, const timeval *, void *userData)
    {
        auto *self = static_cast<PulseSignalStream *>(userData);
        self->m_timedOut = true;
        pa_threaded_mainloop_signal(self->m_loop, 0);
    }

    SignalMixer &m_mixer;
    const SignalStreamFormat m_format;
    const std::function<void()> m_lost;
    const qint64 m_frameBytes;
    QObject m_notifier; // on the opening thread
    QString m_description;
    pa_threaded_mainloop *m_loop = nullptr;
    pa_context *m_context = nullptr;
    pa_stream *m_stream = nullptr;
    pa_io_event *m_doorbell = nullptr;
    pa_time_event *m_stall = nullptr;
    // The rest is touched with the loop's lock held.
    qint64 m_base = 0;             // the mixer's frame at the stream's first
    qint64 m_written = 0;          // frames written, from the stream's first on
    pa_usec_t m_requestedAtUs = 0; // the server's last request for data, and what was written then
    qint64 m_writtenAtRequest = 0;
    std::vector<qint16> m_buffer;
    bool m_timedOut = false;
    bool m_timingAsked = false;
    bool m_serverRewinds = false;
    bool m_sinkFollowsLatency = false; // the output's buffer grows with the latency asked for
    bool m_open = false;
    bool m_closing = false;
    std::atomic<bool> m_lostSaid{false};
};

class PulseSignalStreamFactory final : public SignalStreamFactory {
public:
    std::unique_ptr<SignalStream> open(const QByteArray &device, const SignalStreamFormat &format, SignalMixer &mixer,
                                       std::function<void()> lost) override
    {
        if (mixer.doorbell() < 0)
            return nullptr;
        auto stream = std::make_unique<PulseSignalStream>(mixer, format, std::move(lost));
        if (!stream->open(device))
            return nullptr;
        return stream;
    }
};

class PreferredSignalStreamFactory final : public SignalStreamFactory {
public:
    std::unique_ptr<SignalStream> open(const QByteArray &device, const SignalStreamFormat &format, SignalMixer &mixer,
                                       std::function<void()> lost) override
    {
        if (auto stream = m_pulse->open(device, format, mixer, lost))
            return stream;
        return m_qt->open(device, format, mixer, std::move(lost));
    }

private:
    std::unique_ptr<SignalStreamFactory> m_pulse = makePulseSignalStreamFactory();
    std::unique_ptr<SignalStreamFactory> m_qt = makeQtSignalStreamFactory();
};

} // namespace

std::unique_ptr<SignalStreamFactory> makePulseSignalStreamFactory()
{
    return std::make_unique<PulseSignalStreamFactory>();
}

std::unique_ptr<SignalStreamFactory> makeSignalStreamFactory()
{
    return std::make_unique<PreferredSignalStreamFactory>();
}
