#pragma once

// Where a widget's text ink lies, as a user sees it drawn.

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>

namespace uitest {

// The bands of ink `widget` draws, top to bottom: each a run of pixel rows holding anything but
// the background (the colour of the bottom-right pixel), as the box of that ink, in device
// pixels of the widget's grab.
inline QList<QRect> InkBands(QWidget& widget) {
  const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  QList<QRect> bands;
  bool inBand = false;
  for (int y = 0; y < image.height(); ++y) {
    QRect row;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) row |= QRect(x, y, 1, 1);
    }
    if (row.isNull()) {
      inBand = false;
    } else if (inBand) {
      bands.back() |= row;
    } else {
      bands << row;
      inBand = true;
    }
  }
  return bands;
}

}  // namespace uitest
