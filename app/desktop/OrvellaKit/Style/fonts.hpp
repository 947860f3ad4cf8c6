// The shell's font variants, derived from the font a widget already has so themes keep their sizes.
#pragma once

#include <QFont>
#include <QString>

namespace orvella::kit::style {

// A family the font database reports as fixed-pitch: the desktop's own monospaced font when it
// is one, else a common monospaced family that is installed, else any fixed-pitch family.
// "monospace" may resolve to a face that is monospaced to the eye but not marked fixed-pitch.
QString monospaced_family();

// The same font in a fixed-pitch family: text the user reads or types character by character.
QFont monospaced(QFont font);

// The same font in bold: the line that names what a block is about.
inline QFont headline(QFont font) {
    font.setBold(true);
    return font;
}

// The same font `scale` times as large at `weight`: the title 2 (1.4), title 3 (1.2), subheadline
// (0.92), caption (0.85) and caption 2 (0.78) styles.
inline QFont sized(QFont font, qreal scale, QFont::Weight weight = QFont::Normal) {
    font.setPointSizeF(font.pointSizeF() * scale);
    font.setWeight(weight);
    return font;
}

}  // namespace orvella::kit::style
