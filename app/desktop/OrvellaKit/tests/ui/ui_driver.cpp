#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

namespace {

std::vector<QWidget*>& scope() {
    static std::vector<QWidget*> windows;
    return windows;
}

// The current device's own windows (those without an owner): the scope's, or every one.
std::vector<QWidget*> device_windows() {
    if (!scope().empty()) {
        return scope();
    }
    std::vector<QWidget*> windows;
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (widget->parentWidget() == nullptr) {
            windows.push_back(widget);
        }
    }
    return windows;
}

// Whether the window is one of the current device's, or a sheet, dialog or menu one of them owns.
bool of_device(const QWidget* window) {
    if (scope().empty()) {
        return true;
    }
    for (const auto* widget = window; widget != nullptr; widget = widget->parentWidget()) {
        if (std::find(scope().begin(), scope().end(), widget) != scope().end()) {
            return true;
        }
    }
    return false;
}

// The current device's shown sheets, dialogs and menus: windows with an owner.
std::vector<QWidget*> open_owned_windows() {
    std::vector<QWidget*> open;
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->parentWidget() != nullptr &&
            widget->windowType() != Qt::ToolTip && of_device(widget)) {
            open.push_back(widget);
        }
    }
    return open;
}

QWidget* in_front() {
    auto* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->isVisible() && of_device(modal)) {
        return modal;
    }
    auto* active = QApplication::activeWindow();
    if (active != nullptr && active->isVisible() && of_device(active)) {
        return active;
    }
    return nullptr;
}

// When none of the device's windows is in front, the person clicks on the one that shows: an
// open sheet or dialog before the window it covers.
void bring_device_forward() {
    if (in_front() != nullptr) {
        return;
    }
    auto candidates = open_owned_windows();
    for (auto* window : device_windows()) {
        if (window->isVisible()) {
            candidates.push_back(window);
        }
    }
    if (!candidates.empty()) {
        candidates.front()->raise();
        candidates.front()->activateWindow();
        run_until([] { return in_front() != nullptr; }, std::chrono::seconds(2));
    }
}

bool named(const QWidget& widget, const QString& name) {
    return widget.objectName() == name;
}

bool named(const QWidget& widget, const QRegularExpression& pattern) {
    return pattern.match(widget.objectName()).hasMatch();
}

template <class Name>
QWidget* first_visible(const Name& name) {
    bring_device_forward();
    auto* front = in_front();
    if (front == nullptr) {
        return nullptr;
    }
    if (named(*front, name)) {
        return front;
    }
    for (auto* widget : front->findChildren<QWidget*>(name)) {
        // A window's children include the sheets it owns: only what the front window itself shows.
        if (widget->isVisible() && widget->window() == front) {
            return widget;
        }
    }
    return nullptr;
}

QString describe(const QWidget* window) {
    return window == nullptr
               ? QStringLiteral("no window")
               : QStringLiteral("\"%1\" (%2)").arg(window->objectName(), window->windowTitle());
}

QString describe(const QString& name) {
    return name;
}

QString describe(const QRegularExpression& pattern) {
    return pattern.pattern();
}

// Says, when a wait ends empty, what the person had in front instead.
template <class Name>
void report_missing(const Name& name) {
    std::fprintf(stderr, "ui driver: %s is not shown; in front: %s; open over it: %d\n",
                 qPrintable(describe(name)), qPrintable(describe(in_front())),
                 static_cast<int>(open_owned_windows().size()));
}

template <class Name>
QWidget* wait_for_visible(const Name& name, std::chrono::milliseconds limit) {
    QWidget* found = nullptr;
    if (!run_until([&] { return (found = first_visible(name)) != nullptr; }, limit)) {
        report_missing(name);
    }
    return found;
}

QWidget* focused_in_front() {
    auto* focused = QApplication::focusWidget();
    auto* front = in_front();
    return focused != nullptr && front != nullptr && focused->window() == front ? focused : nullptr;
}

// The items' object names, to say what a menu offered instead.
QString object_names(const QList<QAction*>& actions) {
    QStringList names;
    for (const auto* action : actions) {
        names << (action->isEnabled() ? action->objectName()
                                      : action->objectName() + QStringLiteral(" (disabled)"));
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

Within::Within(std::vector<QWidget*> windows) : previous_(std::move(windows)) {
    std::swap(previous_, scope());
    // Turning to this device: its windows come over the other's, its open sheets over them.
    for (auto* window : scope()) {
        if (window->isVisible()) {
            window->raise();
        }
    }
    for (auto* owned : open_owned_windows()) {
        owned->raise();
    }
    bring_device_forward();
}

Within::~Within() {
    std::swap(previous_, scope());
}

QWidget* front_window() {
    bring_device_forward();
    return in_front();
}

bool shows_busy(std::chrono::milliseconds limit) {
    return run_until(
        [] {
            auto* window = front_window();
            if (window == nullptr) {
                return false;
            }
            const auto bars = window->findChildren<QProgressBar*>();
            return std::any_of(bars.begin(), bars.end(), [](const QProgressBar* bar) {
                return bar->isVisible() && bar->maximum() == 0;
            });
        },
        limit);
}

namespace {

// Scrolled into view, as a person does before pointing at it.
void scroll_into_view(QWidget& target) {
    for (auto* parent = target.parentWidget(); parent != nullptr; parent = parent->parentWidget()) {
        if (auto* scroll = qobject_cast<QScrollArea*>(parent)) {
            scroll->ensureWidgetVisible(&target);
        }
    }
}

// Where a person points at a widget: the middle of what its parents let be drawn, none when they
// clip it all away (Qt still counts such a widget visible).
std::optional<QPoint> point_in_sight(QWidget& target) {
    scroll_into_view(target);
    const auto drawn = target.visibleRegion().boundingRect();
    if (drawn.isEmpty()) {
        return std::nullopt;
    }
    return drawn.center();
}

void click_in_sight(QWidget& widget, const QString& name) {
    // A sheet that just opened or grew lays its fields out a few turns later on a busy machine:
    // a person waits until they see the field.
    const QPointer<QWidget> alive(&widget);
    std::optional<QPoint> point;
    run_until([&] {
        point = alive ? point_in_sight(widget) : std::nullopt;
        return point.has_value() || !alive;
    });
    ASSERT_TRUE(alive) << name.toStdString() << " was closed before it came into sight";
    ASSERT_TRUE(point.has_value()) << name.toStdString() << " is clipped out of sight";
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, *point);
}

}  // namespace

QWidget* visible_widget(const QString& name) {
    return first_visible(name);
}

QWidget* visible_widget(const QRegularExpression& pattern) {
    return first_visible(pattern);
}

QWidget* wait_for(const QString& name, std::chrono::milliseconds limit) {
    return wait_for_visible(name, limit);
}

QWidget* wait_for(const QRegularExpression& pattern, std::chrono::milliseconds limit) {
    return wait_for_visible(pattern, limit);
}

QWidget* wait_for_enabled(const QString& name, std::chrono::milliseconds limit) {
    QWidget* found = nullptr;
    if (!run_until(
            [&] {
                found = visible_widget(name);
                return found != nullptr && found->isEnabled();
            },
            limit)) {
        report_missing(name);
        return nullptr;
    }
    return found;
}

void click(const QString& name) {
    auto* widget = wait_for_enabled(name);
    ASSERT_NE(widget, nullptr) << name.toStdString() << " never showed enabled in the window in "
                               << "front, " << describe(in_front()).toStdString();
    // A person points at what the window has drawn: a widget whose sheet grew is laid out first.
    ASSERT_TRUE(run_until([widget] { return !widget->rect().isEmpty(); }))
        << name.toStdString() << " was never laid out";
    click_in_sight(*widget, name);
}

void type_into(const QString& name, const QString& text) {
    auto* widget = wait_for_enabled(name);
    ASSERT_NE(widget, nullptr) << name.toStdString() << " never showed enabled in the window in "
                               << "front, " << describe(in_front()).toStdString();
    ASSERT_NO_FATAL_FAILURE(click_in_sight(*widget, name));
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}

void type_into_focus(const QString& text) {
    // A person reads what just opened before typing: the loop turns a few times meanwhile.
    capabilities::testing::run_for(std::chrono::milliseconds(200));
    QWidget* focused = nullptr;
    run_until([&] { return (focused = focused_in_front()) != nullptr; }, std::chrono::seconds(5));
    ASSERT_NE(focused, nullptr) << "a widget of " << describe(in_front()).toStdString()
                                << " has the keyboard focus";
    QTest::keyClicks(focused, text);
}

void size_main_window(const QSize& size) {
    auto* window = front_window();
    ASSERT_NE(window, nullptr);
    window->showNormal();
    window->resize(size);
    EXPECT_TRUE(run_until([window, &size] { return window->size() == size; }))
        << "the window takes " << size.width() << "x" << size.height() << ", not "
        << window->width() << "x" << window->height();
}

void press(Qt::Key key) {
    auto* focused = focused_in_front();
    ASSERT_NE(focused, nullptr) << "a widget of " << describe(in_front()).toStdString()
                                << " has the keyboard focus";
    QTest::keyClick(focused, key);
}

void press_return_for(const QString& submit_button) {
    ASSERT_NE(wait_for_enabled(submit_button), nullptr)
        << submit_button.toStdString() << " never showed enabled";
    press(Qt::Key_Return);
}

void choose_menu_item(QWidget& window, const QString& menu_name, const QString& item_name) {
    ASSERT_TRUE(
        run_until([&window] { return front_window() == &window; }, std::chrono::seconds(10)))
        << "the menus of " << describe(&window).toStdString() << " are in reach, but in front is "
        << describe(in_front()).toStdString();
    auto* menu = window.findChild<QMenu*>(menu_name);
    ASSERT_NE(menu, nullptr) << menu_name.toStdString();
    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible()) << "the window shows its menu bar";
    const auto title = bar->actionGeometry(menu->menuAction());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
    ASSERT_TRUE(run_until([menu] { return menu->isVisible(); })) << "the menu opens";
    QAction* item = nullptr;
    ASSERT_TRUE(run_until([&] {
        const auto actions = menu->actions();
        const auto named = std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
            return action->objectName() == item_name;
        });
        item = named != actions.end() ? *named : nullptr;
        return item != nullptr && item->isEnabled();
    })) << item_name.toStdString()
        << " is offered; the menu holds " << object_names(menu->actions()).toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
}

void choose_submenu_item(QWidget& window, const QString& menu_name, const QString& submenu_name,
                         const QRegularExpression& item_name) {
    ASSERT_NO_FATAL_FAILURE(choose_menu_item(window, menu_name, submenu_name));
    // The submenu of the entry just clicked (other menus may hold one of the same name).
    QMenu* submenu = nullptr;
    for (auto* action : window.findChild<QMenu*>(menu_name)->actions()) {
        if (action->objectName() == submenu_name) {
            submenu = action->menu();
        }
    }
    ASSERT_NE(submenu, nullptr) << submenu_name.toStdString();
    ASSERT_TRUE(run_until([submenu] { return submenu->isVisible(); })) << "the submenu opens";
    QAction* item = nullptr;
    ASSERT_TRUE(run_until([&] {
        for (auto* action : submenu->actions()) {
            if (action->isEnabled() && item_name.match(action->objectName()).hasMatch()) {
                item = action;
                return true;
            }
        }
        return false;
    })) << submenu_name.toStdString()
        << " offers " << item_name.pattern().toStdString();
    QTest::mouseClick(submenu, Qt::LeftButton, Qt::NoModifier,
                      submenu->actionGeometry(item).center());
}

namespace {

// Runs `open`, which pops up a menu, then clicks the menu's first enabled item whose object name
// matches; the menu runs a loop of its own until it closes, so the item is clicked from inside it.
QString pick_from_popup(const std::function<void()>& open, const QString& opener,
                        const QRegularExpression& item_name) {
    QString chosen;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            return;
        }
        timer.stop();
        for (auto* action : menu->actions()) {
            if (action->isEnabled() && item_name.match(action->objectName()).hasMatch()) {
                chosen = action->text();
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    timer.start();
    open();
    run_until([&timer] { return !timer.isActive(); });
    EXPECT_FALSE(chosen.isEmpty())
        << opener.toStdString() << " offers " << item_name.pattern().toStdString();
    return chosen;
}

}  // namespace

QString choose_from_menu(const QString& button, const QRegularExpression& item_name) {
    auto* opener = wait_for_enabled(button);
    if (opener == nullptr) {
        ADD_FAILURE() << button.toStdString() << " never showed enabled";
        return {};
    }
    return pick_from_popup(
        [opener] {
            QTest::mouseClick(opener, Qt::LeftButton, Qt::NoModifier, opener->rect().center());
        },
        button, item_name);
}

QString choose_from_context_menu(const QString& element, const QRegularExpression& item_name) {
    auto* target = wait_for(element);
    if (target == nullptr) {
        ADD_FAILURE() << element.toStdString() << " never showed";
        return {};
    }
    scroll_into_view(*target);
    return choose_from_context_menu_at(*target, target->rect().center(), element, item_name);
}

QString choose_from_context_menu_at(QWidget& widget, QPoint at, const QString& element,
                                    const QRegularExpression& item_name) {
    // A right click through the window, as the pointer gives it: the window turns it into the
    // request for the element's context menu.
    return pick_from_popup(
        [&widget, at] {
            QTest::mouseClick(widget.window()->windowHandle(), Qt::RightButton, Qt::NoModifier,
                              widget.mapTo(widget.window(), at));
        },
        element, item_name);
}

void expect_flow_ended(std::chrono::milliseconds limit) {
    if (run_until([] { return open_owned_windows().empty(); }, limit)) {
        return;
    }
    const auto open = open_owned_windows();
    if (!open.empty()) {
        screenshot("left-open");
        ADD_FAILURE() << describe(open.front()).toStdString() << " stays open after its flow ended";
    }
}

QRect placed(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

QSize give_size(QWidget& window, QSize size) {
    window.showNormal();
    run_until([&] { return !window.isMaximized(); }, std::chrono::seconds(2));
    window.resize(size.isEmpty() ? QSize(1, 1) : size);
    run_until([&] { return !size.isEmpty() && window.size() == size; }, std::chrono::seconds(2));
    QTest::qWait(400);
    return window.size();
}

void screenshot(const std::string& name) {
    static int index = 0;
    const char* folder = std::getenv("ORVELLA_UI_ARTIFACTS");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString path = QStringLiteral("%1/%2.%3")
                             .arg(folder != nullptr ? QString::fromLocal8Bit(folder)
                                                    : QStringLiteral(ORVELLA_UI_DEFAULT_ARTIFACTS))
                             .arg(QString::fromUtf8(test->test_suite_name()))
                             .arg(QString::fromUtf8(test->name()));
    if (index == 0) {
        // The scenario's first picture: an earlier run's go, so the folder shows this run alone.
        QDir(path).removeRecursively();
    }
    QDir().mkpath(path);
    // Let the windows finish drawing what they were just given.
    capabilities::testing::run_for(std::chrono::milliseconds(150));
    const auto file = QStringLiteral("%1/%2-%3.png")
                          .arg(path)
                          .arg(++index, 2, 10, QLatin1Char('0'))
                          .arg(QString::fromStdString(name));
    // The root window: every window on the display, whichever is in front.
    auto* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->grabWindow(0).save(file)) << file.toStdString();
}

void screenshot(const QWidget& /*inside*/, const std::string& name) {
    screenshot(name);
}

}  // namespace orvella::kit::ui_testing
