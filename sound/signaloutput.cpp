#include "signaloutput.h"

#include "wavesound.h"

#include <QTimer>

// Keeps the stream open on the audio thread and opens it again when it is lost.
class SignalOutputWorker final : public QObject {
public:
    SignalOutputWorker(SignalOutput &output, SignalMixer &mixer, std::unique_ptr<SignalStreamFactory> factory)
        : m_output(output), m_mixer(mixer), m_factory(std::move(factory)), m_retry(this)
    {
        m_retry.setSingleShot(true);
        m_retry.setInterval(output.options().retryMs);
        QObject::connect(&m_retry, &QTimer::timeout, this, [this] { openStream(); });
    }

    void setDevice(const QByteArray &device)
    {
        m_device = device;
        m_stream.reset();
        m_retry.stop();
        openStream();
    }

    void shutDown()
    {
        m_retry.stop();
        m_stream.reset();
    }

private:
    void openStream()
    {
        // A signal asked for while no output was open would sound late, when it no longer
        // means anything: it is dropped.
        if (m_trouble != Trouble::None)
            m_mixer.silence();
        const quint64 attempt = ++m_attempt;
        m_stream = m_factory->open(m_device, m_output.options().format, m_mixer, [this, attempt] {
            // Not from inside the stream's own report: it goes away here.
            QTimer::singleShot(0, this, [this, attempt] { lost(attempt); });
        });
        if (!m_stream) {
            tell(Trouble::NotOpen);
            m_retry.start();
            return;
        }
        if (m_trouble != Trouble::None)
            emitNotice(QObject::tr("The sound output %1 is open again.").arg(m_stream->description()));
        m_trouble = Trouble::None;
    }

    void lost(quint64 attempt)
    {
        if (attempt != m_attempt || !m_stream)
            return; // a stream that was already replaced
        m_stream.reset();
        tell(Trouble::Lost);
        openStream();
    }

    enum class Trouble { None, Lost, NotOpen };

    // Says what went wrong once, not at every attempt.
    void tell(Trouble trouble)
    {
        if (m_trouble != Trouble::None)
            return;
        m_trouble = trouble;
        emitNotice(trouble == Trouble::Lost
                       ? QObject::tr("The sound output was lost; the signals sound again as soon as it is back.")
                       : QObject::tr("No sound output can be opened; the signals sound as soon as one can."));
    }

    void emitNotice(const QString &text)
    {
        // Emitted from the audio thread; the receiver takes it on its own thread.
        emit m_output.notice(text);
    }

    SignalOutput &m_output;
    SignalMixer &m_mixer;
    std::unique_ptr<SignalStreamFactory> m_factory;
    std::unique_ptr<SignalStream> m_stream;
    QByteArray m_device;
    QTimer m_retry; // a child, so it moves to the audio thread with the worker
    quint64 m_attempt = 0;
    Trouble m_trouble = Trouble::None;
};

SignalOutput::SignalOutput(std::unique_ptr<SignalStreamFactory> factory, const Options &options)
    : m_options(options), m_mixer(options.format.channels)
{
    m_worker = new SignalOutputWorker(*this, m_mixer, factory ? std::move(factory) : makeSignalStreamFactory());
    if (m_options.ownThread) {
        m_thread.setObjectName(QStringLiteral("signalOutput"));
        m_worker->moveToThread(&m_thread);
        QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread.start(QThread::TimeCriticalPriority);
    }
    setDevice({});
}

SignalOutput::~SignalOutput()
{
    if (m_options.ownThread) {
        QMetaObject::invokeMethod(
            m_worker, [worker = m_worker] { worker->shutDown(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    } else {
        m_worker->shutDown();
        delete m_worker;
    }
}

bool SignalOutput::load(int index, const QString &fileName)
{
    std::optional<QList<qint16>> samples = waveSound::decode(fileName, m_options.format.sampleRate);
    if (!samples)
        return false;
    m_mixer.setSound(index, std::move(*samples));
    return true;
}

void SignalOutput::play(int index)
{
    m_mixer.play(index);
}

void SignalOutput::setDevice(const QByteArray &device)
{
    m_device = device;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker, device] { worker->setDevice(device); });
}

bool SignalVoice::load(const QString &fileName)
{
    m_loaded = m_output.load(m_index, fileName);
    return m_loaded;
}

void SignalVoice::play()
{
    if (m_loaded)
        m_output.play(m_index);
}
