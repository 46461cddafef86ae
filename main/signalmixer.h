#pragma once
// Mixes the signal sounds into one endless stream of 16-bit PCM frames, silence in between.
// Playing a sound starts it from its beginning (asked again while it still sounds, it starts
// over); different sounds sound together. play() may be called from any thread and never
// waits; mix() runs on the audio thread.

#include <QList>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class SignalMixer {
public:
    static constexpr int soundCount = 3;

    explicit SignalMixer(int aChannels = 1);

    int channels() const { return m_channels; }
    // Sound index: mono samples at the stream's rate. An empty list leaves it silent.
    void setSound(int index, QList<qint16> aSamples);
    bool hasSound(int index) const;
    // Asks for sound index from its beginning at the next mix; out of range does nothing.
    void play(int index);
    // Forgets every request not yet mixed and silences what sounds; on the mixing thread.
    void silence();
    // Writes aFrames frames of interleaved samples (channels() per frame) to aOut.
    void mix(qint16 *aOut, qsizetype aFrames);

private:
    struct Voice {
        std::atomic<quint32> requested{0}; // raised by play()
        quint32 started = 0;               // the request the voice last started for
        qsizetype position = -1;           // next sample, or -1: silent
    };

    const int m_channels;
    mutable std::mutex m_soundsLock; // taken by setSound() and mix(), never by play()
    std::array<std::shared_ptr<const QList<qint16>>, soundCount> m_sounds;
    std::array<Voice, soundCount> m_voices;
    std::vector<int> m_sum; // the mixing thread's scratch
};
