// Text in the warning red of the palette around it, kept so when that palette changes: the red is
// brighter on a dark window, so a colour set once would stay the old theme's after the desktop
// switches between light and dark.
#pragma once

#include <QPalette>

class QWidget;

namespace orvella::kit::style {

// Draws `role` of the widget's active and inactive groups in the warning red; the disabled group
// keeps the theme's dimmed colour, since a red label reads as ready to act.
void tint_error(QWidget& widget, QPalette::ColorRole role);
// Gives the widget's colours back to the palette around it.
void clear_error_tint(QWidget& widget);

}  // namespace orvella::kit::style
