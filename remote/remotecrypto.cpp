#include "remotecrypto.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

QByteArray RemoteCrypto::hmacSha256(const QByteArray &key, const QByteArray &message)
{
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

QByteArray RemoteCrypto::hmacSha256Hex(const QByteArray &key, const QByteArray &message)
{
    return hmacSha256(key, message).toHex();
}

bool RemoteCrypto::constantTimeEquals(const QByteArray &left, const QByteArray &right)
{
    // Proofs have a fixed length, so only their contents are worth hiding from a timer.
    if (left.size() != right.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < left.size(); ++i)
        difference |= static_cast<unsigned char>(left[i] ^ right[i]);
    return difference == 0;
}

QByteArray RemoteCrypto::randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    auto *generator = QRandomGenerator::system();
    for (int i = 0; i < bytes; ++i)
        raw[i] = static_cast<char>(generator->bounded(256));
    return raw.toHex();
}

bool RemoteCrypto::isLowerHex(const QString &text, int minLength, int maxLength)
{
    if (text.size() < minLength || text.size() > maxLength || text.size() % 2 != 0)
        return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}
