#include "platform/PictureRead.h"

#include <QBuffer>
#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

namespace dovra {

namespace {

QImage ReadFitting(QIODevice* device, QSize maxPixels) {
    if (maxPixels.isEmpty()) return {};
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();  // from the header, before the orientation mark
    if (stored.isValid() && !stored.isEmpty()) {
        // The box in the picture's stored orientation.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90) maxPixels.transpose();
        if (stored.width() > maxPixels.width() || stored.height() > maxPixels.height())
            reader.setScaledSize(stored.scaled(maxPixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    return reader.read();
}

}  // namespace

QImage ReadPictureFitting(const QString& fileName, const QSize& maxPixels) {
    if (fileName.isEmpty()) return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ReadFitting(&file, maxPixels);
}

QImage ReadPictureFitting(const QByteArray& bytes, const QSize& maxPixels) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    return ReadFitting(&buffer, maxPixels);
}

}  // namespace dovra
