#pragma once
// Mixes the signal sounds into one endless stream of 16-bit PCM frames, silence in between.
// Playing a sound starts it from its beginning (asked again while it still sounds, it starts
// over); different sounds sound together. play() may be called from any thread and never
// waits; the rest runs on the audio thread.
//
// The frames lie on one timeline for the mixer's life, and what a frame holds depends only on
// its index and on where each sound was started: any stretch can be rendered again (an output
// that keeps a long queue overwrites the part not yet heard when a signal comes in).

#include <QList>
#include <QtGlobal>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class SignalMixer {
public:
    static constexpr int soundCount = 4; // one, two and three beeps; the emergency signal

    explicit SignalMixer(int channels = 1);
    ~SignalMixer();
    SignalMixer(const SignalMixer &) = delete;
    SignalMixer &operator=(const SignalMixer &) = delete;

    int channels() const { return m_channels; }
    // Sound index: mono samples at the stream's rate. An empty list leaves it silent.
    void setSound(int index, QList<qint16> samples);
    bool hasSound(int index) const;

    // Asks for sound index from its beginning; out of range does nothing. Any thread.
    void play(int index);
    // Readable (an eventfd) after play(), for an output that sleeps until a signal comes;
    // -1 where there is none. Whoever waits on it reads it empty.
    int doorbell() const { return m_doorbell; }
    // Whether a play() has not been started yet.
    bool hasRequests() const;
    // Starts every sound asked for since the last start at frame frame; true when one was.
    bool startRequests(qint64 frame);
    // Forgets every request not yet started and silences what sounds.
    void silence();

    // Writes frames [from, from + frames) of interleaved samples (channels() per frame).
    void render(qint16 *out, qint64 from, qsizetype frames);
    // Whether anything sounds in frames [from, from + frames).
    bool sounds(qint64 from, qsizetype frames) const;
    // One past the last frame rendered so far: where a newly opened output carries on.
    qint64 frontier() const { return m_frontier; }

    // The stream as a sound card pulls it: starts what was asked for at the frontier and
    // renders the next frames frames.
    void mix(qint16 *out, qsizetype frames);

private:
    // The starts a sound may still be heard from, oldest first: a later start cuts the one
    // before. A few are kept so that a stretch a little in the past renders the same again.
    static constexpr int keptStarts = 4;
    struct Voice {
        std::atomic<quint32> requested{0}; // raised by play()
        quint32 started = 0;               // the request the voice last started for
        std::array<qint64, keptStarts> starts{};
        int startCount = 0;
    };

    bool soundsLocked(qint64 from, qsizetype frames) const;

    const int m_channels;
    int m_doorbell = -1;
    mutable std::mutex m_soundsLock; // taken by setSound() and the audio thread, never by play()
    std::array<std::shared_ptr<const QList<qint16>>, soundCount> m_sounds;
    std::array<Voice, soundCount> m_voices;
    qint64 m_frontier = 0;
    std::vector<int> m_sum; // the mixing thread's scratch
};
