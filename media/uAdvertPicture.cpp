#include "uAdvertPicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace {

bool SwapsSides(QImageIOHandler::Transformations aTransformation)
{
    return aTransformation.testFlag(QImageIOHandler::TransformationRotate90);
}

} // namespace

TAdvertFileStamp TAdvertFileStamp::Of(const QString &aFileName)
{
    const QFileInfo info(aFileName);
    TAdvertFileStamp stamp;
    stamp.Exists = info.exists();
    if (stamp.Exists) {
        stamp.Size = info.size();
        stamp.Modified = info.lastModified();
    }
    return stamp;
}

TAdvertPicture DecodeAdvertPicture(const QString &aFileName, const QSize &aArea)
{
    TAdvertPicture picture;
    picture.FileName = aFileName;
    picture.Area = aArea;
    picture.Stamp = TAdvertFileStamp::Of(aFileName);

    // Opening a FIFO or a device would block the decoder (or read forever).
    if (!QFileInfo(aFileName).isFile())
        return picture;

    QImageReader reader(aFileName);
    reader.setDecideFormatFromContent(true);
    // Camera pictures store "portrait" as a flag; shown unturned they would lie on their side.
    reader.setAutoTransform(true);

    const QSize source = reader.size();
    if (source.isValid()) {
        if (source.isEmpty() || qint64(source.width()) * source.height() > cMaxAdvertSourcePixels)
            return picture;
        picture.SourceSize = source;
        // The reader scales before it turns the picture, so fit the turned area.
        const QSize area = SwapsSides(reader.transformation()) ? aArea.transposed() : aArea;
        if (!area.isEmpty() && (source.width() > area.width() || source.height() > area.height()))
            reader.setScaledSize(source.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }

    QImage image;
    if (!reader.read(&image))
        return picture;
    // A picture whose format does not tell its size up front is fitted after decoding.
    if (!source.isValid()) {
        picture.SourceSize = image.size();
        if (!aArea.isEmpty() && (image.width() > aArea.width() || image.height() > aArea.height()))
            image = image.scaled(aArea, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The painter draws these two formats fastest; converting here keeps that work off the UI thread.
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    picture.Image = image;
    return picture;
}

void ApplyAdvertAllocationLimit()
{
    QImageReader::setAllocationLimit(cAdvertAllocationLimitMb);
}

QString AdvertLoadErrorText(const QString &aFileName)
{
    return QCoreApplication::translate("TfrmCommercial", "Loading bitmap failed (%1).").arg(aFileName);
}
