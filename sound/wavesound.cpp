/*
 * Parses a RIFF/WAVE file and converts its integer samples to mono 16-bit at a wanted rate.
 * readWave() serves both public functions: isPlayable() stops at the format chunk, while decode()
 * goes on to the data. decode() averages the channels to doubles first and resamples after that,
 * so rounding to 16 bits happens once, at the end.
 */
#include "wavesound.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

struct Format {
    quint16 tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

struct Wave {
    Format format;
    QByteArray data;
};

constexpr quint16 cPcm = 1;
constexpr quint16 cExtensible = 0xFFFE;

// Walks the chunks; stops after the format chunk when withData is false.
std::optional<Wave> readWave(const QString &fileName, bool withData)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave wave;
    bool haveFormat = false;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            break;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            // Only the first 16 bytes are used; the seek below steps over the rest.
            const QByteArray fmt = file.read(qMin<qint64>(size, 16));
            if (fmt.size() < 2)
                return std::nullopt;
            wave.format.tag = qFromLittleEndian<quint16>(fmt.constData());
            if (wave.format.tag != cPcm && wave.format.tag != cExtensible)
                return std::nullopt;
            // With a shorter chunk the fields stay 0, which decode() refuses.
            if (fmt.size() >= 16) {
                wave.format.channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
                wave.format.rate = int(qFromLittleEndian<quint32>(fmt.constData() + 4));
                wave.format.bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            }
            haveFormat = true;
            if (!withData)
                return wave;
            // Back to the chunk's start, then past its full size and the pad byte of an odd one.
            // With size 18 and 16 bytes read up to position 36, this goes to 38.
            if (!file.seek(file.pos() - fmt.size() + size + (size & 1)))
                break;
            continue;
        }
        // A data chunk ahead of the format chunk is skipped like an unknown one.
        if (chunk.startsWith("data") && haveFormat) {
            // In a file cut short this gives just the bytes that are there.
            wave.data = file.read(size);
            return wave;
        }
        if (!file.seek(file.pos() + size + (size & 1)))
            break;
    }
    return std::nullopt;
}

// One sample as -1..1.
double sampleAt(const char *from, int bits)
{
    switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1 and 128 gives 0.
    case 8:
        return (quint8(*from) - 128) / 128.0;
    case 16:
        return qFromLittleEndian<qint16>(from) / 32768.0;
    case 24: {
        // The three bytes go to the top of the 32 bits, so that shifting down again carries the
        // sign: FF FF FF becomes -1.
        const qint32 value = qint32(quint32(quint8(from[0])) << 8 | quint32(quint8(from[1])) << 16 |
                                    quint32(quint8(from[2])) << 24) >>
                             8;
        return value / 8388608.0;
    }
    case 32:
        return qFromLittleEndian<qint32>(from) / 2147483648.0;
    }
    return 0;
}

} // namespace

bool waveSound::isPlayable(const QString &fileName)
{
    return readWave(fileName, false).has_value();
}

std::optional<QList<qint16>> waveSound::decode(const QString &fileName, int rate)
{
    const std::optional<Wave> wave = readWave(fileName, true);
    if (!wave || rate <= 0)
        return std::nullopt;
    const Format &format = wave->format;
    if (format.channels < 1 || format.rate <= 0 ||
        (format.bits != 8 && format.bits != 16 && format.bits != 24 && format.bits != 32))
        return std::nullopt;
    const int frameBytes = format.channels * format.bits / 8;
    // An incomplete last frame is dropped.
    const qsizetype frames = wave->data.size() / frameBytes;
    QList<double> mono(frames);
    for (qsizetype f = 0; f < frames; ++f) {
        const char *frame = wave->data.constData() + f * frameBytes;
        double sum = 0;
        for (int c = 0; c < format.channels; ++c)
            sum += sampleAt(frame + c * format.bits / 8, format.bits);
        mono[f] = sum / format.channels;
    }
    // Linear interpolation between the file's samples: plenty for tones.
    const double step = double(format.rate) / rate;
    // Rounded down, which keeps the read position inside the file's frames.
    const auto outFrames = qsizetype(std::floor(double(frames) * rate / format.rate));
    QList<qint16> samples(outFrames);
    for (qsizetype i = 0; i < outFrames; ++i) {
        // From 24000 to 48000 the step is 0.5, so output sample 3 lies at 1.5, halfway between
        // file samples 1 and 2.
        const double at = double(i) * step;
        const auto left = qsizetype(at);
        // The last file sample has no right neighbour and is held.
        const double right = left + 1 < frames ? mono[left + 1] : mono[left];
        const double value = mono[left] + (right - mono[left]) * (at - double(left));
        // The upper limit is one step below 1.0, because 1.0 * 32768 does not fit in 16 bits.
        samples[i] = qint16(std::lround(std::clamp(value, -1.0, 32767.0 / 32768.0) * 32768.0));
    }
    return samples;
}
