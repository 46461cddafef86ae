/*
 * Computes and compares keyed hashes and makes random hex strings through Qt; the methods are
 * static, keep no state and can be called in whatever order.
 */
#include "uRemoteCrypto.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

QByteArray TRemoteCrypto::HmacSha256(const QByteArray &aKey, const QByteArray &aMessage)
{
    // Qt takes the message first and the key second, the reverse of this method's own parameters.
    return QMessageAuthenticationCode::hash(aMessage, aKey, QCryptographicHash::Sha256);
}

QByteArray TRemoteCrypto::HmacSha256Hex(const QByteArray &aKey, const QByteArray &aMessage)
{
    return HmacSha256(aKey, aMessage).toHex();
}

bool TRemoteCrypto::ConstantTimeEquals(const QByteArray &aLeft, const QByteArray &aRight)
{
    // Proofs have a fixed length, so only their contents are worth hiding from a timer.
    if (aLeft.size() != aRight.size())
        return false;
    // Differing bits gather here without an early exit, so the loop runs its full length even when
    // the first byte already differs.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < aLeft.size(); ++i)
        difference |= static_cast<unsigned char>(aLeft[i] ^ aRight[i]);
    return difference == 0;
}

QByteArray TRemoteCrypto::RandomHex(int aBytes)
{
    QByteArray raw(aBytes, Qt::Uninitialized);
    auto *generator = QRandomGenerator::system();
    for (int i = 0; i < aBytes; ++i)
        raw[i] = static_cast<char>(generator->bounded(256));
    return raw.toHex();
}
