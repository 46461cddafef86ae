#include "remoteqrcode.h"

#include <qrencode.h>

#include <memory>

QImage RemoteQrCode::image(const QString &content, int modulePixels)
{
    const QByteArray text = content.toUtf8();
    // Medium error correction: still readable from a glossy screen with a reflection on it.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(text.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code || modulePixels < 1)
        return {};
    constexpr int quietZone = 4;
    const int modules = code->width + 2 * quietZone;
    QImage image(modules * modulePixels, modules * modulePixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) {
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < modulePixels; ++dy) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine((y + quietZone) * modulePixels + dy));
                for (int dx = 0; dx < modulePixels; ++dx)
                    line[(x + quietZone) * modulePixels + dx] = qRgb(0, 0, 0);
            }
        }
    return image;
}
