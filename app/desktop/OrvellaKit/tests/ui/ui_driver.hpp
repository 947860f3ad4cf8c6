// What the window tests do as a person would: look only at the window in front (the active
// window, or the sheet or dialog it holds open), find a widget there by its identifier, wait for
// it, type into it and click it with QTest events, check that no sheet or dialog stays open once
// its flow has ended, and keep a screenshot of the whole screen.
#pragma once

#include <QApplication>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QWidget>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/sanitized_build.hpp"

namespace orvella::kit::ui_testing {

// How long a step that derives a key at the application's work factor (a new identity, a lock,
// an unlock, a changed passphrase, a device asking to be admitted) is waited for: a minute at most
// here, but a sanitizer checks each of its memory accesses, and on a busy machine such steps
// outlasted the minute.
inline constexpr std::chrono::seconds key_derivation_wait =
    orvella::testing::support::sanitized_build ? std::chrono::minutes(10) : std::chrono::minutes(1);

// While it lives, the functions below look only in these windows (and the sheets and dialogs
// they own): with two devices on one display, each step names the device it is taken on. Taking
// a step on a device brings its windows over the other's, as a person turning to it does, and
// when none of them is active, the person activates the one that shows, as a click on it would.
class Within {
  public:
    explicit Within(std::vector<QWidget*> windows);
    ~Within();
    Within(const Within&) = delete;
    Within& operator=(const Within&) = delete;

  private:
    std::vector<QWidget*> previous_;
};

// The window a person works in now: the sheet or dialog open over the active window, else the
// active window; null when no window of the current device is shown.
QWidget* front_window();

// The visible widget with that object name in the window in front; null when none. A disabled
// widget is found too, so that a test can see it is disabled; clicking and typing need it enabled.
QWidget* visible_widget(const QString& name);
// The same for the first widget whose object name matches the pattern.
QWidget* visible_widget(const QRegularExpression& pattern);
// Waits for it; null after the limit.
QWidget* wait_for(const QString& name, std::chrono::milliseconds limit = std::chrono::seconds(20));
QWidget* wait_for(const QRegularExpression& pattern,
                  std::chrono::milliseconds limit = std::chrono::seconds(20));
// Waits for it to be visible and enabled in the window in front.
QWidget* wait_for_enabled(const QString& name,
                          std::chrono::milliseconds limit = std::chrono::seconds(20));

// Clicks the widget's centre with the left button; fails the test when it never shows enabled.
void click(const QString& name);
// Focuses the field with a click, selects what it holds and types the text key by key over it.
void type_into(const QString& name, const QString& text);
// Types the text key by key into whatever has the keyboard focus, as a person types without
// clicking first; fails the test when nothing in the window in front has it.
void type_into_focus(const QString& text);
// Sends one key to the widget that has the keyboard focus in the window in front.
void press(Qt::Key key);
// Presses Return in the focused field once the form's submit button shows enabled: typing
// reaches the core on the loop's next turn, and Return does nothing before the core has read it.
void press_return_for(const QString& submit_button);

// Opens the window's menu of that name and clicks its item of that name, as a person does; the
// window must be the one in front (a sheet open over it blocks its menus).
void choose_menu_item(QWidget& window, const QString& menu, const QString& item);
// The same for an item of one of that menu's submenus: opens the menu, clicks the submenu's
// entry, then the submenu's first enabled item whose object name matches.
void choose_submenu_item(QWidget& window, const QString& menu, const QString& submenu,
                         const QRegularExpression& item);
// Clicks the button, which pops up its menu, then the menu's first enabled item whose object name
// matches, as a person does; returns that item's text (empty, with a failure, when none matches).
QString choose_from_menu(const QString& button, const QRegularExpression& item);
// Right-clicks the element, scrolled into view first, which pops up its context menu, then clicks
// the menu's first enabled item whose object name matches; returns that item's text (empty, with a
// failure, when none matches).
QString choose_from_context_menu(const QString& element, const QRegularExpression& item);

// The same at a point of the widget (in its own coordinates), for an element drawn inside it
// such as a list's row; `element` names it in the failure.
QString choose_from_context_menu_at(QWidget& widget, QPoint at, const QString& element,
                                    const QRegularExpression& item);

// The end of a flow: within the limit, every sheet, dialog and menu of the current device has
// closed; fails the test naming the first that stays open.
void expect_flow_ended(std::chrono::milliseconds limit = std::chrono::seconds(10));

// Makes the window in front that size, as a person drags its corner; fails the test when it does
// not take it.
void size_main_window(const QSize& size);

// Within the limit, the window in front shows an indeterminate busy indicator.
bool shows_busy(std::chrono::milliseconds limit);

// The widget's rectangle in its window's coordinates.
QRect placed(const QWidget& widget);
// Gives the window that size, as a person drags its corner; an empty size asks for the
// smallest, which the window's own minimum holds. Returns the size it took.
QSize give_size(QWidget& window, QSize size);

// Writes the whole screen as "<folder>/<suite>.<test>/<index>-<name>.png", with the folder from
// $ORVELLA_UI_ARTIFACTS (the build folder's ui-screenshots by default), so a sheet or dialog
// left open shows beside the window.
void screenshot(const std::string& name);
// The same; the widget only names the screen (kept for the scenarios that point at what they
// show).
void screenshot(const QWidget& inside, const std::string& name);

}  // namespace orvella::kit::ui_testing
