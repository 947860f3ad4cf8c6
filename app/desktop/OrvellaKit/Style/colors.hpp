// The colours of the core's colour roles, taken from the palette where a role means a palette
// role, so light and dark themes both read well; the group and sentiment tints are fixed hues
// lightened or darkened to the window's background.
#pragma once

#include <QColor>
#include <QPalette>

#include "app/core/view/color.hpp"

namespace orvella::kit::style {

QColor color(view::color::AppColor role, const QPalette& palette);
// True when the palette's window is dark (a dark desktop theme).
bool is_dark(const QPalette& palette);
// The red of warnings and error texts, readable on the palette's window.
QColor error_color(const QPalette& palette);

}  // namespace orvella::kit::style
