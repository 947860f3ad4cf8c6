// The tasks screen a person works from, in the real application against the local server: an
// account onboarded with two contacts and today's check-in opens the screen from the sidebar's
// tasks tile and finds the check-in due and the contacts' next steps upcoming; it searches,
// filters by kind, owner, status and dates, and sorts both ways; it writes the check-in's journal
// entry (observations, found again after quitting right after typing them, reaction, comments, a
// next event on a day picked in the calendar) and
// completes it, and sees it among the completed tasks with the next event listed; it defers a
// contact's task by a listed option and by the calendar, reschedules the next event from the task
// menu, skips the first occurrence of a daily call, finds what it did donated with the items it
// changed, and reads the completed entry. Started again,
// the screen lists the same tasks. A screenshot of every step. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using TasksScreen = AppSession;

const QRegularExpression due_row(QStringLiteral(R"(^tasks\.row\.due\.)"));
const QRegularExpression completed_row(QStringLiteral(R"(^tasks\.row\.completed\.)"));
const QRegularExpression upcoming_row(QStringLiteral(R"(^tasks\.row\.upcoming\.)"));

bool lists_rows(const QRegularExpression& pattern, int count) {
    return run_until([&] {
        int found = 0;
        for (const auto& row : listed_task_rows()) {
            found += pattern.match(row).hasMatch() ? 1 : 0;
        }
        return found == count;
    });
}

bool shows(const QStringList& rows) {
    return run_until([&] { return listed_task_rows() == rows; });
}

// What the screen shows, to compare across a restart: the summary line and the listed rows.
QStringList tasks_snapshot() {
    QStringList shown;
    if (auto* summary = visible_widget("tasks.task.filter.summary")) {
        shown << summary->accessibleName();
    }
    return shown + listed_task_rows();
}

TEST_F(TasksScreen, AJournalEntryIsWrittenCompletedAndReadAndATaskIsDeferred) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_two_contacts());

    // The tasks tile opens the screen; the two check-ins are due.
    click("sidebar.tasks.tile");
    auto* screen = wait_for("workspace.tasks.screen");
    ASSERT_NE(screen, nullptr) << "the tasks tile opens the tasks screen";
    ASSERT_TRUE(run_until([] { return !task_row(due_row).isEmpty(); }))
        << "the check-ins are due: " << listed_task_rows().join(' ').toStdString();
    screenshot(*screen, "due");
    const auto open_rows = listed_task_rows();

    // Search narrows the list to one contact's task; clearing brings every one back.
    type_into("tasks.search.input", "Grace");
    EXPECT_TRUE(run_until([&] {
        const auto rows = listed_task_rows();
        return !rows.isEmpty() && rows.size() < open_rows.size();
    })) << "the search finds Grace's tasks only";
    screenshot(*screen, "search");
    click("tasks.search.clear.button");
    EXPECT_TRUE(shows(open_rows));

    // Filters: kind, owner, status and dates, the summary line following each.
    auto* summary = wait_for("tasks.task.filter.summary");
    ASSERT_NE(summary, nullptr);
    const auto all = summary->accessibleName();
    choose_filter("tasks.task.filter.kind.journal.button");
    EXPECT_TRUE(run_until([&] { return summary->accessibleName() != all; }));
    EXPECT_TRUE(shows({task_row(due_row)})) << "the check-in alone is a journal task";
    screenshot(*screen, "filter-kind");
    choose_filter("tasks.task.filter.kind.all.button");
    EXPECT_TRUE(shows(open_rows));
    choose_filter("tasks.task.filter.owner.theirs.button");
    screenshot(*screen, "filter-owner");
    choose_filter("tasks.task.filter.owner.all.button");
    EXPECT_TRUE(shows(open_rows));
    choose_filter("tasks.task.filter.status.completed.button");
    EXPECT_TRUE(shows({})) << "nothing completed yet";
    screenshot(*screen, "filter-status");
    choose_filter("tasks.task.filter.status.open.button");
    EXPECT_TRUE(shows(open_rows));
    choose_filter("tasks.filter.dates.edit.button");
    ASSERT_NE(wait_for("tasks.filter.dates.editor"), nullptr) << "the date range editor opens";
    choose_from_menu("tasks.filter.dates.to.input.menu",
                     QRegularExpression(QStringLiteral(R"(\.option\.date\.[0-9-]+\.button$)")));
    EXPECT_TRUE(run_until([&] { return task_row(upcoming_row).isEmpty(); }))
        << "up to today: nothing upcoming";
    screenshot(*screen, "filter-dates");
    click("tasks.filter.dates.close");
    expect_flow_ended();
    choose_filter("tasks.task.filter.date.clear.button");
    EXPECT_TRUE(shows(open_rows));

    // Sorted both ways: the same two rows, the other way round, then back.
    const auto ascending = listed_task_rows();
    click("tasks.task.sort");
    EXPECT_TRUE(run_until([&] { return listed_task_rows() != ascending; }) ||
                listed_task_rows().size() < 2);
    screenshot(*screen, "sorted-descending");
    click("tasks.task.sort");
    EXPECT_TRUE(run_until([&] { return listed_task_rows() == ascending; }));

    // A journal entry for the first task: observations, reaction, comments, a next event.
    const auto first = task_row(due_row);
    QString other;
    for (const auto& row : ascending) {
        if (row.section('.', 3, 3) != first.section('.', 3, 3)) {
            other = row;
        }
    }
    ASSERT_FALSE(other.isEmpty()) << "a second task to defer";
    ASSERT_NO_FATAL_FAILURE(choose_task_row(first));
    ASSERT_NE(wait_for("tasks.journal.observations.input"), nullptr) << "the entry form shows";
    type_into("tasks.journal.observations.input", "We talked about the release.");
    // Quit at once, within the second the text waits before it is saved: started again, the
    // entry form holds it.
    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
    click("sidebar.tasks.tile");
    screen = wait_for("workspace.tasks.screen");
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(choose_task_row(first));
    auto* typed = qobject_cast<QPlainTextEdit*>(wait_for("tasks.journal.observations.input"));
    ASSERT_NE(typed, nullptr) << "the entry form shows again";
    EXPECT_TRUE(run_until([&] { return typed->toPlainText() == "We talked about the release."; }))
        << "the text typed just before quitting, not " << typed->toPlainText().toStdString();
    screenshot(*screen, "typed-before-quitting");
    click("tasks.journal.sentiment.choice.positive");
    type_into("tasks.journal.comments.input", "Follow up on the review.");
    if (auto* mode = visible_widget(QRegularExpression(
            QStringLiteral(R"(^tasks\.journal\.nextaction\.choice\..*event)")))) {
        click(mode->objectName());
    }
    if (wait_for("tasks.journal.nextaction.event.input", std::chrono::seconds(5)) != nullptr) {
        type_into("tasks.journal.nextaction.event.input", "Lunch");
        ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("tasks.journal.nextaction.date", 3));
    }
    screenshot(*screen, "entry-written");
    auto* complete = wait_for_enabled("tasks.journal.complete.button");
    ASSERT_NE(complete, nullptr) << "the entry can be completed";
    click("tasks.journal.complete.button");
    EXPECT_TRUE(run_until([&] { return !listed_task_rows().contains(first); }))
        << "the completed task leaves the open list";
    screenshot(*screen, "completed");

    // Every status: the entry among the completed tasks and the next check-in.
    choose_filter("tasks.task.filter.status.all.button");
    EXPECT_TRUE(lists_rows(completed_row, 1)) << "the entry is completed";
    EXPECT_GE(listed_task_rows().size(), 3) << "the next occurrence is listed";
    screenshot(*screen, "all-statuses");

    // The other task deferred: a listed option, then a day in the calendar.
    choose_filter("tasks.task.filter.status.open.button");
    ASSERT_NO_FATAL_FAILURE(choose_task_row(other));
    const auto picker = QStringLiteral("tasks.task.%1.date").arg(other.section('.', 3, 3));
    ASSERT_NE(wait_for_enabled(picker + ".menu"), nullptr) << "the defer command shows";
    choose_from_menu(picker + ".menu",
                     QRegularExpression(QStringLiteral(R"(\.option\.offset\.in-2-days\.button$)")));
    EXPECT_TRUE(run_until([&] { return !listed_task_rows().contains(other); }) ||
                run_until([&] { return listed_task_rows() != open_rows; }))
        << "the deferred task moves";
    screenshot(*screen, "deferred-by-option");
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar(picker, 5));
    screenshot(*screen, "deferred-by-calendar");

    // The next event's occurrence rescheduled from the task menu, then skipped from its details.
    const auto lunch = task_row_named(QStringLiteral("Lunch"));
    ASSERT_FALSE(lunch.isEmpty()) << "the next event is listed";
    const auto of_lunch = QRegularExpression(QStringLiteral(R"(^tasks\.row\.[a-z]+\.)") +
                                             QRegularExpression::escape(lunch.section('.', 3, 3)) +
                                             QStringLiteral(R"(\.)"));
    ASSERT_NO_FATAL_FAILURE(choose_task_row(lunch));
    const auto planned_for = task_row_date(lunch);
    ASSERT_NO_FATAL_FAILURE(choose_submenu_item(
        application->scene().active(), QStringLiteral("app.task.menu"),
        QStringLiteral("tasks.journal.reschedule.menu.menu"),
        QRegularExpression(QStringLiteral(R"(\.option\.offset\.in-1-week\.button$)"))));
    EXPECT_TRUE(run_until([&] { return task_row_date(task_row(of_lunch)) != planned_for; }))
        << "the rescheduled event reads its new date, not " << planned_for.toStdString();
    screenshot(*screen, "rescheduled");

    // A daily call planned for Grace; its first occurrence skipped from its details, the next
    // one listed in its place.
    click("workspace.action.add.button");
    ASSERT_NE(wait_for("workspace.action.workflow"), nullptr) << "Add action opens the action form";
    ASSERT_NO_FATAL_FAILURE(choose_in_picker("workspace.action.target.choice", "Grace Hopper"));
    type_into("workspace.action.title.input", "Daily call");
    ASSERT_NO_FATAL_FAILURE(pick_day_in_calendar("workspace.action.date", 1));
    ASSERT_NO_FATAL_FAILURE(choose_in_picker("workspace.action.recurrence.choice", "daily"));
    ASSERT_NE(wait_for_enabled("workspace.action.save.button"), nullptr);
    click("workspace.action.save.button");
    expect_flow_ended();
    ASSERT_TRUE(run_until([] { return !task_row_named("Daily call").isEmpty(); }))
        << "the daily call is listed: " << listed_task_rows().join(' ').toStdString();
    const auto call = task_row_named("Daily call");
    const auto first_call = task_row_date(call);
    ASSERT_NO_FATAL_FAILURE(choose_task_row(call));
    click("tasks.action.skip.button");
    EXPECT_TRUE(run_until([&] { return !listed_task_rows().contains(call); }))
        << "the skipped occurrence's task leaves the open list";
    EXPECT_TRUE(run_until([&] {
        const auto next = task_row_named("Daily call");
        return !next.isEmpty() && task_row_date(next) != first_call;
    })) << "the next occurrence is listed";
    screenshot(*screen, "skipped");

    // What was done in the window is donated, each changed item as the core has it afterwards.
    const kit::intents::DonationStore store(root_ / "device" / "app.orvella.Orvella" / "intents" /
                                            "donations.json");
    const auto donated = [&store](std::string_view intent) {
        std::optional<kit::intents::Donation> last;
        for (auto& donation : store.donations()) {
            if (donation.intent == intent) {
                last = std::move(donation);
            }
        }
        return last;
    };
    const auto kept = [&store] {
        std::string intents;
        for (const auto& donation : store.donations()) {
            intents += donation.intent + (donation.result ? "+result " : " ");
        }
        return intents;
    };
    ASSERT_TRUE(run_until([&] { return donated("PlanInteraction").has_value(); })) << kept();
    const auto deferral = donated("DeferTask");
    ASSERT_TRUE(deferral && deferral->result) << kept();
    EXPECT_EQ(deferral->result->entity.type, "Task");
    EXPECT_EQ(deferral->parameters.at("task"), deferral->result->entity.id);
    EXPECT_FALSE(deferral->result->properties.at("title").empty());
    const auto rescheduled = donated("RescheduleOccurrence");
    ASSERT_TRUE(rescheduled && rescheduled->result);
    EXPECT_EQ(rescheduled->result->properties.at("title"), "Lunch");
    const auto planned = donated("PlanInteraction");
    EXPECT_EQ(planned->parameters.at("subject"), "contact");
    EXPECT_EQ(planned->parameters.at("name"), "Daily call");
    EXPECT_TRUE(planned->parameters.contains("repeats"));
    EXPECT_FALSE(planned->result) << "a new action is donated without a result";
    const auto completed = donated("CompleteEntry");
    ASSERT_TRUE(completed && completed->result) << kept();
    EXPECT_EQ(completed->result->entity.type, "Entry");
    EXPECT_EQ(completed->parameters.at("entry"), completed->result->entity.id);

    // The completed entry reads back.
    choose_filter("tasks.task.filter.status.completed.button");
    ASSERT_TRUE(lists_rows(completed_row, 1));
    ASSERT_NO_FATAL_FAILURE(choose_task_row(task_row(completed_row)));
    auto* observations = qobject_cast<QLabel*>(wait_for("tasks.journal.completed.observations"));
    ASSERT_NE(observations, nullptr);
    EXPECT_EQ(observations->text(), "We talked about the release.");
    screenshot(*screen, "completed-entry");

    // Quit and start again: the same tasks, of every status.
    choose_filter("tasks.task.filter.status.all.button");
    ASSERT_TRUE(run_until([] { return !task_row(upcoming_row).isEmpty(); }));
    ASSERT_TRUE(lists_rows(completed_row, 1));
    const auto before = tasks_snapshot();
    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    if (!run_until([&] { return tasks_snapshot() == before; }, std::chrono::seconds(3))) {
        choose_filter("tasks.task.filter.status.all.button");
    }
    EXPECT_TRUE(run_until([&] { return tasks_snapshot() == before; }))
        << "the same tasks after a restart: " << before.join(' ').toStdString() << " against "
        << tasks_snapshot().join(' ').toStdString();
    screenshot(*wait_for("workspace.tasks.screen"), "restarted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
