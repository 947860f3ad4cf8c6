// The shell's font variants, derived from the font a widget already has so themes keep their sizes.
#pragma once

#include <QFont>
#include <QStringList>

namespace orvella::kit::style {

// The same font in the desktop's monospaced family: text the user reads or types character by
// character.
inline QFont monospaced(QFont font) {
    font.setFamilies({QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    return font;
}

// The same font in bold: the line that names what a block is about.
inline QFont headline(QFont font) {
    font.setBold(true);
    return font;
}

}  // namespace orvella::kit::style
