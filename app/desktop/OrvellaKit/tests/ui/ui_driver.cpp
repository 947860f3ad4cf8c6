#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

namespace {

std::vector<QWidget*>& scope() {
    static std::vector<QWidget*> windows;
    return windows;
}

template <class Name>
QWidget* first_visible(const Name& name) {
    const auto everywhere = QApplication::topLevelWidgets();
    const auto windows =
        scope().empty() ? std::vector<QWidget*>(everywhere.begin(), everywhere.end()) : scope();
    for (auto* window : windows) {
        if (!window->isVisible()) {
            continue;
        }
        for (auto* widget : window->findChildren<QWidget*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
    }
    return nullptr;
}

template <class Name>
QWidget* wait_for_visible(const Name& name, std::chrono::milliseconds limit) {
    QWidget* found = nullptr;
    run_until([&] { return (found = first_visible(name)) != nullptr; }, limit);
    return found;
}

}  // namespace

Within::Within(std::vector<QWidget*> windows) : previous_(std::move(windows)) {
    std::swap(previous_, scope());
}

Within::~Within() {
    std::swap(previous_, scope());
}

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
    run_until(
        [&] {
            found = visible_widget(name);
            return found != nullptr && found->isEnabled();
        },
        limit);
    return found != nullptr && found->isEnabled() ? found : nullptr;
}

void click(const QString& name) {
    auto* widget = wait_for_enabled(name);
    ASSERT_NE(widget, nullptr) << name.toStdString() << " never showed enabled";
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

void type_into(const QString& name, const QString& text) {
    auto* widget = wait_for_enabled(name);
    ASSERT_NE(widget, nullptr) << name.toStdString() << " never showed enabled";
    widget->activateWindow();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
}

void press(Qt::Key key) {
    auto* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "a widget has the keyboard focus";
    QTest::keyClick(focused, key);
}

void press_return_for(const QString& submit_button) {
    ASSERT_NE(wait_for_enabled(submit_button), nullptr)
        << submit_button.toStdString() << " never showed enabled";
    press(Qt::Key_Return);
}

void choose_menu_item(QWidget& window, const QString& menu_name, const QString& item_name) {
    auto* menu = window.findChild<QMenu*>(menu_name);
    ASSERT_NE(menu, nullptr) << menu_name.toStdString();
    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    const auto title = bar->actionGeometry(menu->menuAction());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title.center());
    ASSERT_TRUE(run_until([menu] { return menu->isVisible(); })) << "the menu opens";
    QAction* item = nullptr;
    ASSERT_TRUE(run_until([&] {
        item = menu->findChild<QAction*>(item_name);
        return item != nullptr && item->isEnabled() && menu->actions().contains(item);
    })) << item_name.toStdString()
        << " is offered";
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
}

void screenshot(const QWidget& inside, const std::string& name) {
    static int index = 0;
    const char* folder = std::getenv("ORVELLA_UI_ARTIFACTS");
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString path = QStringLiteral("%1/%2.%3")
                             .arg(folder != nullptr ? QString::fromLocal8Bit(folder)
                                                    : QStringLiteral(ORVELLA_UI_DEFAULT_ARTIFACTS))
                             .arg(QString::fromUtf8(test->test_suite_name()))
                             .arg(QString::fromUtf8(test->name()));
    QDir().mkpath(path);
    // Let the window finish drawing what it was just given.
    capabilities::testing::run_for(std::chrono::milliseconds(150));
    const auto file = QStringLiteral("%1/%2-%3.png")
                          .arg(path)
                          .arg(++index, 2, 10, QLatin1Char('0'))
                          .arg(QString::fromStdString(name));
    // The whole screen, so a dialog or sheet left open shows beside the window.
    auto* screen = inside.window()->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->grabWindow(0).save(file)) << file.toStdString();
}

}  // namespace orvella::kit::ui_testing
