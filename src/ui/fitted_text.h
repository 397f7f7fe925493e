#pragma once

// Texts shortened to the room a control has for them.

#include <QFontMetrics>
#include <QString>

namespace ui {

// `text` as it fits in `width` pixels drawn with `metrics`, only `name` (a part of it, say a
// file name followed by a note) being shortened: `text` whole when it fits; otherwise `name`
// cut in its middle at character boundaries (whole grapheme clusters, never half of a surrogate
// pair) around "…", keeping as much of it as fits, the rest of `text` whole. When not even "…"
// and the rest fit, "…" and the rest. A text that does not hold `name`, or an empty `name`,
// comes back as it is.
QString FitNameInText(const QString& text, const QString& name, const QFontMetrics& metrics,
                      int width);

}  // namespace ui
