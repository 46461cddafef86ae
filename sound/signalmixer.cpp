/*
 * Turns play requests into start frames on one timeline and sums the sounds that cover a stretch
 * of it. play() only raises a counter and rings the doorbell; startRequests() compares that
 * counter with the value last served and notes the frame where the sound starts. render() works
 * out from the noted starts which sample falls on which frame, and mix() runs both steps at the
 * frontier. Samples and starts are read and changed under one lock.
 */
#include "signalmixer.h"

#include <algorithm>
#include <limits>

#ifdef Q_OS_LINUX
#include <sys/eventfd.h>
#include <unistd.h>
#endif

// At least one channel, so that a source dividing by the frame size never divides by zero.
SignalMixer::SignalMixer(int channels) : m_channels(std::max(1, channels))
{
#ifdef Q_OS_LINUX
    m_doorbell = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
#endif
}

SignalMixer::~SignalMixer()
{
#ifdef Q_OS_LINUX
    if (m_doorbell >= 0)
        close(m_doorbell);
#endif
}

void SignalMixer::setSound(int index, QList<qint16> samples)
{
    if (index < 0 || index >= soundCount)
        return;
    // Allocated before the lock is taken, to keep the audio thread's possible wait short.
    auto sound = std::make_shared<const QList<qint16>>(std::move(samples));
    const std::lock_guard lock(m_soundsLock);
    m_sounds[std::size_t(index)] = std::move(sound);
    // The old starts count positions in the old samples. A request not yet started stays and plays
    // the new ones.
    m_voices[std::size_t(index)].startCount = 0;
}

bool SignalMixer::hasSound(int index) const
{
    if (index < 0 || index >= soundCount)
        return false;
    const std::lock_guard lock(m_soundsLock);
    const auto &sound = m_sounds[std::size_t(index)];
    return sound && !sound->isEmpty();
}

void SignalMixer::play(int index)
{
    if (index < 0 || index >= soundCount)
        return;
    // A counter, not a queue: requested 5 against started 3 gives one start, not two.
    m_voices[std::size_t(index)].requested.fetch_add(1, std::memory_order_release);
#ifdef Q_OS_LINUX
    if (m_doorbell >= 0) {
        const quint64 one = 1;
        // Never blocks (non-blocking eventfd); a full counter still reads as rung.
        [[maybe_unused]] const ssize_t written = write(m_doorbell, &one, sizeof one);
    }
#endif
}

bool SignalMixer::hasRequests() const
{
    for (const Voice &voice : m_voices) {
        if (voice.requested.load(std::memory_order_acquire) != voice.started)
            return true;
    }
    return false;
}

bool SignalMixer::startRequests(qint64 frame)
{
    bool started = false;
    const std::lock_guard lock(m_soundsLock);
    for (Voice &voice : m_voices) {
        const quint32 requested = voice.requested.load(std::memory_order_acquire);
        if (requested == voice.started)
            continue;
        voice.started = requested;
        started = true;
        // A start at or after this one was asked for earlier: this one replaces it.
        while (voice.startCount > 0 && voice.starts[std::size_t(voice.startCount - 1)] >= frame)
            --voice.startCount;
        if (voice.startCount == keptStarts) {
            std::move(voice.starts.begin() + 1, voice.starts.end(), voice.starts.begin());
            --voice.startCount;
        }
        // The starts stay in ascending order: with 100 and 500 kept, a start at 300 drops 500 and
        // leaves 100 and 300. A full list gives up its oldest.
        voice.starts[std::size_t(voice.startCount++)] = frame;
    }
    return started;
}

void SignalMixer::silence()
{
    const std::lock_guard lock(m_soundsLock);
    for (Voice &voice : m_voices) {
        // Marks the requests as served without giving them a start; a play() after this load still
        // counts.
        voice.started = voice.requested.load(std::memory_order_acquire);
        voice.startCount = 0;
    }
}

bool SignalMixer::sounds(qint64 from, qsizetype frames) const
{
    const std::lock_guard lock(m_soundsLock);
    return soundsLocked(from, frames);
}

// The caller holds m_soundsLock. render() needs this form because the mutex is not recursive, so
// calling sounds() there would lock it twice.
bool SignalMixer::soundsLocked(qint64 from, qsizetype frames) const
{
    const qint64 to = from + frames;
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        const Voice &voice = m_voices[i];
        const QList<qint16> *sound = m_sounds[i].get();
        if (!sound || voice.startCount == 0)
            continue;
        // The latest start is the only one that can reach furthest; earlier ones are cut by it.
        for (int s = 0; s < voice.startCount; ++s) {
            const qint64 start = voice.starts[std::size_t(s)];
            const qint64 cut = s + 1 < voice.startCount ? voice.starts[std::size_t(s + 1)] : start + sound->size();
            const qint64 end = std::min(start + sound->size(), cut);
            // Both ranges exclude their end: 100 samples started at 0 do not sound in a stretch
            // from 100.
            if (start < to && end > from)
                return true;
        }
    }
    return false;
}

void SignalMixer::render(qint16 *out, qint64 from, qsizetype frames)
{
    if (frames <= 0)
        return;
    const std::lock_guard lock(m_soundsLock);
    // Rendering an earlier stretch again must not move the frontier back: at 4800, rendering 480
    // frames from 2400 leaves 4800.
    m_frontier = std::max(m_frontier, from + frames);
    // Most of the time nothing sounds: silence without summing.
    if (!soundsLocked(from, frames)) {
        std::fill(out, out + frames * m_channels, qint16(0));
        return;
    }
    // One sum per frame, as the sounds are mono. An int holds four full-scale samples (4 * 32768)
    // without overflow.
    m_sum.assign(std::size_t(frames), 0);
    const qint64 to = from + frames;
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        const Voice &voice = m_voices[i];
        const QList<qint16> *sound = m_sounds[i].get();
        if (!sound)
            continue;
        for (int s = 0; s < voice.startCount; ++s) {
            const qint64 start = voice.starts[std::size_t(s)];
            const qint64 cut =
                s + 1 < voice.startCount ? voice.starts[std::size_t(s + 1)] : std::numeric_limits<qint64>::max();
            const qint64 begin = std::max(from, start);
            // For frames 1000 to 1480, a sound of 300 samples started at 900 gives its samples 100
            // to 299 to frames 1000 to 1199.
            const qint64 end = std::min({to, start + sound->size(), cut});
            const qint16 *samples = sound->constData();
            for (qint64 f = begin; f < end; ++f)
                m_sum[std::size_t(f - from)] += samples[f - start];
        }
    }
    for (qsizetype f = 0; f < frames; ++f) {
        // Loud sums are limited, not wrapped: 30000 + 10000 gives 32767.
        const auto sample = qint16(std::clamp(m_sum[std::size_t(f)], -32768, 32767));
        for (int c = 0; c < m_channels; ++c)
            *out++ = sample;
    }
}

void SignalMixer::mix(qint16 *out, qsizetype frames)
{
    if (frames <= 0)
        return;
    // Before rendering, so that a new request is heard from the first frame of this block.
    startRequests(m_frontier);
    render(out, m_frontier, frames);
}
