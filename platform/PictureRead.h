// Pictures (the company seal) read for drawing into a box: on the screen and
// on the printed page.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace dovra {

// The picture read for a box of `maxPixels` device pixels. A picture larger
// than the box is decoded scaled down to fit it, its proportions kept (a
// JPEG is decoded straight at a fraction of its size); a smaller one is read
// as it is. Read whole, a large photo takes more memory than the image
// reader allows for one picture (an 8000 × 8000 JPEG needs 256 MB, twice
// the 128 MB of Qt 6.4) and is refused, while the box needs a small part of
// it. The
// file's orientation mark is applied. A null image when the picture cannot
// be read, or for an empty box.
QImage ReadPictureFitting(const QString& fileName, const QSize& maxPixels);
QImage ReadPictureFitting(const QByteArray& bytes, const QSize& maxPixels);

}  // namespace dovra
