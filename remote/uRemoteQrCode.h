#pragma once
// The remote page's address as a QR code, so a judge's phone camera opens it directly.

#include <QImage>
#include <QString>

class TRemoteQrCode {
public:
    // Black modules on white with the standard four-module quiet zone, aModulePixels pixels
    // per module; a null image when aText cannot be encoded.
    static QImage Image(const QString &aText, int aModulePixels);
};
