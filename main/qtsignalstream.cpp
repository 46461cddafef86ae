// The production output of the signals: QAudioSink in pull mode on the chosen device.
#include "signalstream.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

namespace {

// Owns the sink, so playback lasts only as long as this object: destroying the stream ends the
// sound.
class QtSignalStream final : public SignalStream {
public:
    QtSignalStream(const QAudioDevice &aDevice, const QAudioFormat &aFormat)
        : m_sink(aDevice, aFormat), m_device(aDevice)
    {
    }

    QString description() const override { return m_device.description(); }

    QAudioSink m_sink;
    QAudioDevice m_device;
};

class QtSignalStreamFactory final : public SignalStreamFactory {
public:
    // Returns a stream already playing, or null when there is no output device or the sink fails
    // to start. The sink pulls its data from source without owning it, so source must stay open
    // and outlive the stream.
    std::unique_ptr<SignalStream> open(const QByteArray &aDevice, const SignalStreamFormat &aFormat, QIODevice *source,
                                       std::function<void()> aLost) override
    {
        QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (!aDevice.isEmpty()) {
            // A named output that is not there (unplugged) falls back to the default one.
            for (const QAudioDevice &output : QMediaDevices::audioOutputs()) {
                if (output.id() == aDevice)
                    device = output;
            }
        }
        if (device.isNull())
            return nullptr;
        QAudioFormat format;
        format.setSampleRate(aFormat.sampleRate);
        format.setChannelCount(aFormat.channels);
        format.setSampleFormat(QAudioFormat::Int16);
        auto stream = std::make_unique<QtSignalStream>(device, format);
        QAudioSink &sink = stream->m_sink;
        // Qt counts durations in microseconds: 100 ms becomes 100000, which at 44100 Hz mono
        // 16-bit gives 8820 bytes. The size has to be set before start to take effect.
        sink.setBufferSize(format.bytesForDuration(qint64(aFormat.bufferMs) * 1000));
        // The sink is also the connection's context, so the lambda's reference to it cannot
        // dangle. A stop without an error is not reported as a loss.
        QObject::connect(&sink, &QAudioSink::stateChanged, &sink,
                         [&sink, lost = std::move(aLost)](QAudio::State aState) {
                             if (aState == QAudio::StoppedState && sink.error() != QAudio::NoError && lost)
                                 lost();
                         });
        sink.start(source);
        // Returning here destroys the stream along with its sink.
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
