#pragma once
// The audio output behind the signal player: an open stream that pulls 16-bit PCM from a
// device for as long as it lives. Behind an interface so that tests can take the part of the
// sound card (pull the mixed PCM themselves, lose the device on purpose).

#include <QByteArray>

#include <functional>
#include <memory>

class QIODevice;

struct SignalStreamFormat {
    int sampleRate = 48000;
    int channels = 1; // the sound server spreads it over the speakers
    int bufferMs = 100; // how much audio the output keeps queued ahead of the speaker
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

    // Opens output aDevice (an empty id: the system's default) pulling from source, on the
    // calling thread; nothing when it cannot be opened. lost is called on that thread, once,
    // when the open stream stops for good (device gone, sound server gone).
    virtual std::unique_ptr<SignalStream> open(const QByteArray &aDevice, const SignalStreamFormat &format,
                                               QIODevice *source, std::function<void()> lost) = 0;
};

// QAudioSink in pull mode.
std::unique_ptr<SignalStreamFactory> makeQtSignalStreamFactory();
