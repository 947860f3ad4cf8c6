// A dark desktop theme as the shell's tests switch to it, for a widget or for the whole
// application while it runs.
#pragma once

#include <QColor>
#include <QPalette>
#include <utility>

namespace orvella::capabilities::testing {

// A dark desktop theme's full palette: light text on dark surfaces, dark bevels and dividers, a
// blue selection, and dimmed text where a widget is disabled.
inline QPalette dark_palette() {
    QPalette dark;
    for (const auto& [role, color] : {std::pair{QPalette::Window, QColor(30, 30, 30)},
                                      std::pair{QPalette::Base, QColor(36, 36, 36)},
                                      std::pair{QPalette::AlternateBase, QColor(44, 44, 44)},
                                      std::pair{QPalette::Button, QColor(45, 45, 45)},
                                      std::pair{QPalette::WindowText, QColor(Qt::white)},
                                      std::pair{QPalette::Text, QColor(Qt::white)},
                                      std::pair{QPalette::ButtonText, QColor(Qt::white)},
                                      std::pair{QPalette::BrightText, QColor(255, 105, 97)},
                                      std::pair{QPalette::PlaceholderText, QColor(150, 150, 150)},
                                      std::pair{QPalette::Light, QColor(75, 75, 75)},
                                      std::pair{QPalette::Midlight, QColor(60, 60, 60)},
                                      std::pair{QPalette::Mid, QColor(70, 70, 70)},
                                      std::pair{QPalette::Dark, QColor(20, 20, 20)},
                                      std::pair{QPalette::Shadow, QColor(Qt::black)},
                                      std::pair{QPalette::Highlight, QColor(10, 132, 255)},
                                      std::pair{QPalette::HighlightedText, QColor(Qt::white)},
                                      std::pair{QPalette::Link, QColor(64, 156, 255)},
                                      std::pair{QPalette::LinkVisited, QColor(191, 90, 242)},
                                      std::pair{QPalette::ToolTipBase, QColor(50, 50, 50)},
                                      std::pair{QPalette::ToolTipText, QColor(Qt::white)}}) {
        dark.setColor(role, color);
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(QPalette::Disabled, role, QColor(110, 110, 110));
    }
    return dark;
}

}  // namespace orvella::capabilities::testing
