#pragma once
// The sound card's part for the signal output's tests: opens (or refuses to), keeps the
// source it was given so the test pulls the mixed PCM itself, and loses the device on demand.

#include "signalstream.h"

#include <QIODevice>
#include <QList>

#include <memory>

struct TFakeSignalCard {
    int Refusals = 0; // how many of the next attempts to open fail
    int Opens = 0;
    QByteArray Device;
    QIODevice *Source = nullptr;
    std::function<void()> Lost;

    // The device goes away: nothing is pulled any more, and the output hears of it.
    void lose()
    {
        Source = nullptr;
        if (Lost)
            Lost();
    }

    // Pulls aFrames frames of the stream as a sound card would.
    QList<qint16> pull(qsizetype aFrames, int aChannels = 1)
    {
        QList<qint16> samples(aFrames * aChannels);
        if (!Source)
            return {};
        const qint64 read = Source->read(reinterpret_cast<char *>(samples.data()), qint64(samples.size()) * 2);
        samples.resize(read / 2);
        return samples;
    }
};

class TFakeSignalStreamFactory final : public SignalStreamFactory {
public:
    explicit TFakeSignalStreamFactory(std::shared_ptr<TFakeSignalCard> aCard) : fCard(std::move(aCard)) {}

    std::unique_ptr<SignalStream> open(const QByteArray &aDevice, const SignalStreamFormat &, QIODevice *aSource,
                                       std::function<void()> aLost) override
    {
        ++fCard->Opens;
        fCard->Device = aDevice;
        if (fCard->Refusals > 0) {
            --fCard->Refusals;
            fCard->Source = nullptr;
            return nullptr;
        }
        fCard->Source = aSource;
        fCard->Lost = std::move(aLost);
        return std::make_unique<TStream>();
    }

private:
    struct TStream final : SignalStream {
        QString description() const override { return QStringLiteral("Fake speaker"); }
    };
    std::shared_ptr<TFakeSignalCard> fCard;
};
