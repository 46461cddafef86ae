#pragma once
// A signal sound played through QSoundEffect: the WAV is decoded once into memory, so a
// play starts within milliseconds and several signals can sound over each other.

#include "ISignalPlayer.h"

#include <memory>

class QSoundEffect;

class TSoundEffectPlayer final : public ISignalPlayer {
public:
    TSoundEffectPlayer();
    ~TSoundEffectPlayer() override;

    bool Load(const QString &aFileName) override;
    void Play() override;

    // A readable WAV file with PCM samples, the only kind QSoundEffect plays.
    static bool IsPlayableWave(const QString &aFileName);

private:
    std::unique_ptr<QSoundEffect> fEffect;
    bool fLoaded = false;
};
