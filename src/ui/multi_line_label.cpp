#include "ui/multi_line_label.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace ui {

MultiLineLabel::MultiLineLabel(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void MultiLineLabel::SetMarkedLines(const QList<int>& lines) {
  if (lines == markedLines_) return;
  markedLines_ = lines;
  update();
}

namespace {

// The lines of a label's text laid out in `font`, one line for each "\r\n"-separated part,
// however long; their positions are set by the caller.
struct LaidOutText {
  std::vector<std::unique_ptr<QTextLayout>> paragraphs;
  std::vector<QTextLine> lines;
  // How far each line's advances or ink reach right of its start.
  std::vector<qreal> lineWidths;
  // How far the glyphs' ink reaches above and below the baseline, and left of each line's
  // start, over all lines.
  qreal inkAscent = 0;
  qreal inkDescent = 0;
  qreal inkLeft = 0;
};

LaidOutText LayOut(const QString& text, const QFont& font) {
  LaidOutText laid;
  QTextOption unwrapped;
  unwrapped.setWrapMode(QTextOption::NoWrap);
  for (const QString& paragraph : text.split(QStringLiteral("\r\n"))) {
    auto& layout = laid.paragraphs.emplace_back(std::make_unique<QTextLayout>(paragraph, font));
    layout->setTextOption(unwrapped);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    laid.lines.push_back(line);
    // The line was put at the origin, so glyph positions are relative to its baseline at
    // y = ascent.
    qreal right = line.naturalTextWidth();
    for (const QGlyphRun& run : line.glyphRuns()) {
      const QRawFont raw = run.rawFont();
      const QList<quint32> glyphs = run.glyphIndexes();
      const QList<QPointF> positions = run.positions();
      for (qsizetype g = 0; g < glyphs.size(); ++g) {
        const QRectF ink = raw.boundingRect(glyphs[g]).translated(positions[g]);
        if (ink.isEmpty()) continue;
        laid.inkAscent = std::max(laid.inkAscent, line.ascent() - ink.top());
        laid.inkDescent = std::max(laid.inkDescent, ink.bottom() - line.ascent());
        laid.inkLeft = std::max(laid.inkLeft, -ink.left());
        right = std::max(right, ink.right());
      }
    }
    laid.lineWidths.push_back(right);
  }
  return laid;
}

// Smaller than this the text would not be read anyway; it is drawn cut instead.
constexpr int kSmallestPixelSize = 8;

}  // namespace

// Windows' fonts are not Linux's: Microsoft YaHei puts its baseline lower and its lines
// further apart than the 16-pixel rows of the form, and some glyphs reach left of their
// origin. So the rows are placed by the ink the glyphs really have: one font pixel size apart
// and the baseline as the font puts it where that fits; otherwise the baseline moves up, then
// the rows close up to the ink's own height, and only then does the font shrink.
void MultiLineLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont font = this->font();
  int pixels = QFontInfo(font).pixelSize();
  const qreal height = this->height();
  for (;;) {
    const LaidOutText laid = LayOut(text(), font);
    const auto rows = static_cast<qreal>(laid.lines.size());
    if (rows == 0) return;
    const qreal ink = std::ceil(laid.inkAscent) + std::ceil(laid.inkDescent);
    qreal pitch = pixels;
    if (rows > 1 && (rows - 1) * pitch + ink > height) {
      pitch = std::max(ink, std::floor((height - ink) / (rows - 1)));
    }
    const qreal lowest = std::ceil(laid.inkAscent);
    const qreal highest = std::floor(height - std::ceil(laid.inkDescent) - (rows - 1) * pitch);
    const bool fits = lowest <= highest && (rows - 1) * pitch + ink <= height;
    if (fits || pixels <= kSmallestPixelSize) {
      const qreal baseline =
          std::clamp(std::round(laid.lines.front().ascent()), lowest, std::max(lowest, highest));
      const qreal left = std::ceil(laid.inkLeft);
      for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        QTextLine line = laid.lines[i];
        line.setPosition(QPointF(left, static_cast<qreal>(i) * pitch + baseline - line.ascent()));
      }
      // The glyphs' outlines are filled rather than their cached bitmaps drawn: under Wine the
      // bitmap of a glyph can come out cut (every "0" lost its left side), an outline cannot.
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(Qt::NoPen);
      for (std::size_t i = 0; i < laid.lines.size(); ++i) {
        painter.setBrush(markedLines_.contains(static_cast<int>(i))
                             ? kMarkedColour
                             : palette().color(foregroundRole()));
        // A line too wide for the label is drawn narrower, never wrapped: each value stays on
        // the line of its label, whatever the font and the scaling make of its width.
        // A pixel short of the edge, for the ink that antialiasing spreads beyond the outline.
        const qreal room = width() - left - 1;
        const qreal narrowing =
            laid.lineWidths[i] > room && room > 0 ? room / laid.lineWidths[i] : 1.0;
        for (const QGlyphRun& run : laid.lines[i].glyphRuns()) {
          const QRawFont raw = run.rawFont();
          const QList<quint32> glyphs = run.glyphIndexes();
          const QList<QPointF> positions = run.positions();
          for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const QTransform place(narrowing, 0, 0, 1, left + (positions[g].x() - left) * narrowing,
                                   positions[g].y());
            painter.drawPath(place.map(raw.pathForGlyph(glyphs[g])));
          }
        }
      }
      return;
    }
    font.setPixelSize(--pixels);
  }
}

}  // namespace ui
