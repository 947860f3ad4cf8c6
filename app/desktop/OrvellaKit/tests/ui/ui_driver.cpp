#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;

QWidget* visible_widget(const QString& name) {
    for (auto* window : QApplication::topLevelWidgets()) {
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

QWidget* wait_for(const QString& name, std::chrono::milliseconds limit) {
    QWidget* found = nullptr;
    run_until([&] { return (found = visible_widget(name)) != nullptr; }, limit);
    return found;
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
    QTest::keyClicks(widget, text);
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
    const QString path = folder != nullptr ? QString::fromLocal8Bit(folder)
                                           : QStringLiteral(ORVELLA_UI_DEFAULT_ARTIFACTS);
    QDir().mkpath(path);
    // Let the window finish drawing what it was just given.
    capabilities::testing::run_for(std::chrono::milliseconds(150));
    const auto file = QStringLiteral("%1/%2-%3.png")
                          .arg(path)
                          .arg(++index, 2, 10, QLatin1Char('0'))
                          .arg(QString::fromStdString(name));
    EXPECT_TRUE(inside.window()->grab().save(file)) << file.toStdString();
}

}  // namespace orvella::kit::ui_testing
