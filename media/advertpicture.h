#pragma once
// Decoding of one advert picture, sized for the area it will fill. Runs on any thread:
// the slideshow calls it on a background pool so that a 20-megapixel photo never stalls the clock.

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// What a file looked like when it was read: a picture prepared earlier is only shown
// while the file on disk is still the one that was decoded.
struct AdvertFileStamp {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;

    static AdvertFileStamp of(const QString &fileName);
    bool operator==(const AdvertFileStamp &other) const = default;
};

struct AdvertPicture {
    QString fileName;
    QSize area;       // the area (device pixels) the picture was decoded for
    QSize sourceSize; // the size stored in the file, when the format tells it
    QImage image;     // null when the file could not be loaded
    AdvertFileStamp stamp;

    bool loaded() const { return !image.isNull(); }
};

// Largest picture accepted, in pixels of the file (about 16384 x 16384). Anything larger is
// refused from its header alone, before a single pixel is allocated.
inline constexpr qint64 maxAdvertSourcePixels = qint64(16384) * 16384;
// Upper bound (MB) for any one image buffer the decoder allocates, for formats that cannot
// decode straight to a smaller size (PNG decodes at full size first).
inline constexpr int advertAllocationLimitMb = 256;
// Sets that bound for the whole program (it is a setting of the image reader, not of one
// reading); call on the user-interface thread before the first decode.
void applyAdvertAllocationLimit();

// Reads fileName and scales it down (never up) to fit area with its aspect ratio kept.
// An empty area decodes at full size. A missing file, a non-regular file (FIFO, device),
// an unreadable or undecodable file or one larger than the limits gives a picture that
// is not loaded().
AdvertPicture decodeAdvertPicture(const QString &fileName, const QSize &area);

// The decoder the slideshow uses; tests substitute one that waits for a signal.
using AdvertDecoder = std::function<AdvertPicture(const QString &fileName, const QSize &area)>;

// The operator's error text for a picture that could not be loaded.
QString advertLoadErrorText(const QString &fileName);
