#pragma once
// One signal sound (one, two or three beeps): loaded once, played from the start on demand.
// The window's tests put a recording double here; production plays through the sound card.

#include <QString>

class SignalPlayer {
public:
    virtual ~SignalPlayer() = default;

    // Loads a sound file; false when it cannot be used as a sound (the player stays empty).
    virtual bool load(const QString &fileName) = 0;
    // Starts the sound from its beginning and returns at once; an empty player does nothing.
    virtual void play() = 0;
};
