// The window toolbar's context menu: its label styles (icon and text, icon only, text only), the
// window's current one checked. Choosing one restyles the toolbar, which stores the choice.
#pragma once

#include <QMainWindow>
#include <QMenu>
#include <memory>

namespace orvella::kit {

std::unique_ptr<QMenu> toolbar_label_style_menu(QMainWindow& window);

}  // namespace orvella::kit
