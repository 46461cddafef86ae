#pragma once
// The few cryptographic steps of the remote-control pairing: HMAC-SHA256, a comparison
// that takes the same time whatever the bytes, and fresh random nonces and ids.

#include <QByteArray>
#include <QString>

class RemoteCrypto {
public:
    // Raw 32-byte HMAC-SHA256 of message under key.
    static QByteArray hmacSha256(const QByteArray &key, const QByteArray &message);
    // Lower-case hex of the HMAC, as it travels in the protocol.
    static QByteArray hmacSha256Hex(const QByteArray &key, const QByteArray &message);
    // True when both are equal; the time taken does not depend on where they differ.
    static bool constantTimeEquals(const QByteArray &left, const QByteArray &right);
    // bytes bytes from the system's cryptographic random source, as lower-case hex.
    static QByteArray randomHex(int bytes);
    // Whether text is lower-case hex of whole bytes, minLength to maxLength characters long:
    // the form nonces, proofs, ids and keys have, checked before anything else is done with them.
    static bool isLowerHex(const QString &text, int minLength, int maxLength);
};
