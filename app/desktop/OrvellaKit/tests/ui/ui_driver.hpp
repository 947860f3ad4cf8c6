// What the window tests do as a person would: find a widget by its identifier in whichever
// window is on screen, wait for it, type into it and click it with QTest events, and keep a
// screenshot of the screen it is on.
#pragma once

#include <QApplication>
#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <chrono>
#include <string>
#include <vector>

namespace orvella::kit::ui_testing {

// While it lives, the functions below look only in these windows (and the dialogs they own):
// with two devices on one display, each step names the device it is taken on.
class Within {
  public:
    explicit Within(std::vector<QWidget*> windows);
    ~Within();
    Within(const Within&) = delete;
    Within& operator=(const Within&) = delete;

  private:
    std::vector<QWidget*> previous_;
};

// The visible widget with that object name in any visible window; null when none.
QWidget* visible_widget(const QString& name);
// The same for the first widget whose object name matches the pattern.
QWidget* visible_widget(const QRegularExpression& pattern);
// Waits for it; null after the limit.
QWidget* wait_for(const QString& name, std::chrono::milliseconds limit = std::chrono::seconds(20));
QWidget* wait_for(const QRegularExpression& pattern,
                  std::chrono::milliseconds limit = std::chrono::seconds(20));
// Waits for it to be visible and enabled.
QWidget* wait_for_enabled(const QString& name,
                          std::chrono::milliseconds limit = std::chrono::seconds(20));

// Clicks the widget's centre with the left button; fails the test when it never shows enabled.
void click(const QString& name);
// Focuses the field with a click, selects what it holds and types the text key by key over it.
void type_into(const QString& name, const QString& text);
// Sends one key to the widget that has the keyboard focus in the active window.
void press(Qt::Key key);
// Presses Return in the focused field once the form's submit button shows enabled: typing
// reaches the core on the loop's next turn, and Return does nothing before the core has read it.
void press_return_for(const QString& submit_button);

// Opens the window's menu of that name and clicks its item of that name, as a person does.
void choose_menu_item(QWidget& window, const QString& menu, const QString& item);

// Writes the whole screen the widget's window is on as
// "<folder>/<suite>.<test>/<index>-<name>.png", with the folder from $ORVELLA_UI_ARTIFACTS (the
// build folder's ui-screenshots by default).
void screenshot(const QWidget& inside, const std::string& name);

}  // namespace orvella::kit::ui_testing
