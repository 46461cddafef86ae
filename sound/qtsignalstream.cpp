// The production output of the signals: QAudioSink in pull mode on the chosen device.
#include "signalmixer.h"
#include "signalstream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

namespace {

// The mixer as the endless source the sink pulls from.
class MixerDevice final : public QIODevice {
public:
    // Unbuffered: a read mixes exactly what is asked for, so a signal is never queued behind
    // silence read ahead.
    explicit MixerDevice(SignalMixer &mixer) : m_mixer(mixer) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return (1 << 20) + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 frameBytes = qint64(sizeof(qint16)) * m_mixer.channels();
        const qint64 frames = maxSize / frameBytes;
        m_mixer.mix(reinterpret_cast<qint16 *>(data), frames);
        return frames * frameBytes;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    SignalMixer &m_mixer;
};

class QtSignalStream final : public SignalStream {
public:
    QtSignalStream(const QAudioDevice &device, const QAudioFormat &format, SignalMixer &mixer)
        : m_source(mixer), m_sink(device, format), m_device(device)
    {
    }

    QString description() const override { return m_device.description(); }

    MixerDevice m_source; // before the sink, which reads it until it is gone
    QAudioSink m_sink;
    QAudioDevice m_device;
};

class QtSignalStreamFactory final : public SignalStreamFactory {
public:
    std::unique_ptr<SignalStream> open(const QByteArray &deviceId, const SignalStreamFormat &wanted, SignalMixer &mixer,
                                       std::function<void()> lost) override
    {
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!deviceId.isEmpty()) {
            // A named output that is not there (unplugged) falls back to the default one.
            for (const QAudioDevice &output : QMediaDevices::audioOutputs()) {
                if (output.id() == deviceId)
                    device = output;
            }
        }
        if (device.isNull())
            return nullptr;
        QAudioFormat format;
        format.setSampleRate(wanted.sampleRate);
        format.setChannelCount(wanted.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        auto stream = std::make_unique<QtSignalStream>(device, format, mixer);
        QAudioSink &sink = stream->m_sink;
        sink.setBufferSize(format.bytesForDuration(qint64(wanted.bufferMs) * 1000));
        QObject::connect(&sink, &QAudioSink::stateChanged, &sink, [&sink, lost = std::move(lost)](QAudio::State state) {
            if (state == QAudio::StoppedState && sink.error() != QAudio::NoError && lost)
                lost();
        });
        sink.start(&stream->m_source);
        if (sink.state() == QAudio::StoppedState || sink.error() == QAudio::OpenError ||
            sink.error() == QAudio::FatalError)
            return nullptr;
        return stream;
    }
};

} // namespace

std::unique_ptr<SignalStreamFactory> makeQtSignalStreamFactory()
{
    return std::make_unique<QtSignalStreamFactory>();
}
