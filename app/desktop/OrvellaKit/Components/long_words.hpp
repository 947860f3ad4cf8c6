// A text that wraps at its spaces, with each word too wide for one line shortened to end in "…",
// so a long name breaks no line inside a word and pushes nothing past the edge.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace orvella::kit {

// The text with every word wider than `width` elided to that width; the text itself when none is.
QString elide_long_words(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace orvella::kit
