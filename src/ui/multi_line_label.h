#pragma once

// The label the main window shows a character's values in.

#include <QColor>
#include <QLabel>
#include <QList>

namespace ui {

// A label of several lines from its top left corner: each "\r\n" in the text starts a new
// line, and a line is never wrapped: one too wide for the label is drawn narrower, its glyphs
// squeezed sideways to the label's width, so that what belongs on a line stays on it at every
// scaling. Lines stand one font pixel size apart, so that five lines of a 16-pixel font fill 80
// pixels. Every glyph is drawn whole inside the label, whatever the font's bearings and line
// height: where the font's glyphs do not fit that spacing, the lines close up to the height of
// their ink, and where even that does not fit, the font is drawn smaller.
//
// Marked lines (counted from 0, each "\r\n" starting the next) are drawn in kMarkedColour; the
// others in the label's text colour. The marks stay until they are set again, whatever text the
// label is given.
class MultiLineLabel : public QLabel {
 public:
  static inline const QColor kMarkedColour{0, 0, 255};

  explicit MultiLineLabel(QWidget* parent);

  void SetMarkedLines(const QList<int>& lines);
  const QList<int>& MarkedLines() const { return markedLines_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<int> markedLines_;
};

}  // namespace ui
