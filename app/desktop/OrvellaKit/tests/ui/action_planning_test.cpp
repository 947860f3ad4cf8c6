// Planning work in the real application against the local server: on an onboarded account the
// tasks screen's Add action plans a one-time event for a contact on a day picked in the calendar,
// then a commitment the contact owns that repeats every 2 weeks on two weekdays, built in the
// recurrence editor; both are listed on the tasks screen. The commitment's first task is written
// and completed, and its next occurrence takes its place. Planning the event again is refused by
// the core, whose reason shows above the form with the form kept, and Cancel closes it. The
// commitment is ended from its details after its confirmation lists what goes; the event is
// deleted after its confirmation lists what goes and takes the contact's next step in its place.
// Started again, the screen lists neither. A screenshot of every form and confirmation. Run
// through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using ActionPlanning = AppSession;

const QString recurrence = QStringLiteral("workspace.action.recurrence.choice");

TEST_F(ActionPlanning, PlansAnEventAndARecurringCommitmentAndIsRefusedADuplicate) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);

    // A one-time event for Grace on a day picked in the calendar.
    ASSERT_NO_FATAL_FAILURE(open_action_for_grace("Coffee with Grace"));
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 3));
    screenshot("event-form");
    ASSERT_NO_FATAL_FAILURE(save_action());
    expect_flow_ended();
    EXPECT_TRUE(run_until([] { return !task_row_named("Coffee with Grace").isEmpty(); }))
        << "the event is listed: " << listed_task_rows().join(' ').toStdString();
    screenshot("event-listed");

    // A commitment Grace owns, every 2 weeks on Monday and Thursday.
    ASSERT_NO_FATAL_FAILURE(open_action_for_grace("Send the draft"));
    click("workspace.action.kind.choice.commitment");
    ASSERT_NE(wait_for_enabled("workspace.action.owner.choice.theirs"), nullptr)
        << "a commitment has an owner";
    click("workspace.action.owner.choice.theirs");
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 1));
    ASSERT_NO_FATAL_FAILURE(choose_in_picker(recurrence, "Custom"));
    ASSERT_NE(wait_for(recurrence + ".weekdays.monday"), nullptr) << "the recurrence editor opens";
    ASSERT_NO_FATAL_FAILURE(choose_cells(recurrence + ".weekdays", {"monday", "thursday"}));
    type_into(recurrence + ".interval", "2");
    ASSERT_NE(wait_for_enabled(recurrence + ".submit"), nullptr)
        << "the custom rule can be applied";
    screenshot("recurrence-editor");
    click(recurrence + ".submit");
    EXPECT_TRUE(run_until([] {
        return visible_widget(recurrence + ".weekdays.monday") == nullptr;
    })) << "the editor closes once its rule is applied";
    screenshot("commitment-form");
    ASSERT_NO_FATAL_FAILURE(save_action());
    expect_flow_ended();
    EXPECT_TRUE(run_until([] { return !task_row_named("Send the draft").isEmpty(); }))
        << "the commitment is listed: " << listed_task_rows().join(' ').toStdString();
    EXPECT_FALSE(task_row_named("Coffee with Grace").isEmpty());
    screenshot("both-listed");

    // The commitment's first task: its entry written and completed, the next occurrence listed.
    const auto first_draft = task_row_named("Send the draft");
    ASSERT_NO_FATAL_FAILURE(choose_task_row(first_draft));
    ASSERT_NE(wait_for("tasks.journal.observations.input"), nullptr) << "the entry form shows";
    type_into("tasks.journal.observations.input", "Grace sent the first draft.");
    click("tasks.journal.sentiment.choice.positive");
    type_into("tasks.journal.comments.input", "Read it this week.");
    ASSERT_NE(wait_for_enabled("tasks.journal.complete.button"), nullptr)
        << "the commitment's first task can be completed";
    screenshot("commitment-entry-written");
    click("tasks.journal.complete.button");
    EXPECT_TRUE(run_until([&] {
        const auto next = task_row_named("Send the draft");
        return !next.isEmpty() && next != first_draft;
    })) << "the next occurrence is listed: "
        << listed_task_rows().join(' ').toStdString();
    screenshot("commitment-first-completed");

    // The same event again: the core refuses it and says why above the kept form.
    ASSERT_NO_FATAL_FAILURE(open_action_for_grace("Coffee with Grace"));
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 3));
    ASSERT_NO_FATAL_FAILURE(save_action());
    auto* failure = qobject_cast<QLabel*>(wait_for("workspace.action.failure"));
    ASSERT_NE(failure, nullptr) << "the refusal shows";
    EXPECT_TRUE(failure->text().startsWith(QStringLiteral("Action already exists as ")))
        << failure->text().toStdString();
    auto* name = qobject_cast<QLineEdit*>(visible_widget("workspace.action.title.input"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Coffee with Grace")) << "the form is kept";
    screenshot("duplicate-refused");
    click("workspace.action.cancel.button");
    expect_flow_ended();

    // The recurring commitment ends after its review, while the event is still Grace's next
    // step: its open occurrence leaves the list.
    ASSERT_NO_FATAL_FAILURE(
        open_confirmation_from_details("Send the draft", "tasks.action.end.button"));
    ASSERT_NO_FATAL_FAILURE(confirm_change("end-confirmation"));
    EXPECT_TRUE(run_until([] { return task_row_named("Send the draft").isEmpty(); }))
        << "the ended commitment leaves the list: " << listed_task_rows().join(' ').toStdString();
    screenshot("ended");

    // The event goes after its review, which asks for Grace's next step in its place.
    ASSERT_NO_FATAL_FAILURE(
        open_confirmation_from_details("Coffee with Grace", "tasks.action.delete.button"));
    ASSERT_NE(wait_for_enabled("action.delete.nextaction.choice.deferred"), nullptr)
        << "the review asks for the contact's next step";
    click("action.delete.nextaction.choice.deferred");
    ASSERT_NE(wait_for_enabled("action.delete.nextaction.date.menu"), nullptr);
    choose_from_menu("action.delete.nextaction.date.menu",
                     QRegularExpression(QStringLiteral(R"(\.option\.offset\.in-1-week\.button$)")));
    ASSERT_NO_FATAL_FAILURE(confirm_change("delete-confirmation"));
    EXPECT_TRUE(run_until([] { return task_row_named("Coffee with Grace").isEmpty(); }))
        << "the deleted event leaves the list: " << listed_task_rows().join(' ').toStdString();
    screenshot("deleted");

    // Started again, the ended commitment and the deleted event stay gone.
    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    EXPECT_TRUE(run_until([] { return !listed_task_rows().isEmpty(); }));
    EXPECT_TRUE(task_row_named("Send the draft").isEmpty())
        << "the ended commitment stays gone: " << listed_task_rows().join(' ').toStdString();
    EXPECT_TRUE(task_row_named("Coffee with Grace").isEmpty()) << "the deleted event stays gone";
    screenshot("restarted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
