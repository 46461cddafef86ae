#pragma once
// The few cryptographic steps of the remote-control pairing: HMAC-SHA256, a comparison
// that takes the same time whatever the bytes, and fresh random nonces and ids.

#include <QByteArray>
#include <QString>

class TRemoteCrypto {
public:
    // Raw 32-byte HMAC-SHA256 of aMessage under aKey.
    static QByteArray HmacSha256(const QByteArray &aKey, const QByteArray &aMessage);
    // Lower-case hex of the HMAC, as it travels in the protocol.
    static QByteArray HmacSha256Hex(const QByteArray &aKey, const QByteArray &aMessage);
    // True when both are equal; the time taken does not depend on where they differ.
    static bool ConstantTimeEquals(const QByteArray &aLeft, const QByteArray &aRight);
    // aBytes bytes from the system's cryptographic random source, as lower-case hex.
    static QByteArray RandomHex(int aBytes);
};
