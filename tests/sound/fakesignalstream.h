#pragma once
// The sound card's part for the signal output's tests: opens (or refuses to), keeps the
// mixer it was given so the test pulls the mixed PCM itself, and loses the device on demand.

#include "signalmixer.h"
#include "signalstream.h"

#include <QList>

#include <memory>

struct FakeSignalCard {
    int refusals = 0; // how many of the next attempts to open fail
    int opens = 0;
    QByteArray device;
    SignalMixer *source = nullptr;
    std::function<void()> Lost;

    // The device goes away: nothing is pulled any more, and the output hears of it.
    void lose()
    {
        source = nullptr;
        if (Lost)
            Lost();
    }

    // Pulls frames frames of the stream as a sound card would.
    QList<qint16> pull(qsizetype frames)
    {
        if (!source)
            return {};
        QList<qint16> samples(frames * source->channels());
        source->mix(samples.data(), frames);
        return samples;
    }
};

class FakeSignalStreamFactory final : public SignalStreamFactory {
public:
    explicit FakeSignalStreamFactory(std::shared_ptr<FakeSignalCard> card) : m_card(std::move(card)) {}

    std::unique_ptr<SignalStream> open(const QByteArray &device, const SignalStreamFormat &, SignalMixer &mixer,
                                       std::function<void()> lost) override
    {
        ++m_card->opens;
        m_card->device = device;
        if (m_card->refusals > 0) {
            --m_card->refusals;
            m_card->source = nullptr;
            return nullptr;
        }
        m_card->source = &mixer;
        m_card->Lost = std::move(lost);
        return std::make_unique<Stream>();
    }

private:
    struct Stream final : SignalStream {
        QString description() const override { return QStringLiteral("Fake speaker"); }
    };
    std::shared_ptr<FakeSignalCard> m_card;
};
