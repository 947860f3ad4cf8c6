// The main window's toolbar is made of rows that the views above its columns hold (the sidebar's,
// the detail column's). Their tool buttons label themselves as the window's toolbar label style
// says, and a right click on a row offers that style's choice, as a window toolbar does.
#pragma once

#include <QToolButton>
#include <QWidget>

namespace orvella::kit {

// From the moment it shows in a main window on, the button follows that window's tool button
// style; in any other window (a sheet, a dialog) it keeps its own.
void follow_window_label_style(QToolButton& button);

// Marks the row as a part of the window's toolbar.
void mark_toolbar_row(QWidget& row);
// Whether the widget is a toolbar row or lies inside one, below `top`.
bool in_toolbar_row(const QWidget* widget, const QWidget* top);

}  // namespace orvella::kit
