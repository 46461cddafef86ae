#include "TSoundEffectPlayer.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

TSoundEffectPlayer::TSoundEffectPlayer() : fEffect(std::make_unique<QSoundEffect>()) {}

TSoundEffectPlayer::~TSoundEffectPlayer() = default;

bool TSoundEffectPlayer::IsPlayableWave(const QString &aFileName)
{
    // QSoundEffect reports a bad file only later and asynchronously, and then stays silent;
    // checking the RIFF header here lets start-up tell the operator at once.
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return false;
    // Walk the chunks up to the format chunk: PCM (1) or its extensible form.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return false;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = file.read(2);
            if (format.size() < 2)
                return false;
            const quint16 tag = qFromLittleEndian<quint16>(format.constData());
            return tag == 1 || tag == 0xFFFE;
        }
        if (!file.seek(file.pos() + size + (size & 1)))
            return false;
    }
    return false;
}

bool TSoundEffectPlayer::Load(const QString &aFileName)
{
    fLoaded = IsPlayableWave(aFileName);
    if (fLoaded)
        fEffect->setSource(QUrl::fromLocalFile(aFileName));
    return fLoaded;
}

void TSoundEffectPlayer::Play()
{
    if (!fLoaded)
        return;
    // play() rewinds a sound that is still playing, so a repeated signal starts afresh.
    fEffect->play();
}
