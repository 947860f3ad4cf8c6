// The colours of the core's colour roles: the desktop's usual system hues, brightened on a dark
// window, so light and dark themes both read well.
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "app/core/view/color.hpp"

namespace orvella::kit::style {

QColor color(view::color::AppColor role, const QPalette& palette);
// True when the palette's window is dark (a dark desktop theme).
bool is_dark(const QPalette& palette);
// The red of warnings and error texts, readable on the palette's window.
QColor error_color(const QPalette& palette);
// Draws the widget's text in the palette's secondary (dimmed) colour: text that explains rather
// than names.
inline void show_secondary(QWidget& widget) {
    widget.setForegroundRole(QPalette::PlaceholderText);
}
// The surface of the sidebar's tiles: a dark grey on a dark window, a light grey on any other.
QColor sidebar_tile_surface(const QPalette& palette);
// The window's secondary surface, a step away from its background: a review panel's fill.
QColor review_panel_surface(const QPalette& palette);

}  // namespace orvella::kit::style
