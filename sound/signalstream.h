#pragma once
// The audio output behind the signal player: an open stream that takes 16-bit PCM from the
// mixer for as long as it lives. Behind an interface so that tests can take the part of the
// sound card (pull the mixed PCM themselves, lose the device on purpose).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class SignalMixer;

struct SignalStreamFormat {
    int sampleRate = 48000;
    int channels = 1; // the sound server spreads it over the speakers
    // A stream that pulls as it plays (QAudioSink): how much audio it keeps queued ahead of
    // the speaker. A signal is mixed in behind it, so this is also its onset.
    int bufferMs = 100;
    // A stream that keeps a long queue and overwrites it when a signal comes (PulseAudio):
    // how much is queued, so that a machine stopped for a while never starves it ...
    int queueMs = 4000;
    // ... how far ahead of what the server has taken a signal is written in ...
    int marginMs = 20;
    // ... and the latency asked of the sound server's output behind the queue.
    int serverLatencyMs = 1000;
};

class SignalStream {
public:
    virtual ~SignalStream() = default;
    // The output's name as the operator knows it.
    virtual QString description() const = 0;
};

class SignalStreamFactory {
public:
    virtual ~SignalStreamFactory() = default;

    // Opens output device (an empty id: the system's default) playing what mixer renders, on
    // the calling thread; nothing when it cannot be opened. lost is called on that thread,
    // once, when the open stream stops for good (device gone, sound server gone).
    virtual std::unique_ptr<SignalStream> open(const QByteArray &device, const SignalStreamFormat &format,
                                               SignalMixer &mixer, std::function<void()> lost) = 0;
};

// QAudioSink in pull mode.
std::unique_ptr<SignalStreamFactory> makeQtSignalStreamFactory();
// A PulseAudio playback stream (also PipeWire's PulseAudio server) with a long queue that a
// signal overwrites; the device is a sink name. Opens nothing where no server answers.
std::unique_ptr<SignalStreamFactory> makePulseSignalStreamFactory();
// The production choice: PulseAudio where a server answers, else QAudioSink.
std::unique_ptr<SignalStreamFactory> makeSignalStreamFactory();
