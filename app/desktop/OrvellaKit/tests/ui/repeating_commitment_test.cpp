// A person's first repeating commitment in the window, at its first size (1200×720), against the
// local server: signed up and onboarded with Grace, a commitment is planned from the tasks screen
// with its repetition (every 2 weeks on Monday and Thursday) chosen before its date, then the date
// changed; the first task is due on the day chosen last, and the editor's start line follows it.
// That first task is completed early with an entry: the next one is due on one of the rule's days,
// the completed list names the occurrence the entry was for, and Grace's screen describes the
// entry as done, on the heat-map and among the recent entries.
// While the commitment is her only next step its End is refused, and resting the pointer on it
// says why; with a coffee planned, it ends after its confirmation. A screenshot of every step.
// Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QScrollArea>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/real_pointer.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using RepeatingCommitment = AppSession;

const QString commitment_name = QStringLiteral("Send the draft");

// The day as a task row reads it out ("Dec 28").
QString row_day(const QDate& day) {
    return QLocale(QLocale::English).toString(day, QStringLiteral("MMM d"));
}

// The commitment's open task, once its row reads the day; the row last listed when none does.
QString commitment_row_on(const QDate& day) {
    QString row;
    run_until([&] {
        row = task_row_named(commitment_name);
        return task_row_date(row) == row_day(day);
    });
    return row;
}

// The recurrence editor's start line reads the day.
void expect_start_line(const QDate& day) {
    const auto start = QLocale().toString(day, QLocale::LongFormat);
    EXPECT_TRUE(run_until([&start] { return !shown_text_starting(start).isEmpty(); }))
        << "the repetition starts on " << start.toStdString();
}

TEST_F(RepeatingCommitment, IsPlannedRepeatsFirstCompletedEarlyDescribedAsDoneAndEnded) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    auto& window = application->scene().active();
    EXPECT_EQ(window.size(), QSize(1200, 720)) << "the window opens at its first size";
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    screenshot("onboarded");

    // Repeats first: every 2 weeks on Monday and Thursday, before any date.
    const QString recurrence = QStringLiteral("workspace.action.recurrence.choice");
    ASSERT_NO_FATAL_FAILURE(open_action_for_grace(commitment_name));
    click("workspace.action.kind.choice.commitment");
    ASSERT_NE(wait_for_enabled("workspace.action.owner.choice.theirs"), nullptr);
    click("workspace.action.owner.choice.theirs");
    ASSERT_NO_FATAL_FAILURE(choose_in_picker(recurrence, "Custom"));
    ASSERT_NE(wait_for(recurrence + ".weekdays.monday"), nullptr) << "the recurrence editor opens";
    ASSERT_NO_FATAL_FAILURE(choose_cells(recurrence + ".weekdays", {"monday", "thursday"}));
    type_into(recurrence + ".interval", "2");
    screenshot("repeats-chosen-before-date");

    // Then the date, then another: the start line follows each.
    const auto today = QDate::currentDate();
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 3));
    expect_start_line(today.addDays(3));
    screenshot("date-chosen");
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 10));
    const auto chosen = today.addDays(10);
    expect_start_line(chosen);
    ASSERT_NE(wait_for_enabled(recurrence + ".submit"), nullptr) << "the rule can be applied";
    click(recurrence + ".submit");
    EXPECT_TRUE(run_until([&] {
        return visible_widget(recurrence + ".weekdays.monday") == nullptr;
    })) << "the editor closes once its rule is applied";
    expect_start_line(chosen);
    screenshot("date-changed");
    ASSERT_NO_FATAL_FAILURE(save_action());
    expect_flow_ended();

    // The first task is due on the day chosen last, not today nor the first day chosen.
    const auto first = commitment_row_on(chosen);
    EXPECT_EQ(task_row_date(first), row_day(chosen)) << "the first task is due on the chosen day: "
                                                     << listed_task_rows().join(' ').toStdString();
    screenshot("first-task-on-chosen-day");

    // Completed early with an entry; the next task is due on the rule's next day: the nearest
    // Monday or Thursday after the first, two weeks apart counting the week between.
    ASSERT_NO_FATAL_FAILURE(choose_task_row(first));
    ASSERT_NE(wait_for_enabled("tasks.journal.observations.input"), nullptr)
        << "the entry form shows for a task ahead";
    type_into("tasks.journal.observations.input", "Grace sent the outline early.");
    click("tasks.journal.sentiment.choice.positive");
    type_into("tasks.journal.comments.input", "Read it this week.");
    ASSERT_NE(wait_for_enabled("tasks.journal.complete.button"), nullptr)
        << "the task ahead can be completed";
    screenshot("entry-written-early");
    click("tasks.journal.complete.button");
    auto rule_day = chosen.addDays(1);
    while (rule_day.dayOfWeek() != Qt::Monday && rule_day.dayOfWeek() != Qt::Thursday) {
        rule_day = rule_day.addDays(1);
    }
    rule_day = rule_day.addDays(7);
    const auto next = commitment_row_on(rule_day);
    EXPECT_NE(next, first);
    EXPECT_EQ(task_row_date(next), row_day(rule_day))
        << "the next task falls on the rule's next day: "
        << task_row_date(task_row_named(commitment_name)).toStdString();
    screenshot("next-task-on-rule-day");

    // In the completed list the row done early reads as done today and names the occurrence it
    // was, so the rows of one series done ahead are told apart.
    choose_filter("tasks.task.filter.status.completed.button");
    QString done;
    EXPECT_TRUE(run_until([&done] {
        done = task_row_named(commitment_name);
        return done.startsWith(QStringLiteral("tasks.row.completed."));
    })) << "the completed list: "
        << listed_task_rows().join(' ').toStdString();
    EXPECT_EQ(task_row_date(done), row_day(chosen)) << "the row names its occurrence's day";
    screenshot("completed-early-names-its-occurrence");
    choose_filter("tasks.task.filter.status.open.button");

    // Grace's screen describes the entry as done today: on the heat-map and among the recent ones.
    QString grace;
    ASSERT_TRUE(run_until([&grace] {
        grace = listed_contact_id(QStringLiteral("Grace Hopper"));
        return !grace.isEmpty();
    }));
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    ASSERT_NE(wait_for("profile.heatmap"), nullptr);
    const auto done_today = QStringLiteral("profile.history.day.") + today.toString(Qt::ISODate) +
                            QStringLiteral(".entry.");
    EXPECT_NE(
        wait_for(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(done_today))),
        nullptr)
        << "the heat-map shows the entry on the day it was done";
    EXPECT_EQ(visible_widget("profile.history.empty"), nullptr) << "no \"no history\" text";
    EXPECT_TRUE(shown_text_starting(QStringLiteral("No completed history")).isEmpty());
    auto* card = wait_for(QRegularExpression(QStringLiteral(R"(^profile\.recent-entry\.[^.]+$)")));
    ASSERT_NE(card, nullptr) << "the entry is among the recent ones";
    for (const auto* label : card->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().startsWith(QStringLiteral("In ")))
            << "done work is not to come: " << label->text().toStdString();
    }
    screenshot("contact-heatmap-shows-entry-done");
    // A person scrolls down to the recent entries to read the one just written.
    if (auto* scroll = qobject_cast<QScrollArea*>(visible_widget("profile.individual.scroll"))) {
        scroll->ensureWidgetVisible(card);
    }
    screenshot("contact-recent-entry-done");

    // Her only next step: End is refused, and the pointer resting on it reads why.
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    ASSERT_NO_FATAL_FAILURE(choose_task_row(task_row_named(commitment_name)));
    auto* end = qobject_cast<QAbstractButton*>(wait_for("tasks.action.end.button"));
    ASSERT_NE(end, nullptr) << "the task offers End";
    const QString why = QStringLiteral(
        "This is the contact’s only next action. Plan another next action before ending it.");
    EXPECT_TRUE(run_until([end, &why] { return end->toolTip() == why; }))
        << "End says why it is refused: " << end->toolTip().toStdString();
    EXPECT_FALSE(end->isEnabled());
    EXPECT_EQ(end->accessibleDescription(), why);
    ASSERT_NO_FATAL_FAILURE(expect_tooltip_on_hover(*end, why));
    screenshot("end-refused-with-reason");

    // A coffee planned as another next step; then the commitment ends after its confirmation.
    ASSERT_NO_FATAL_FAILURE(open_action_for_grace(QStringLiteral("Coffee")));
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 20));
    ASSERT_NO_FATAL_FAILURE(save_action());
    expect_flow_ended();
    EXPECT_TRUE(run_until([] { return !task_row_named(QStringLiteral("Coffee")).isEmpty(); }));
    screenshot("coffee-planned");
    ASSERT_NO_FATAL_FAILURE(
        open_confirmation_from_details(commitment_name, "tasks.action.end.button"));
    ASSERT_NO_FATAL_FAILURE(confirm_change("end-confirmation"));
    EXPECT_TRUE(run_until([] { return task_row_named(commitment_name).isEmpty(); }))
        << "the ended commitment leaves the list: " << listed_task_rows().join(' ').toStdString();
    EXPECT_FALSE(task_row_named(QStringLiteral("Coffee")).isEmpty());
    screenshot("ended");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
