// Widgets made as view models arrive join the focus chain at its end; this puts them where they
// stand on screen.
#pragma once

#include <QWidget>
#include <vector>

namespace orvella::kit::workspace {

// Puts `widgets`, in this order, into the focus chain right before `next`.
void tab_before(QWidget& next, const std::vector<QWidget*>& widgets);

}  // namespace orvella::kit::workspace
