// A refused command says why, in the real application against the local server: on an account
// onboarded with Grace, the contact form with only the names typed names the context, the group
// and the next action under it and on its refused Save, and less as they are given; the action form
// with only its name names the date; a coffee's entry with nothing written names the observations,
// the reaction and the comments on its refused Complete, and no line until it is changed. Once the
// entry is completed Grace has history, and her screen's refused Delete says so when the pointer
// rests on it. A screenshot of every refusal. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/real_pointer.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using Refusals = AppSession;

const QString missing_line = QStringLiteral("app.form.missing.label");

// Waits until the line under the open form reads `expected`, and the refused button says the
// same on hover and to a screen reader.
void expect_missing(const QString& button, const QString& expected) {
    QString shown;
    EXPECT_TRUE(run_until([&] {
        auto* line = qobject_cast<QLabel*>(visible_widget(missing_line));
        shown = line != nullptr ? line->text() : QString();
        return shown == expected;
    })) << "the form names what is missing: "
        << shown.toStdString();
    auto* refused = visible_widget(button);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_EQ(refused->toolTip(), expected);
    EXPECT_EQ(refused->accessibleDescription(), expected);
}

TEST_F(Refusals, EachRefusedCommandSaysWhatIsMissingOrWhy) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));

    // A new contact with only the names: the context, the group and the next action are missing.
    click("sidebar.add-contact.button");
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr) << "the contact form opens";
    type_into("workspace.contact.first.input", "Alan");
    type_into("workspace.contact.last.input", "Turing");
    ASSERT_NO_FATAL_FAILURE(
        expect_missing("workspace.contact.save.button",
                       QStringLiteral("Context, Relationship group, Next action")));
    screenshot("contact-form-refused");
    type_into("workspace.contact.context.input", "Met at the conference.");
    click("workspace.contact.group.choice.guide");
    ASSERT_NO_FATAL_FAILURE(
        expect_missing("workspace.contact.save.button", QStringLiteral("Next action")));
    click("workspace.contact.cancel.button");
    expect_flow_ended();

    // An action with its name alone: it has no date yet.
    QString grace;
    ASSERT_TRUE(run_until([&grace] {
        grace = listed_contact_id(QStringLiteral("Grace Hopper"));
        return !grace.isEmpty();
    })) << "the sidebar lists Grace";
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    click("workspace.action.add.button");
    ASSERT_NE(wait_for("workspace.action.title.input"), nullptr) << "the action form opens";
    type_into("workspace.action.title.input", "Quarterly review");
    ASSERT_NO_FATAL_FAILURE(expect_missing("workspace.action.save.button", QStringLiteral("Date")));
    screenshot("action-form-refused");
    click("workspace.action.cancel.button");
    expect_flow_ended();

    // Today's coffee with Grace, its entry not written: Complete names all three on hover and to
    // a screen reader; the line under the form waits for the person's first change.
    QString coffee;
    ASSERT_NO_FATAL_FAILURE(plan_coffee_with_grace(coffee));
    auto* complete = wait_for("tasks.journal.complete.button");
    ASSERT_NE(complete, nullptr);
    QString shown;
    EXPECT_TRUE(run_until([complete, &shown] {
        shown = complete->toolTip();
        return shown.startsWith(QStringLiteral("Observations, Reaction, Comments"));
    })) << "the entry names what is missing: "
        << shown.toStdString();
    EXPECT_FALSE(complete->isEnabled());
    EXPECT_EQ(complete->accessibleDescription(), shown);
    EXPECT_EQ(visible_widget(missing_line), nullptr);
    screenshot("entry-refused");
    ASSERT_NO_FATAL_FAILURE(complete_entry(coffee));

    // Grace has history now: her Delete is refused and says why when the pointer rests on it.
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    auto* remove = qobject_cast<QAbstractButton*>(wait_for("profile.contact.delete.button"));
    ASSERT_NE(remove, nullptr);
    const QString why =
        QStringLiteral("Completed history exists. Make this contact inactive instead.");
    EXPECT_TRUE(run_until([remove, &why] { return remove->toolTip() == why; }))
        << "the refusal's words, not its title: " << remove->toolTip().toStdString();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->accessibleDescription(), why);
    ASSERT_NO_FATAL_FAILURE(expect_tooltip_on_hover(*remove, why));
    screenshot("delete-refused");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
