// A Tab typed in prose is a tab, in the real application against the local server: in each prose
// field of the onboarding (the direction, a contact's context, a group's context), of Add Contact,
// of the user's and a group's forms and of a journal entry (observations, comments), "a", Tab, "b"
// typed as a person types leaves "a<Tab>b" in the field and the keyboard where it was: no key
// reaches the form's group segments or menus. Ctrl+Tab then moves on, so the form stays usable
// without the mouse. Whole-screen screenshots at 1200×720 and 1366×768. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using ProseTabs = AppSession;

// Types "a", Tab and "b" into the prose field as a person does, each key to whatever holds the
// keyboard: the tab and the "b" stay in the field, and the keyboard never leaves it, so no other
// control of the form (a group's segment, a menu) receives a key.
void expect_tab_stays_in(const QString& field) {
    SCOPED_TRACE(field.toStdString());
    type_into(field, QStringLiteral("a"));
    // The click gave the field the keyboard once its window is the active one.
    ASSERT_TRUE(run_until([&field] {
        const auto* focused = QApplication::focusWidget();
        return focused != nullptr && focused->objectName() == field;
    })) << "the click on the field gives it the keyboard";
    press(Qt::Key_Tab);
    auto* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), field.toStdString())
        << "the keyboard stays in the field";
    type_into_focus(QStringLiteral("b"));
    auto* prose = qobject_cast<QPlainTextEdit*>(visible_widget(field));
    ASSERT_NE(prose, nullptr);
    EXPECT_TRUE(run_until([prose] { return prose->toPlainText() == QStringLiteral("a\tb"); }))
        << "the field holds " << prose->toPlainText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), prose) << "the keyboard stays in the field";
    // Ctrl+Tab is the way out.
    QTest::keyClick(prose, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(QApplication::focusWidget(), prose) << "Ctrl+Tab moves the keyboard on";
}

TEST_F(ProseTabs, ATabTypedInAnyProseFieldStaysThereAndChangesNoChoice) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(size_main_window({1200, 720}));

    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("onboarding.user.context.input"));
    screenshot("prose-tab-direction-1200x720");
    ASSERT_NO_FATAL_FAILURE(reach_people_step("Ship a calmer release process."));

    // The onboarding's Add Contact, its group chosen before the tab is typed.
    click("onboarding.people.add.button");
    ASSERT_NE(wait_for("onboarding.people.contact.first.input"), nullptr);
    type_into("onboarding.people.contact.first.input", "Grace");
    type_into("onboarding.people.contact.last.input", "Hopper");
    click("onboarding.people.contact.group.choice.partner");
    click("onboarding.people.contact.nextaction.choice.deferred");
    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("onboarding.people.contact.context.input"));
    screenshot("prose-tab-onboarding-contact-1200x720");
    ASSERT_NE(wait_for_enabled("onboarding.people.contact.save.button"), nullptr);
    click("onboarding.people.contact.save.button");
    expect_flow_ended();

    ASSERT_NE(wait_for_enabled("onboarding.people.continue.button"), nullptr);
    click("onboarding.people.continue.button");
    ASSERT_NE(wait_for("onboarding.review.group.partner.context.input"), nullptr);
    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("onboarding.review.group.partner.context.input"));
    screenshot("prose-tab-review-1200x720");
    ASSERT_NE(wait_for_enabled("onboarding.review.finish.button"), nullptr);
    click("onboarding.review.finish.button");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);

    // The workspace's Add Contact at the larger size.
    ASSERT_NO_FATAL_FAILURE(size_main_window({1366, 768}));
    click("sidebar.add-contact.button");
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr);
    click("workspace.contact.group.choice.guide");
    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("workspace.contact.context.input"));
    screenshot("prose-tab-add-contact-1366x768");
    click("workspace.contact.cancel.button");
    expect_flow_ended();

    // The user's own form and a group's form, each from its screen.
    click("sidebar.user.row");
    ASSERT_NE(wait_for("profile.individual.name.user"), nullptr);
    click("app.screen.command.primary.toolbar.button");
    ASSERT_NE(wait_for("workspace.user.workflow"), nullptr) << "the user's form opens";
    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("workspace.user.context.input"));
    screenshot("prose-tab-user-1366x768");
    click("workspace.user.cancel.button");
    expect_flow_ended();
    click("sidebar.group.align.tile");
    ASSERT_NE(wait_for("profile.group.align.name"), nullptr);
    click("profile.group.edit.button");
    ASSERT_NE(wait_for("workspace.group.workflow"), nullptr) << "the group's form opens";
    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("workspace.group.context.input"));
    screenshot("prose-tab-group-1366x768");
    click("workspace.group.cancel.button");
    expect_flow_ended();
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);

    // A journal entry's observations and comments.
    QString coffee;
    ASSERT_NO_FATAL_FAILURE(plan_coffee_with_grace(coffee));
    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("tasks.journal.observations.input"));
    ASSERT_NO_FATAL_FAILURE(expect_tab_stays_in("tasks.journal.comments.input"));
    screenshot("prose-tab-journal-1366x768");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
