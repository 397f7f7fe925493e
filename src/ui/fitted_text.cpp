#include "ui/fitted_text.h"

#include <QTextBoundaryFinder>
#include <vector>

namespace ui {

QString FitNameInText(const QString& text, const QString& name, const QFontMetrics& metrics,
                      int width) {
  const qsizetype at = name.isEmpty() ? -1 : text.indexOf(name);
  if (at < 0 || metrics.horizontalAdvance(text) <= width) return text;
  const QString before = text.left(at);
  const QString after = text.mid(at + name.size());

  // The positions between the name's characters as a reader sees them: a cut anywhere else
  // would split a surrogate pair or part a letter from its marks.
  std::vector<qsizetype> bounds;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
  for (qsizetype position = 0; position >= 0; position = finder.toNextBoundary()) {
    bounds.push_back(position);
  }
  const std::size_t characters = bounds.size() - 1;
  const QString ellipsis(QChar(0x2026));
  // As many characters as fit, the end (where ".sav" is) getting the odd one.
  for (std::size_t kept = characters; kept-- > 0;) {
    const std::size_t head = kept / 2;
    const std::size_t tail = kept - head;
    const QString shown =
        before + name.left(bounds[head]) + ellipsis + name.mid(bounds[characters - tail]) + after;
    if (metrics.horizontalAdvance(shown) <= width) return shown;
  }
  return before + ellipsis + after;
}

}  // namespace ui
