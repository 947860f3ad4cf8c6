// The main window's frame a person uses around the workspace, in the real application against the
// local server, on an account onboarded with Grace: the View menu hides the sidebar and F9 brings
// it back; a right click on the toolbar turns its labels to icons only, then to text only, which
// the window still shows after a restart; and each command a row's swipe would offer is one click
// away on the row under the pointer or the chosen row: Grace's edit (which opens her form) and her
// deactivation, the user's own edit, and a due coffee's edit and delete, with the coffee's own
// toolbar row labelled as the window says and offering the same choice. A screenshot of every step.
// Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using WindowFrame = AppSession;
using namespace std::chrono_literals;

const QString add_contact = QStringLiteral("sidebar.add-contact.button");

QRegularExpression label_style(const char* style) {
    return QRegularExpression(QStringLiteral("^app\\.toolbar\\.label-style\\.%1\\.menu\\.button$")
                                  .arg(QLatin1String(style)));
}

// Waits until the toolbar's buttons, the sidebar's add-contact and the tasks screen's sort, label
// themselves in that style.
void expect_toolbar_style(Qt::ToolButtonStyle style) {
    for (const auto& name : {add_contact, QStringLiteral("tasks.task.sort")}) {
        EXPECT_TRUE(run_until([style, &name] {
            auto* button = qobject_cast<QToolButton*>(visible_widget(name));
            return button != nullptr && button->toolButtonStyle() == style;
        })) << name.toStdString()
            << " is labelled in style " << style;
    }
}

// Every button of the chosen journal task's toolbar row, the action's edit, the defer and the
// entry's transition, labelled in that style: none keeps a bare icon of its own.
void expect_task_toolbar_style(Qt::ToolButtonStyle style) {
    auto* edit = wait_for("tasks.action.edit.button");
    ASSERT_NE(edit, nullptr) << "the chosen task offers its action's edit";
    const auto buttons = edit->parentWidget()->findChildren<QToolButton*>();
    QStringList shown;
    for (auto* button : buttons) {
        if (button->isVisible()) {
            shown << button->objectName();
            EXPECT_EQ(button->toolButtonStyle(), style)
                << button->objectName().toStdString() << " is labelled in style " << style;
        }
    }
    EXPECT_EQ(shown.size(), 3) << shown.join(' ').toStdString();
}

// Waits until the button shows enabled where the window draws it: a button placed outside its
// list is clipped away, visible to Qt though a person sees nothing.
bool shows_drawn(const QString& name) {
    return run_until([&name] {
        auto* button = visible_widget(name);
        return button != nullptr && button->isEnabled() && !button->visibleRegion().isEmpty();
    });
}

TEST_F(WindowFrame, HidesTheSidebarKeepsTheToolbarsLabelsAndReachesEachSwipeCommandInOneClick) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    ASSERT_NE(wait_for("sidebar.root"), nullptr);
    auto& window = application->scene().active();

    // The View menu hides the sidebar; its item then offers to show it, as F9 does.
    ASSERT_NO_FATAL_FAILURE(
        choose_menu_item(window, "app.view.menu", "app.view.sidebar.menu.button"));
    EXPECT_TRUE(run_until([] { return visible_widget("sidebar.root") == nullptr; }))
        << "the sidebar hides";
    auto* toggle = window.findChild<QAction*>("app.view.sidebar.menu.button");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QStringLiteral("Show Sidebar"));
    screenshot("sidebar-hidden");
    press(Qt::Key_F9);
    EXPECT_TRUE(run_until([] { return visible_widget("sidebar.root") != nullptr; }))
        << "F9 shows the sidebar again";
    EXPECT_EQ(toggle->text(), QStringLiteral("Hide Sidebar"));
    screenshot("sidebar-shown");

    // The toolbar's context menu sets how its buttons are labelled.
    expect_toolbar_style(Qt::ToolButtonTextBesideIcon);
    EXPECT_FALSE(choose_from_context_menu(add_contact, label_style("icon-only")).isEmpty());
    expect_toolbar_style(Qt::ToolButtonIconOnly);
    screenshot("toolbar-icon-only");
    EXPECT_EQ(choose_from_context_menu(add_contact, label_style("text-only")),
              QStringLiteral("Text Only"));
    expect_toolbar_style(Qt::ToolButtonTextOnly);
    screenshot("toolbar-text-only");

    // Grace's row under the pointer offers her edit and her deactivation; edit opens her form.
    const auto grace = listed_contact_id("Grace Hopper");
    ASSERT_FALSE(grace.isEmpty());
    ASSERT_NO_FATAL_FAILURE(hover_contact_row(grace));
    const auto grace_edit = QStringLiteral("sidebar.contact.%1.edit.swipe").arg(grace);
    ASSERT_NE(wait_for_enabled(grace_edit, 10s), nullptr) << "her row offers her edit";
    EXPECT_NE(wait_for_enabled(QStringLiteral("sidebar.contact.%1.lifecycle.swipe").arg(grace)),
              nullptr)
        << "and her deactivation";
    screenshot("contact-row-commands");
    click(grace_edit);
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr) << "her form opens";
    click("workspace.contact.cancel.button");
    expect_flow_ended();

    // The user's row under the pointer offers the user's edit.
    auto* user_row = wait_for("sidebar.user.row");
    ASSERT_NE(user_row, nullptr);
    QTest::mouseMove(user_row, user_row->rect().center());
    ASSERT_NE(wait_for_enabled("sidebar.user.edit.swipe", 10s), nullptr)
        << "the user's row offers the edit";
    screenshot("user-row-commands");
    click("sidebar.user.edit.swipe");
    ASSERT_NE(wait_for("workspace.user.workflow"), nullptr) << "the user's form opens";
    click("workspace.user.cancel.button");
    expect_flow_ended();

    // The chosen journal row offers its edit and its delete.
    QString coffee;
    ASSERT_NO_FATAL_FAILURE(plan_coffee_with_grace(coffee));
    const auto coffee_id = task_row_id(coffee);
    EXPECT_NE(wait_for_enabled(QStringLiteral("tasks.task.%1.edit.swipe").arg(coffee_id), 10s),
              nullptr)
        << "the chosen coffee offers its edit";
    EXPECT_NE(wait_for_enabled(QStringLiteral("tasks.task.%1.delete.swipe").arg(coffee_id)),
              nullptr)
        << "and its delete";
    screenshot("task-row-commands");
    ASSERT_NO_FATAL_FAILURE(expect_task_toolbar_style(Qt::ToolButtonTextOnly));
    screenshot("task-toolbar-text-only");
    // That row is the toolbar's too: its right click sets the style for the whole window.
    EXPECT_FALSE(
        choose_from_context_menu("tasks.action.edit.button", label_style("icon-only")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(expect_task_toolbar_style(Qt::ToolButtonIconOnly));
    expect_toolbar_style(Qt::ToolButtonIconOnly);
    screenshot("task-toolbar-icon-only");
    EXPECT_FALSE(
        choose_from_context_menu("tasks.action.edit.button", label_style("text-only")).isEmpty());
    ASSERT_NO_FATAL_FAILURE(expect_task_toolbar_style(Qt::ToolButtonTextOnly));

    // Started again, the toolbar keeps its text-only labels.
    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    expect_toolbar_style(Qt::ToolButtonTextOnly);
    const auto coffee_edit = QStringLiteral("tasks.task.%1.edit.swipe").arg(coffee_id);
    EXPECT_TRUE(shows_drawn(coffee_edit)) << "the coffee, chosen again, offers its edit";
    screenshot("restarted");
    ASSERT_NO_FATAL_FAILURE(hover_task_row(coffee));
    EXPECT_TRUE(shows_drawn(coffee_edit)) << "and so does its row under the pointer";
}

}  // namespace
}  // namespace orvella::kit::ui_testing
