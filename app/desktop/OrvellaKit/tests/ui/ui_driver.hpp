// What the window tests do as a person would: find a widget by its identifier in whichever
// window is on screen, wait for it, type into it and click it with QTest events, and keep a
// screenshot of the window it is in.
#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <chrono>
#include <string>

namespace orvella::kit::ui_testing {

// The visible widget with that object name in any visible window; null when none.
QWidget* visible_widget(const QString& name);
// Waits for it; null after the limit.
QWidget* wait_for(const QString& name, std::chrono::milliseconds limit = std::chrono::seconds(20));
// Waits for it to be visible and enabled.
QWidget* wait_for_enabled(const QString& name,
                          std::chrono::milliseconds limit = std::chrono::seconds(20));

// Clicks the widget's centre with the left button; fails the test when it never shows enabled.
void click(const QString& name);
// Focuses the field with a click and types the text key by key.
void type_into(const QString& name, const QString& text);

// Opens the window's menu of that name and clicks its item of that name, as a person does.
void choose_menu_item(QWidget& window, const QString& menu, const QString& item);

// Writes the widget's window as "<folder>/<index>-<name>.png", with the folder from
// $ORVELLA_UI_ARTIFACTS (the build folder's ui-screenshots by default).
void screenshot(const QWidget& inside, const std::string& name);

}  // namespace orvella::kit::ui_testing
