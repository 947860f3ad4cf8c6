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

}  // namespace orvella::kit::style
