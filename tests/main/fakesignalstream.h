#pragma once
// The sound card's part for the signal output's tests: opens (or refuses to), keeps the
// source it was given so the test pulls the mixed PCM itself, and loses the device on demand.

#include "signalstream.h"

#include <QIODevice>
#include <QList>

#include <memory>

struct FakeSignalCard {
    int refusals = 0; // how many of the next attempts to open fail
    int opens = 0;
    QByteArray device;
    QIODevice *source = nullptr;
    std::function<void()> Lost;

    // The device goes away: nothing is pulled any more, and the output hears of it.
    void lose()
    {
        source = nullptr;
        if (Lost)
            Lost();
    }

    // Pulls aFrames frames of the stream as a sound card would.
    QList<qint16> pull(qsizetype aFrames, int channels = 1)
    {
        QList<qint16> samples(aFrames * channels);
        if (!source)
            return {};
        const qint64 read = source->read(reinterpret_cast<char *>(samples.data()), qint64(samples.size()) * 2);
        samples.resize(read / 2);
        return samples;
    }
};

class FakeSignalStreamFactory final : public SignalStreamFactory {
public:
    explicit FakeSignalStreamFactory(std::shared_ptr<FakeSignalCard> aCard) : m_card(std::move(aCard)) {}

    std::unique_ptr<SignalStream> open(const QByteArray &aDevice, const SignalStreamFormat &, QIODevice *aSource,
                                       std::function<void()> lost) override
    {
        ++m_card->opens;
        m_card->device = aDevice;
        if (m_card->refusals > 0) {
            --m_card->refusals;
            m_card->source = nullptr;
            return nullptr;
        }
        m_card->source = aSource;
        m_card->Lost = std::move(lost);
        return std::make_unique<Stream>();
    }

private:
    struct Stream final : SignalStream {
        QString description() const override { return QStringLiteral("Fake speaker"); }
    };
    std::shared_ptr<FakeSignalCard> m_card;
};
