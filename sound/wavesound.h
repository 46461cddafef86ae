#pragma once
// Reads a signal sound from a WAV file into memory once, as mono 16-bit samples at the rate
// the audio output runs at, so that nothing is decoded when a signal sounds.

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace waveSound {

// A readable RIFF/WAVE file with PCM samples (format 1, or its extensible form).
bool isPlayable(const QString &fileName);

// The file's samples, mixed down to mono and resampled to rate; nothing when the file is
// not a playable WAV of 8, 16, 24 or 32-bit integer samples.
std::optional<QList<qint16>> decode(const QString &fileName, int rate);

} // namespace waveSound
