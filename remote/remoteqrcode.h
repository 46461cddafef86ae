#pragma once
// The remote page's address as a QR code, so a judge's phone camera opens it directly.

#include <QImage>
#include <QString>

class RemoteQrCode {
public:
    // Black modules on white with the standard four-module quiet zone, modulePixels pixels
    // per module; a null image when text cannot be encoded.
    static QImage image(const QString &text, int modulePixels);
};
