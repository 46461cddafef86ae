#include "signalmixer.h"

#include <algorithm>
#include <vector>

SignalMixer::SignalMixer(int channels) : m_channels(std::max(1, channels)) {}

void SignalMixer::setSound(int index, QList<qint16> samples)
{
    if (index < 0 || index >= soundCount)
        return;
    auto sound = std::make_shared<const QList<qint16>>(std::move(samples));
    const std::lock_guard lock(m_soundsLock);
    m_sounds[std::size_t(index)] = std::move(sound);
    m_voices[std::size_t(index)].position = -1;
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
    m_voices[std::size_t(index)].requested.fetch_add(1, std::memory_order_release);
}

void SignalMixer::silence()
{
    const std::lock_guard lock(m_soundsLock);
    for (Voice &voice : m_voices) {
        voice.started = voice.requested.load(std::memory_order_acquire);
        voice.position = -1;
    }
}

void SignalMixer::mix(qint16 *out, qsizetype frames)
{
    if (frames <= 0)
        return;
    // Most of the time nothing sounds: silence without summing.
    bool sounding = false;
    const std::lock_guard lock(m_soundsLock);
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        Voice &voice = m_voices[i];
        const quint32 requested = voice.requested.load(std::memory_order_acquire);
        if (requested != voice.started) {
            voice.started = requested;
            voice.position = 0;
        }
        if (voice.position >= 0 && m_sounds[i])
            sounding = true;
    }
    if (!sounding) {
        std::fill(out, out + frames * m_channels, qint16(0));
        return;
    }
    m_sum.assign(std::size_t(frames), 0);
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        Voice &voice = m_voices[i];
        const QList<qint16> *sound = m_sounds[i].get();
        if (voice.position < 0 || !sound)
            continue;
        const qsizetype count = std::min(frames, sound->size() - voice.position);
        const qint16 *from = sound->constData() + voice.position;
        for (qsizetype f = 0; f < count; ++f)
            m_sum[std::size_t(f)] += from[f];
        voice.position += count;
        if (voice.position >= sound->size())
            voice.position = -1;
    }
    for (qsizetype f = 0; f < frames; ++f) {
        const auto sample = qint16(std::clamp(m_sum[std::size_t(f)], -32768, 32767));
        for (int c = 0; c < m_channels; ++c)
            *out++ = sample;
    }
}
