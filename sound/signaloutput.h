#pragma once
// The one audio output of the signals: opened at start-up and kept open for the whole
// run, fed from its own thread by a mixer that holds the signals decoded once to PCM, silence
// in between. A lost output is opened again by itself; the clock never waits on sound.

#include "signalplayer.h"
#include "signalmixer.h"
#include "signalstream.h"

#include <QObject>
#include <QThread>

class SignalOutputWorker;

struct SignalOutputOptions {
    SignalStreamFormat format;
    int retryMs = 1000;    // between two attempts to open a lost output
    bool ownThread = true; // false: the output is fed on the creating thread (tests)
};

class SignalOutput : public QObject {
    Q_OBJECT
public:
    using Options = SignalOutputOptions;

    explicit SignalOutput(std::unique_ptr<SignalStreamFactory> factory = {}, const Options &options = Options());
    ~SignalOutput() override;

    // Reads signal index (0-3) from a WAV file once; false when it is not a playable WAV.
    bool load(int index, const QString &fileName);
    // Starts signal index from its beginning; returns at once.
    void play(int index);
    // Switches to output device (empty: the system's default); takes effect on the audio thread.
    void setDevice(const QByteArray &device);
    QByteArray device() const { return m_device; }
    const Options &options() const { return m_options; }

signals:
    // Something the operator should know about the output, said once per change: lost, open again.
    void notice(const QString &text);

private:
    Options m_options;
    SignalMixer m_mixer;
    QByteArray m_device;
    QThread m_thread;
    SignalOutputWorker *m_worker = nullptr; // lives on m_thread (or this thread)
};

// One of the signals, behind the window's signal-player seam.
class SignalVoice final : public SignalPlayer {
public:
    SignalVoice(SignalOutput &output, int index) : m_output(output), m_index(index) {}

    bool load(const QString &fileName) override;
    void play() override;

private:
    SignalOutput &m_output;
    int m_index;
    bool m_loaded = false;
};
