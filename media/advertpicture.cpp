#include "advertpicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool swapsSides(QImageIOHandler::Transformations transformation)
{
    return transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

} // namespace

AdvertFileStamp AdvertFileStamp::of(const QString &fileName)
{
    const QFileInfo info(fileName);
    AdvertFileStamp stamp;
    stamp.exists = info.exists();
    if (stamp.exists) {
        stamp.size = info.size();
        stamp.modified = info.lastModified();
    }
    return stamp;
}

AdvertPicture decodeAdvertPicture(const QString &fileName, const QSize &area)
{
    AdvertPicture picture;
    picture.fileName = fileName;
    picture.area = area;
    picture.stamp = AdvertFileStamp::of(fileName);

    // Opening a FIFO or a device would block the decoder (or read forever).
    if (!QFileInfo(fileName).isFile())
        return picture;

    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    // Camera pictures store "portrait" as a flag; shown unturned they would lie on their side.
    reader.setAutoTransform(true);

    const QSize source = reader.size();
    if (source.isValid()) {
        if (source.isEmpty() || qint64(source.width()) * source.height() > maxAdvertSourcePixels)
            return picture;
        picture.sourceSize = source;
        // The reader scales before it turns the picture, so fit the turned area.
        const QSize fitted = swapsSides(reader.transformation()) ? area.transposed() : area;
        if (!fitted.isEmpty() && (source.width() > fitted.width() || source.height() > fitted.height()))
            reader.setScaledSize(source.scaled(fitted, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }

    QImage image;
    if (!reader.read(&image))
        return picture;
    // A picture whose format does not tell its size up front is fitted after decoding.
    if (!source.isValid()) {
        picture.sourceSize = image.size();
        if (!area.isEmpty() && (image.width() > area.width() || image.height() > area.height()))
            image = image.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The painter draws these two formats fastest; converting here keeps that work off the UI thread.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    picture.image = image;
    return picture;
}

void applyAdvertAllocationLimit()
{
    QImageReader::setAllocationLimit(advertAllocationLimitMb);
}

QString advertLoadErrorText(const QString &fileName)
{
    return QCoreApplication::translate("AdvertWindow", "Loading bitmap failed (%1).").arg(fileName);
}
