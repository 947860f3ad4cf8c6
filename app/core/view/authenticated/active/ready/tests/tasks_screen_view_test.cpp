// The tasks screen driven through the ready model with the events its view model carries: the
// work of an onboarded workspace listed as due and upcoming, searched, filtered and sorted, a task
// selected with its journal entry form, an occurrence deferred, rescheduled and skipped, and a
// schedule task's form filled in until it creates the next action, completed work dated by the
// day it was done in its row and its details alike, and a completion no calendar day holds failing
// the workspace rather than showing a wrong date.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/action/delete.hpp"
#include "app/core/domain/work/action/edit_series.hpp"
#include "app/core/domain/work/action/end.hpp"
#include "app/core/domain/work/entry/complete.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/testing/ready_event.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/view/authenticated/active/ready/avatar/avatar_statuses.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/screen/tasks_screen_view_model.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks/task_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/tasks_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/active_workspace_view_model.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/individual_screen.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/workspace_notice.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/workspace_activity_view_model.hpp"
#include "app/core/workspace_activity/active/active_workspace.hpp"
#include "app/core/workspace_activity/screens/navigation/screen.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen.hpp"
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section_event.hpp"

namespace orvella::view::authenticated::active::ready {
namespace {

namespace model_ready = model::initialized::authenticated::active::ready;
namespace tasks_screen = ::orvella::workspace_activity::screens::tasks;
using documents::people::individual::IndividualId;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::schedule::Schedule;
using model_ready::testing::harness_workspace;
using model_ready::testing::ready_part;
using model_ready::testing::ReadyHarness;
using task_summaries::screen::TasksViewModel;
using task_summaries::tasks::TaskSummarySectionKindViewModel;
using task_summaries::tasks::TaskSummaryViewModel;
using temporal::date::Date;

// The harness drives the ready model alone, so the part of the application event meant for that
// model is taken out first.
void send(ReadyHarness& harness, const model::Event& event) {
    harness.ready(ready_part(event));
}

void send(ReadyHarness& harness, const wire::Boxed<model::Event>& event) {
    send(harness, *event);
}

// A disabled command is recorded as a failure and not sent. The assertion returns from this helper
// only, so the calling test carries on with the model unchanged.
void send(ReadyHarness& harness, const components::command::Command& command) {
    ASSERT_TRUE(command.enabled) << command.label;
    send(harness, *command.event);
}

// Sends a filter change of the test's own making, wrapped up to the root event. It serves for
// search text, which no command in the rendered view holds ready.
void filter(ReadyHarness& harness, tasks_screen::TasksSectionFilter change) {
    send(harness, tasks_section_root_event(tasks_screen::TasksSectionEvent{
                      tasks_screen::TasksSectionEvent::Filter{std::move(change)}}));
}

// Grace Hopper's check-in every three days from today, her notes owed in three days and the
// user's own plan for tomorrow.
documents::workspace::WorkspaceDocument workspace_with_work(Date today) {
    auto document = harness_workspace(true);
    // The harness workspace has one contact, so the first in the map is Grace Hopper.
    const auto grace = IndividualId::contact(document.contacts.begin()->first);
    using domain::work::action::create::CreateAction;
    // With today at 2026-03-10 the check-in falls due that day, the plan on the 11th and the notes
    // on the 13th. That gives the listing "due: Check in | upcoming: Plan week, Send notes" which
    // the tests start from.
    const CreateAction actions[] = {
        {"Check in", Schedule{Schedule::Repeating{{today, "every 3 days", std::nullopt}}}, grace,
         ActionKind::Event, Owner::Mine},
        {"Send notes", Schedule{Schedule::OneTime{today.add_days(3)}}, grace,
         ActionKind::Commitment, Owner::Theirs},
        {"Plan week", Schedule{Schedule::OneTime{today.add_days(1)}}, IndividualId::user(),
         ActionKind::Event, Owner::Mine},
    };
    for (const auto& action : actions) {
        // A fatal assertion needs a function returning void, so a failed creation is recorded here
        // and the document is returned all the same.
        EXPECT_TRUE(
            domain::work::action::create::create_action(document, action, today).has_value())
            << action.name;
    }
    return document;
}

// Takes today from the harness's own clock, so relative labels agree with the model, and leaves
// the rest of the status at its defaults. The result is unwrapped at once; the test that expects a
// failed render therefore calls `ready_workspace_view_model` itself.
ReadyWorkspaceViewModel rendered_workspace(ReadyHarness& harness) {
    const auto& device =
        orvella::get<api::client::ClientSnapshot::Active>(harness.snapshot().value);
    ReadyWorkspaceStatus status;
    status.today = harness.system().today;
    return ready_workspace_view_model(harness.model(), status, harness.snapshot(), *device.account,
                                      true, localization::Locale::English)
        .value();
}

// Renders the whole workspace on every call and returns the tasks by value, so a view taken
// earlier does not follow later events and has to be asked for again. Either an open task or the
// summaries must be in front, as both of these screens carry the tasks.
TasksViewModel tasks_of(ReadyHarness& harness) {
    const auto workspace = rendered_workspace(harness);
    const auto& active = *orvella::get<workspace_activity::WorkspaceActivityViewModel::Active>(
                              workspace.activity.value)
                              .workspace;
    using Screen = workspace_activity::active::ActiveWorkspaceScreenViewModel;
    if (const auto* task = orvella::get_if<Screen::Task>(&active.screen.value)) {
        return *task->tasks;
    }
    return *orvella::get<Screen::TaskSummaries>(active.screen.value).task_summaries;
}

// A journal row has its title on the occurrence and a schedule row on the task itself. Those are
// the two kinds of row handled here.
std::string title_of(const TaskSummaryViewModel& row) {
    if (const auto* journal = orvella::get_if<TaskSummaryViewModel::Journal>(&row.value)) {
        return journal->task->occurrence.title;
    }
    return orvella::get<TaskSummaryViewModel::Schedule>(row.value).task->title;
}

// "due: Check in | upcoming: Plan week, Send notes".
std::string listed(const TasksViewModel& view) {
    // A section without rows still prints its heading, with no space after the colon. An empty due
    // section before one with the notes thus reads "due: | upcoming: Send notes", and the expected
    // strings below count on that.
    std::string text;
    for (const auto& section : view.tasks.sections) {
        text += text.empty() ? "" : " | ";
        text += section.kind == TaskSummarySectionKindViewModel::Due        ? "due:"
                : section.kind == TaskSummarySectionKindViewModel::Upcoming ? "upcoming:"
                                                                            : "completed:";
        for (std::size_t i = 0; i < section.tasks.size(); ++i) {
            text += (i == 0 ? " " : ", ") + title_of(section.tasks[i]);
        }
    }
    return text;
}

const task_summaries::tasks::JournalTaskSummaryViewModel& journal_row(const TasksViewModel& view,
                                                                      const std::string& title) {
    for (const auto& section : view.tasks.sections) {
        for (const auto& row : section.tasks) {
            if (title_of(row) == title) {
                return *orvella::get<TaskSummaryViewModel::Journal>(row.value).task;
            }
        }
    }
    // A missing row fails the test without ending it. The empty row handed back is static so that
    // the reference stays valid, and its unset commands then stop callers that assert on them.
    ADD_FAILURE() << "no row " << title << " in " << listed(view);
    static const task_summaries::tasks::JournalTaskSummaryViewModel none;
    return none;
}

class TasksScreenScenario : public ::testing::Test {
  protected:
    // The work is dated from the same day the harness has as today, which is why the check-in
    // reads "Today". The screen is then opened with the sidebar's own command.
    TasksScreenScenario() : harness_(workspace_with_work(Date::from_str_unchecked("2026-03-10"))) {
        send(harness_, rendered_workspace(harness_).sidebar.tasks.open);
    }

    ReadyHarness harness_;
};

// A series of Grace's completed days early: its next occurrence's row offers End with what it
// removes while she has another next step, and disabled with the reason in the person's words
// while the series is her only one.
TEST(TasksScreenEnd, ASeriesCompletedEarlyEndsFromItsRowOrSaysWhyNot) {
    const auto today = Date::from_str_unchecked("2026-03-10");
    for (const bool another_step : {true, false}) {
        SCOPED_TRACE(another_step ? "with another next step" : "as the only next step");
        auto document = harness_workspace(true);
        const auto grace = IndividualId::contact(document.contacts.begin()->first);
        namespace create = domain::work::action::create;
        // The series starts on 2026-03-13 and is completed on the 10th, three days ahead of its
        // first date.
        const auto draft = create::create_action(
            document,
            {"Send the draft",
             Schedule{Schedule::Repeating{{today.add_days(3), "every 1 week", std::nullopt}}},
             grace, ActionKind::Commitment, Owner::Mine},
            today);
        ASSERT_TRUE(draft.has_value());
        // The coffee is Grace's next step apart from the series. With it, ending the series still
        // leaves her something planned; without it the command must be refused.
        if (another_step) {
            ASSERT_TRUE(
                create::create_action(document,
                                      {"Coffee", Schedule{Schedule::OneTime{today.add_days(20)}},
                                       grace, ActionKind::Event, Owner::Mine},
                                      today)
                    .has_value());
        }
        // The entry is filled in before it is completed, since completing needs its observations
        // and comments.
        ASSERT_TRUE(document.update_entry(
            draft->entry_id, {.observations = "Sent the outline.",
                              .sentiment = documents::work::reaction::Sentiment::Positive,
                              .comments = "Grace liked it."}));
        ASSERT_TRUE(domain::work::entry::complete_entry(
                        document, draft->entry_id, temporal::time::Instant{1'773'144'000, 0}, today)
                        .has_value());
        ReadyHarness harness(std::move(document));
        send(harness, rendered_workspace(harness).sidebar.tasks.open);
        const auto& row = journal_row(tasks_of(harness), "Send the draft");
        ASSERT_TRUE(row.end_command.has_value());
        EXPECT_EQ(row.end_command->command.enabled, another_step);
        if (another_step) {
            ASSERT_TRUE(row.end_command->impact.has_value());
            // Counts the one open occurrence that follows the completed one. The occurrence
            // already done is not among what ending removes.
            EXPECT_EQ(row.end_command->impact->occurrences, 1U);
        } else {
            using Reason = task_summaries::actions::ActionEndUnavailableReasonViewModel;
            EXPECT_EQ(row.end_command->unavailable_reason,
                      (Reason{Reason::InvariantViolation{
                          "This is the contact’s only next action. Plan another next action "
                          "before ending it."}}));
        }
    }
}

TEST_F(TasksScreenScenario, ListsTheWorkDueAndUpcomingWithItsControls) {
    const auto view = tasks_of(harness_);
    EXPECT_EQ(listed(view), "due: Check in | upcoming: Plan week, Send notes");
    EXPECT_EQ(view.title, "Tasks");
    EXPECT_EQ(view.tasks.pagination.total_matches, 3U);
    const auto& check_in = journal_row(view, "Check in");
    EXPECT_EQ(check_in.due_date.relative_label, "Today");
    EXPECT_EQ(check_in.occurrence.target.name, "Grace Hopper");
    // Skipping is offered for the repeating check-in and not for the one-time plan, while the
    // check-in can be deferred and rescheduled as well.
    EXPECT_TRUE(check_in.skip.has_value());
    EXPECT_TRUE(check_in.defer_task.has_value() && check_in.reschedule.has_value());
    EXPECT_FALSE(journal_row(view, "Plan week").skip.has_value());
    const auto& filters = view.tasks_section.filters;
    // The summary joins the status, the scope and the count. Further filters slip in before the
    // count, as "Theirs" does in the next test, where the count also turns to the singular "1
    // task".
    EXPECT_EQ(filters.summary, "Open \u00b7 Everyone \u00b7 3 tasks");
    EXPECT_TRUE(filters.everyone.selected);
    // The list holds contacts alone; the user has a choice of their own beside it.
    ASSERT_EQ(filters.individuals.size(), 1U);
    EXPECT_EQ(filters.individuals[0]->label, "Grace Hopper");
    // The label names the order the command switches to, so the list is showing oldest first at
    // this point.
    EXPECT_EQ(view.tasks_section.sort.reverse.label, "Show Newest First");
}

// Filters add up, so each one is lifted again before the next is tried. Choices are picked by
// their position in the list, which makes their order part of what this test relies on.
TEST_F(TasksScreenScenario, SearchesFiltersAndSortsBothWays) {
    filter(harness_, {tasks_screen::TasksSectionFilter::Search{
                         {"notes", forms::forms::text::content::ContentSource::User}}});
    auto view = tasks_of(harness_);
    EXPECT_EQ(listed(view), "due: | upcoming: Send notes");
    // Clearing is offered as a command only while there is a search to clear, so it is checked for
    // before being sent.
    ASSERT_TRUE(view.tasks_section.filters.clear_search.has_value());
    send(harness_, *view.tasks_section.filters.clear_search);
    view = tasks_of(harness_);
    EXPECT_EQ(view.tasks.pagination.total_matches, 3U);

    // Choice 2 keeps what others owe, which here is the notes alone, and choice 0 lifts the owner
    // filter again.
    send(harness_, *view.tasks_section.filters.owner_choices[2].select);
    view = tasks_of(harness_);
    EXPECT_EQ(listed(view), "due: | upcoming: Send notes");
    EXPECT_EQ(view.tasks_section.filters.summary,
              "Open \u00b7 Everyone \u00b7 Theirs \u00b7 1 task");
    send(harness_, *view.tasks_section.filters.owner_choices[0].select);

    view = tasks_of(harness_);
    // Kind 1 leaves out journal tasks, and this workspace has no others.
    send(harness_, *view.tasks_section.filters.kind_choices[1].select);
    view = tasks_of(harness_);
    // An empty upcoming section is dropped, while the due section stays to carry the message that
    // nothing is left.
    EXPECT_EQ(listed(view), "due:");
    ASSERT_EQ(view.tasks.sections.size(), 1U);
    EXPECT_EQ(view.tasks.sections[0].empty_title, "You're all caught up!");
    // The journal kind stays set for the rest of the test. It hides nothing, because every task
    // here is a journal task.
    send(harness_, *view.tasks_section.filters.kind_choices[2].select);

    view = tasks_of(harness_);
    send(harness_, *view.tasks_section.filters.user.select);
    view = tasks_of(harness_);
    EXPECT_EQ(listed(view), "due: | upcoming: Plan week");
    EXPECT_TRUE(view.tasks_section.filters.user.selected);
    send(harness_, *view.tasks_section.filters.individuals[0]->select);
    view = tasks_of(harness_);
    EXPECT_EQ(listed(view), "due: Check in | upcoming: Send notes");
    EXPECT_EQ(view.tasks_section.filters.individuals_label, "Individual: Grace Hopper");
    send(harness_, *view.tasks_section.filters.everyone.select);

    view = tasks_of(harness_);
    send(harness_, view.tasks_section.sort.reverse);
    view = tasks_of(harness_);
    // Reversing shows in the upcoming section, where the notes of the 13th now come before the
    // plan of the 11th. The due section has a single row and reads the same either way.
    EXPECT_EQ(listed(view), "due: Check in | upcoming: Send notes, Plan week");
    EXPECT_EQ(view.tasks_section.sort.reverse.label, "Show Oldest First");
    send(harness_, view.tasks_section.sort.reverse);
    EXPECT_EQ(listed(tasks_of(harness_)), "due: Check in | upcoming: Plan week, Send notes");

    view = tasks_of(harness_);
    send(harness_, *view.tasks_section.filters.status_choices[2].select);
    view = tasks_of(harness_);
    // Nothing has been completed, and this status does not keep an empty section the way open work
    // keeps its due one.
    EXPECT_TRUE(view.tasks.sections.empty()) << listed(view);
    EXPECT_EQ(view.tasks.filter.status,
              task_summaries::filter::TaskSummaryStatusFilterViewModel::Completed);
}

TEST_F(TasksScreenScenario, ASelectedTaskShowsItsEntryForm) {
    send(harness_, journal_row(tasks_of(harness_), "Check in").open);
    const auto view = tasks_of(harness_);
    const auto& row = journal_row(view, "Check in");
    // The row is read from the view rendered after opening, so the selection and the row come from
    // the same render.
    EXPECT_EQ(view.selected_task_id, row.id);
    EXPECT_EQ(view.commands_title, "Task");
    using Section = task_summaries::screen::TaskDetailsSectionViewModel;
    const auto& current = orvella::get<Section::Current>(view.task_details.value);
    using Details = task_summaries::task_details::TaskDetailsViewModel;
    const auto& details = *orvella::get<Details::Journal>(current.details.value).details;
    EXPECT_EQ(details.header.title, "Check in");
    EXPECT_EQ(details.header.target.name, "Grace Hopper");
    ASSERT_TRUE(details.entry_details.has_value());
    using Entry = task_summaries::task_details::JournalEntryDetailsViewModel;
    const auto& editing = *orvella::get<Entry::Editing>(details.entry_details->value).editing;
    EXPECT_EQ(editing.form.entry_id, row.entry->id);
    ASSERT_FALSE(editing.form.schema.sections.empty());
    EXPECT_EQ(editing.form.schema.sections[0].fields.size(), 3U);
    // Completing needs the observations and the comments, so the form marks both required.
    using Field = components::form::FormFieldViewModel;
    // Positions 0 and 2 hold the two text fields that completing needs. The field between them is
    // not checked here.
    for (const std::size_t text : {0U, 2U}) {
        const auto& field = editing.form.schema.sections[0].fields[text];
        ASSERT_TRUE(orvella::holds_alternative<Field::Text>(field.value));
        EXPECT_TRUE(orvella::get<Field::Text>(field.value).field.required);
    }
    using Transition = task_summaries::task_details::JournalEntryEditingTransitionViewModel;
    // Nothing written yet: the entry cannot be completed.
    EXPECT_FALSE(orvella::get<Transition::Complete>(editing.transition.value).command.enabled);
}

TEST_F(TasksScreenScenario, DefersReschedulesAndSkips) {
    auto view = tasks_of(harness_);
    // A copy: the row is read again after `view` is replaced by the next render.
    const auto plan = journal_row(view, "Plan week");
    ASSERT_TRUE(plan.defer_task.has_value());
    const auto& options = plan.defer_task->date.options;
    // Takes the first "offset." option that is not the current one, so that sending it is certain
    // to ask for a different date.
    const auto later = std::find_if(options.begin(), options.end(), [](const auto& option) {
        return !option.selected && option.id.starts_with("offset.");
    });
    ASSERT_NE(later, options.end());
    send(harness_, *later->select);
    view = tasks_of(harness_);
    // Deferring moves the day the task is due, while rescheduling below moves the date of the
    // occurrence. That is why the two checks read different fields.
    EXPECT_NE(journal_row(view, "Plan week").due, plan.due);

    const auto notes = journal_row(view, "Send notes");
    ASSERT_TRUE(notes.reschedule.has_value());
    const auto& dates = notes.reschedule->date.options;
    const auto other = std::find_if(dates.begin(), dates.end(), [](const auto& option) {
        return !option.selected && option.id.starts_with("offset.");
    });
    ASSERT_NE(other, dates.end());
    send(harness_, *other->select);
    EXPECT_NE(journal_row(tasks_of(harness_), "Send notes").occurrence.date, notes.occurrence.date);

    // Copied for the same reason as the plan: its occurrence id is compared once the skip has
    // replaced the row.
    const auto check_in = journal_row(tasks_of(harness_), "Check in");
    send(harness_, *check_in.skip);
    view = tasks_of(harness_);
    const auto& next = journal_row(view, "Check in");
    EXPECT_NE(next.occurrence.id, check_in.occurrence.id);
    // Three days on from the skipped 2026-03-10. The id differs too, so this is a new occurrence
    // and not the old one moved.
    EXPECT_EQ(next.occurrence.date, "2026-03-13");
}

// The tasks screen rendered from the state on screen once `change` is made to a copy of it.
template <class Change>
TasksViewModel tasks_rendered_with(ReadyHarness& harness, Change change) {
    // Goes straight to the screen's own renderer instead of through the workspace. The day and the
    // time zone are the ones `rendered_workspace` uses, so any difference between the two comes
    // from what `change` did.
    const auto& ready = harness.model();
    const auto today = harness.system().today;
    const domain::workspace::WorkspaceReader reader(ready.conductor().document().cache());
    const auto avatars =
        avatar::WorkspaceAvatarStatuses::from_ready(ready, *ready.workspace_profile(today));
    // Works on a copy, so the model keeps its screen as it was. A tasks screen has to be on top of
    // the navigation.
    auto screen = *ready.activity().active()->navigation.top()->tasks_screen();
    change(screen);
    return task_summaries::screen::tasks_view_model_from_reader(
               screen, reader, *ready.tasks_profile(today), avatars, today,
               ReadyWorkspaceStatus{}.time_zone, localization::Locale::English, nullptr)
        .value();
}

// The tasks screen rendered from the same state with nothing kept: a list keyed anew and every row
// built again.
TasksViewModel tasks_built_anew(ReadyHarness& harness) {
    return tasks_rendered_with(harness, [](auto& screen) {
        // The copied screen still shares its memo with the one on display. Putting a new memo in
        // its place leaves that one alone, where emptying it would also have thrown away the rows
        // under test.
        screen.section.memo = std::make_shared<tasks_screen::TaskListMemo>();
    });
}

// A change that was not saved is told over the screen in front, in the words the bus and the client
// use: a change the tasks screen on top refused, else one the disk did not store, wherever the
// screen in front and until it is stored.
TEST_F(TasksScreenScenario, ANoticeSaysWhyAChangeWasNotSavedOverTheScreenInFront) {
    using Refusal = ::orvella::workspace_activity::screens::tasks::TasksChangeRefusal;
    using Reason = Refusal::Reason;
    using effects::storage::StorageFailureKind;
    namespace screens = ::orvella::workspace_activity::screens;
    // An id made up for the error. The expected sentence says "This contact", so no contact with
    // this id is needed in the workspace.
    const auto grace = documents::id::ContactId::generate();
    const std::string disk_full =
        "Not saved. Orvella couldn\u2019t save this change because the disk is full. Free up some "
        "space and try again.";
    const std::string not_writable =
        "Not saved. Orvella couldn\u2019t save this change because its data folder can\u2019t be "
        "written to.";
    // With the tasks screen on top its refusal wins over an unsaved change. With another screen on
    // top the refusal stays silent and only the unsaved change is told, so a refusal on its own
    // then yields no notice.
    struct Case {
        const char* name;
        std::optional<Refusal> refused;
        std::optional<StorageFailureKind> unsaved;
        // Another screen pushed over the tasks screen.
        bool account_in_front;
        std::optional<std::string> notice;
    };
    const std::vector<Case> cases{
        {"nothing to tell", std::nullopt, std::nullopt, false, std::nullopt},
        {"gone", Refusal{Reason::Gone, std::nullopt}, std::nullopt, false,
         "Not saved. That item is no longer available."},
        {"closed", Refusal{Reason::Closed, std::nullopt}, std::nullopt, false,
         "Not saved. This task is already done or cannot change today."},
        {"next action", Refusal{Reason::NextActionRequired, std::nullopt}, std::nullopt, false,
         "Not saved. Choose a next action before completing this entry."},
        {"rules",
         Refusal{Reason::Refused,
                 domain::error::Error(domain::error::Error::ContactInactive{grace})},
         std::nullopt, false,
         "Not saved. This contact is inactive. Make it active in Orvella first."},
        {"not writable", std::nullopt, StorageFailureKind::NotWritable, false, not_writable},
        {"disk full, another screen in front", std::nullopt, StorageFailureKind::DiskFull, true,
         disk_full},
        {"a refusal answers the last command first", Refusal{Reason::Gone, std::nullopt},
         StorageFailureKind::DiskFull, false, "Not saved. That item is no longer available."},
        {"the tasks screen's refusal stays with it", Refusal{Reason::Gone, std::nullopt},
         std::nullopt, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a copy of the workspace, so neither notices nor pushed screens carry
        // over to the next.
        auto workspace = *harness_.model().activity().active();
        // Set before the account screen is pushed, while the tasks screen is still the top one
        // that `top()` returns.
        workspace.navigation.top()->tasks_screen()->change_refusal = c.refused;
        workspace.unsaved_notice = c.unsaved;
        if (c.account_in_front) {
            workspace.navigation.screens.push_back(screens::Screen{screens::Screen::Account{}});
        }
        EXPECT_EQ(
            workspace_activity::active::workspace_notice(workspace, localization::Locale::English),
            c.notice);
    }
}

TEST_F(TasksScreenScenario, RowsKeptBetweenRendersMatchRowsBuiltAnew) {
    // The row is copied out of its render before the command is sent, and `pick` chooses which of
    // its commands that is.
    const auto journal_row_command = [&](const std::string& title, const auto& pick) {
        const auto row = journal_row(tasks_of(harness_), title);
        send(harness_, pick(row));
    };
    // Gives the first relative date other than the current one, as a copy of its command. The
    // picker has to offer such an option.
    const auto later_option = [](const components::date::DatePickerViewModel& picker) {
        const auto found =
            std::find_if(picker.options.begin(), picker.options.end(), [](const auto& option) {
                return !option.selected && option.id.starts_with("offset.");
            });
        return *found->select;
    };
    // The steps share one harness and build on each other: the sort and the search at the end work
    // on rows that were deferred, rescheduled and skipped before.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"opened", [] {}},
        {"journal tasks only",
         [&] { send(harness_, *tasks_of(harness_).tasks_section.filters.kind_choices[2].select); }},
        {"every kind again",
         [&] { send(harness_, *tasks_of(harness_).tasks_section.filters.kind_choices[0].select); }},
        {"task deferred",
         [&] {
             journal_row_command(
                 "Plan week", [&](const auto& row) { return later_option(row.defer_task->date); });
         }},
        {"occurrence rescheduled",
         [&] {
             journal_row_command(
                 "Send notes", [&](const auto& row) { return later_option(row.reschedule->date); });
         }},
        {"occurrence skipped",
         [&] { journal_row_command("Check in", [](const auto& row) { return *row.skip; }); }},
        {"sorted newest first",
         [&] { send(harness_, tasks_of(harness_).tasks_section.sort.reverse); }},
        {"searched",
         [&] {
             filter(harness_, {tasks_screen::TasksSectionFilter::Search{
                                  {"check", forms::forms::text::content::ContentSource::User}}});
         }},
    };
    for (const auto& [step, run] : steps) {
        run();
        // Rendered through the memo the earlier steps filled, so rows that should have been
        // dropped would still be in it.
        const auto kept = tasks_of(harness_);
        EXPECT_EQ(kept, tasks_built_anew(harness_)) << step << ": " << listed(kept);
    }
}

// A contact added through the integration desk, with its next step planned three days ahead.
void add_contact(ReadyHarness& harness, std::string first_name) {
    using commands::request::CommandRequest;
    // The planned step becomes a schedule task, so every contact added this way brings one more
    // schedule row, due on 2026-03-13 when today is the 10th.
    CommandRequest add{CommandRequest::AddContact{
        {std::move(first_name),
         "Hopper",
         "Met at a talk",
         documents::people::group::ContactGroup::Align,
         {commands::add_contact::ContactNextAction::PlanOn{
             domain::date_value::DateValue::from(harness.system().today.add_days(3))}},
         {}}}};
    // Each command gets a newly generated request id, so adding several contacts makes several
    // requests rather than one repeated.
    harness.ready({model_ready::ReadyActiveModelEvent::Integration{
        {::orvella::integration::integration::IntegrationEvent::Command{
            ::orvella::integration::request::RequestIdValue::from_uuid(
                primitives::uuid::Uuid::generate_v4()),
            std::move(add)}}}});
}

// Each schedule row by its title, with the value the row shares.
std::map<std::string, const task_summaries::tasks::ScheduleTaskSummaryViewModel*> schedule_rows(
    const TasksViewModel& view) {
    std::map<std::string, const task_summaries::tasks::ScheduleTaskSummaryViewModel*> rows;
    for (const auto& section : view.tasks.sections) {
        for (const auto& row : section.tasks) {
            if (const auto* schedule =
                    orvella::get_if<TaskSummaryViewModel::Schedule>(&row.value)) {
                // Keeps the address of the value the row points to, so equal pointers in two
                // renders mean one shared row. Titles must differ, because a second row with the
                // same title would not be added.
                rows.emplace(schedule->task->title, &*std::as_const(schedule->task));
            }
        }
    }
    return rows;
}

// A contact added names no part of the workspace, so the task list is built again; the rows of
// the schedule tasks it did not touch stand, shared with the last render, rather than being built,
// encoded and read again on every add (at a thousand contacts, most of a render).
TEST_F(TasksScreenScenario, AContactAddedLeavesTheOtherScheduleRowsAsTheyWere) {
    add_contact(harness_, "Alan");
    add_contact(harness_, "Edsger");
    // Kept alive to the end of the test. Its rows hold on to their addresses, so a row built again
    // cannot land on one of them and pass for shared.
    const auto before = tasks_of(harness_);
    const auto shown = schedule_rows(before);
    ASSERT_EQ(shown.size(), 2U) << listed(before);
    add_contact(harness_, "Barbara");
    const auto after = tasks_of(harness_);
    // Sharing rows is worth nothing if they are out of date, so the list with kept rows must also
    // equal one built from nothing.
    EXPECT_EQ(after, tasks_built_anew(harness_)) << listed(after);
    const auto now = schedule_rows(after);
    EXPECT_EQ(now.size(), 3U) << listed(after);
    for (const auto& [title, row] : shown) {
        ASSERT_TRUE(now.contains(title)) << title;
        EXPECT_EQ(now.at(title), row) << title << " was built again";
    }
}

// The same work, and Alan Turing with coffee planned and a weekly walk whose first one is done,
// so the walk can be ended.
documents::workspace::WorkspaceDocument workspace_with_two_contacts(Date today) {
    // Alan joins after this call, because it takes the first contact in the map for Grace.
    auto document = workspace_with_work(today);
    const auto alan = documents::id::ContactId::generate();
    document.contacts.emplace(
        alan, documents::people::contact::ContactDocument{"Alan", "Turing", {}, {}, {}, {}});
    namespace create = domain::work::action::create;
    const auto walk = create::create_action(
        document,
        {"Walk", Schedule{Schedule::Repeating{{today, "every 1 week", std::nullopt}}},
         IndividualId::contact(alan), ActionKind::Event, Owner::Mine},
        today);
    EXPECT_TRUE(walk.has_value());
    // Gives Alan a next step besides the walk, so that ending the walk does not leave him with
    // none, which would be refused.
    EXPECT_TRUE(create::create_action(document,
                                      {"Coffee", Schedule{Schedule::OneTime{today.add_days(20)}},
                                       IndividualId::contact(alan), ActionKind::Event, Owner::Mine},
                                      today)
                    .has_value());
    EXPECT_TRUE(document.update_entry(walk->entry_id,
                                      {.observations = "Walked by the river.",
                                       .sentiment = documents::work::reaction::Sentiment::Positive,
                                       .comments = "Again next week."}));
    EXPECT_TRUE(domain::work::entry::complete_entry(
                    document, walk->entry_id, temporal::time::Instant{1'773'144'000, 0}, today)
                    .has_value());
    return document;
}

// What a person writes on completing an entry, deferring the next step to `defer_to`.
domain::work::entry::EntryDraft completion_draft(Date defer_to) {
    using domain::work::entry::NextActionDraft;
    using Text = documents::OperationValue<domain::work::entry::OptionalText>;
    // Each of the four values is marked as changed, so an entry can be completed with this draft
    // whatever was written in it before.
    return {.observations =
                Text::changed(primitives::string::NonEmptyString::from_str("went well").value()),
            .sentiment =
                documents::OperationValue<std::optional<domain::work::entry::Sentiment>>::changed(
                    domain::work::entry::Sentiment::Positive),
            .comments =
                Text::changed(primitives::string::NonEmptyString::from_str("follow up").value()),
            .next_action = documents::OperationValue<std::optional<NextActionDraft>>::changed(
                NextActionDraft{NextActionDraft::Defer{defer_to}})};
}

// Random sequences of the edits and filters a person makes, each render kept from the last one
// written to the same bytes as a render with nothing kept: a row the edit touched, a skip command
// whose occurrence changed, a scope choice list kept past its contacts, a list kept for a shorter
// search shown again after an edit would all show here. Searches are also typed a character at a
// time and deleted again, each keystroke checked. The edits include every kind of change a row
// reads: a series ended, edited or deleted, an entry completed, an action planned, a contact
// deactivated, activated again or removed.
TEST(TasksScreenKeptRender, RandomEditSequencesWriteTheBytesOfAFreshRender) {
    using domain::people::contact::ContactNextStep;
    using domain::people::contact::activate::ActivateContactOperation;
    using domain::people::contact::deactivate::DeactivateContactOperation;
    using domain::people::contact::remove::RemoveContactOperation;
    using domain::work::action::create::CreateActionOperation;
    using domain::work::action::deletion::DeleteActionOperation;
    using domain::work::action::edit_series::EditActionSeriesOperation;
    using domain::work::action::end::EndActionOperation;
    using domain::work::entry::complete::CompleteEntryOperation;
    using Filter = tasks_screen::TasksSectionFilter;
    using Journal = task_summaries::tasks::JournalTaskSummaryViewModel;
    // The pointers lead into the view passed in, so the steps below hold that view in a local for
    // as long as they use a row.
    const auto journal_rows = [](const TasksViewModel& view) {
        std::vector<const Journal*> rows;
        for (const auto& section : view.tasks.sections) {
            for (const auto& row : section.tasks) {
                if (const auto* journal =
                        orvella::get_if<TaskSummaryViewModel::Journal>(&row.value)) {
                    rows.push_back(&*journal->task);
                }
            }
        }
        return rows;
    };
    // Gathers the kinds of edit that went through, over all seeds. The check at the end compares
    // it with the full set, so a run in which some kind was refused every time does not pass.
    std::set<std::string> edits_applied;
    // Twelve sequences of forty steps make 480 comparisons, with more for typed characters. Each
    // seed starts on a harness of its own.
    for (const std::uint32_t seed : {1U, 2U, 3U, 4U, 5U, 6U, 7U, 8U, 9U, 10U, 11U, 12U}) {
        ReadyHarness harness(workspace_with_two_contacts(Date::from_str_unchecked("2026-03-10")));
        send(harness, rendered_workspace(harness).sidebar.tasks.open);
        const auto today = harness.system().today;
        std::mt19937 random(seed);
        // Gives an index from 0 to `count - 1`. `count` must be at least 1, since 0 would wrap
        // around to the largest value, so callers deal with empty lists first.
        const auto pick = [&](std::size_t count) {
            return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
        };
        // A key of a map of the workspace, none while it is empty.
        const auto random_key = [&](const auto& map) {
            using Key = std::decay_t<decltype(map.begin()->first)>;
            // The key is returned as a copy, so it outlives the removal of the item it names. An
            // empty map gives none and draws no random number.
            return map.empty()
                       ? std::optional<Key>()
                       : std::next(map.begin(), static_cast<std::ptrdiff_t>(pick(map.size())))
                             ->first;
        };
        // The workspace goes back to onboarding without an active contact, leaving the tasks.
        const auto active_contacts = [&] {
            // Any lifecycle other than inactive counts as active. The steps that deactivate or
            // remove a contact do nothing while this is below 2.
            return std::count_if(harness.document().contacts.begin(),
                                 harness.document().contacts.end(), [](const auto& contact) {
                                     return contact.second.lifecycle !=
                                            documents::people::contact::ContactLifecycle::Inactive;
                                 });
        };
        // An edit applied to the workspace as a commit applies it; a refused one changes nothing.
        const auto applied = [&](const std::string& edit, auto operation) {
            // Applied straight to the workspace, without an event or a command from the view. A
            // refused edit returns a different text and stays out of `edits_applied`, and the
            // ending step relies on that text to go on to another action.
            if (!harness.model().conductor().apply_operation(std::move(operation), today)) {
                return edit + " (refused)";
            }
            edits_applied.insert(edit);
            return edit;
        };
        // A date command's picker sent with an option other than the one selected.
        const auto move_date = [&](const components::date::DatePickerViewModel& picker) {
            std::vector<const components::date::DatePickerOptionViewModel*> others;
            for (const auto& option : picker.options) {
                if (!option.selected && option.id.starts_with("offset.")) {
                    others.push_back(&option);
                }
            }
            // Without another date to move to nothing is sent, and the step passes as one that
            // changed nothing.
            if (!others.empty()) {
                send(harness, *others[pick(others.size())]->select);
            }
        };
        // The log of what was done, printed with a mismatch so that the sequence leading to it can
        // be read.
        std::string done;
        // Mirrors the text in the search field. Typing and deleting start from it, so it must be
        // updated with every search sent.
        std::string typed;
        const auto expect_fresh_bytes = [&] {
            // The fresh render works on a copy of the screen with a memo of its own, so making it
            // does not renew the kept rows and later steps still test them. Comparing encoded
            // bytes covers what the shell would receive.
            const auto kept = tasks_of(harness);
            const auto fresh = tasks_built_anew(harness);
            EXPECT_EQ(wire::encode(kept, wire::Side::core).value(),
                      wire::encode(fresh, wire::Side::core).value())
                << "seed " << seed << " after " << done << "\n"
                << listed(kept) << "\n"
                << listed(fresh);
        };
        // The search field's text as a person types it, each keystroke rendered.
        const auto keystroke = [&](std::string text) {
            typed = std::move(text);
            filter(harness,
                   {Filter::Search{{typed, forms::forms::text::content::ContentSource::User}}});
            done += "\"" + typed + "\" ";
        };
        // Every step returns a short text for the log, and each is as likely as the others. A step
        // that finds nothing to act on says so and leaves the workspace alone.
        const std::vector<std::function<std::string()>> steps = {
            [&] {
                const auto choice = pick(3);
                send(harness, *tasks_of(harness).tasks_section.filters.kind_choices[choice].select);
                return "kind " + std::to_string(choice);
            },
            [&] {
                const auto choice = pick(3);
                send(harness,
                     *tasks_of(harness).tasks_section.filters.status_choices[choice].select);
                return "status " + std::to_string(choice);
            },
            [&] {
                const char* texts[] = {"", "c", "check", "plan", "zz"};
                // The 5 is the number of texts above and has to follow if one is added. The empty
                // text clears the search.
                keystroke(texts[pick(5)]);
                return std::string("searched");
            },
            [&] {
                // Characters typed one at a time and some of them deleted again.
                const std::string letters = "chEk an";
                // Types one to three characters and then deletes up to three, stopping at an empty
                // field. Checking after each keystroke is what brings back a list kept for a
                // shorter search.
                for (auto count = 1 + pick(3); count > 0; --count) {
                    keystroke(typed + letters[pick(letters.size())]);
                    expect_fresh_bytes();
                }
                for (auto count = pick(4); count > 0 && !typed.empty(); --count) {
                    keystroke(typed.substr(0, typed.size() - 1));
                    expect_fresh_bytes();
                }
                return std::string("typed");
            },
            [&] {
                send(harness, tasks_of(harness).tasks_section.sort.reverse);
                return std::string("sort reversed");
            },
            [&] {
                const auto view = tasks_of(harness);
                const auto rows = journal_rows(view);
                if (rows.empty()) {
                    return std::string("no row to defer");
                }
                const auto* row = rows[pick(rows.size())];
                // A row that cannot be deferred is left as it is, yet the log still names it. The
                // text records what was tried, not what changed.
                if (row->defer_task) {
                    move_date(row->defer_task->date);
                }
                return "deferred " + row->occurrence.title;
            },
            [&] {
                const auto view = tasks_of(harness);
                const auto rows = journal_rows(view);
                if (rows.empty()) {
                    return std::string("no row to reschedule");
                }
                const auto* row = rows[pick(rows.size())];
                if (row->reschedule) {
                    move_date(row->reschedule->date);
                }
                return "rescheduled " + row->occurrence.title;
            },
            [&] {
                const auto view = tasks_of(harness);
                const auto rows = journal_rows(view);
                if (rows.empty()) {
                    return std::string("no row to skip");
                }
                const auto* row = rows[pick(rows.size())];
                if (row->skip) {
                    send(harness, *row->skip);
                }
                return "skipped " + row->occurrence.title;
            },
            [&] {
                const auto view = tasks_of(harness);
                const auto& individuals = view.tasks_section.filters.individuals;
                if (individuals.empty()) {
                    return std::string("no contact to scope to");
                }
                const auto& choice = *individuals[pick(individuals.size())];
                send(harness, *choice.select);
                return "scoped to " + choice.label;
            },
            [&] {
                send(harness, *tasks_of(harness).tasks_section.filters.everyone.select);
                return std::string("everyone");
            },
            [&] {
                // Tried in a random order until one ends, as a person ends a series they find
                // (one picked by its id alone may be a single action, which cannot be ended).
                std::vector<documents::id::ActionId> actions;
                // The ids are copied out first, because ending an action changes the very map they
                // come from.
                for (const auto& [id, action] : harness.document().actions) {
                    actions.push_back(id);
                }
                std::shuffle(actions.begin(), actions.end(), random);
                for (const auto& action : actions) {
                    // A refusal comes back as "ended (refused)", which does not match, so the loop
                    // moves on to the next action until one has ended.
                    if (auto result = applied("ended", EndActionOperation{action});
                        result == "ended") {
                        return result;
                    }
                }
                return std::string("no action to end");
            },
            [&] {
                const auto action = random_key(harness.document().actions);
                if (!action) {
                    return std::string("no action");
                }
                return applied("deleted action",
                               DeleteActionOperation{std::nullopt, *action, today});
            },
            [&] {
                const auto occurrence = random_key(harness.document().occurrences);
                if (!occurrence) {
                    return std::string("no occurrence");
                }
                // Either a single date from today to eight days ahead or a repeat every two days
                // from today. Both are built before one is picked.
                const Schedule schedules[] = {
                    Schedule{Schedule::OneTime{today.add_days(static_cast<int>(pick(9)))}},
                    Schedule{Schedule::Repeating{{today, "every 2 days", std::nullopt}}},
                };
                // Only the schedule is marked as changed; name, kind and owner are passed without
                // a change.
                return applied("schedule edited",
                               EditActionSeriesOperation{
                                   .occurrence_id = *occurrence,
                                   .name = {},
                                   .kind = {},
                                   .owner = {},
                                   .schedule = documents::OperationValue<Schedule>::changed(
                                       schedules[pick(2)]),
                                   .date = std::nullopt,
                                   .replacement_created = today});
            },
            [&] {
                const auto entry = random_key(harness.document().entries);
                if (!entry) {
                    return std::string("no entry");
                }
                // Completes with a next step deferred by zero to four days, so the work that
                // follows can fall due today or later.
                return applied(
                    "completed",
                    CompleteEntryOperation{
                        .draft = completion_draft(today.add_days(static_cast<int>(pick(5)))),
                        .entry_id = *entry,
                        .completed_at = temporal::time::Instant{1'773'144'000, 0},
                        .today = today});
            },
            [&] {
                const auto contact = random_key(harness.document().contacts);
                if (!contact) {
                    return std::string("no contact");
                }
                // Plans for the user about one time in three and for the contact drawn above
                // otherwise.
                const auto target =
                    pick(3) == 0 ? IndividualId::user() : IndividualId::contact(*contact);
                return applied(
                    "planned",
                    CreateActionOperation{{"Tea", Schedule{Schedule::OneTime{today.add_days(2)}},
                                           target, ActionKind::Event, Owner::Mine},
                                          today});
            },
            [&] {
                const auto contact = random_key(harness.document().contacts);
                if (!contact) {
                    return std::string("no contact");
                }
                // The state of the contact decides the direction: an inactive one comes back with
                // a step planned for tomorrow, an active one is deactivated. Over a long sequence
                // the same contact can go both ways.
                if (harness.document().contacts.at(*contact).lifecycle ==
                    documents::people::contact::ContactLifecycle::Inactive) {
                    return applied("activated",
                                   ActivateContactOperation{
                                       {ContactNextStep::Schedule{"Catch up", today.add_days(1)}},
                                       *contact,
                                       today});
                }
                if (active_contacts() < 2) {
                    return std::string("only one active contact");
                }
                return applied("deactivated", DeactivateContactOperation{*contact});
            },
            [&] {
                const auto contact = random_key(harness.document().contacts);
                if (!contact) {
                    return std::string("no contact");
                }
                // The count does not ask whether the contact drawn is active itself, so an
                // inactive one is also left in place while a single active contact remains.
                if (active_contacts() < 2) {
                    return std::string("only one active contact");
                }
                return applied("removed contact", RemoveContactOperation{*contact});
            },
        };
        for (int step = 0; step < 40; ++step) {
            // The step runs before its text is appended, so the keystrokes it logs itself come
            // first, as in `"c" searched; `.
            done += steps[pick(steps.size())]() + "; ";
            expect_fresh_bytes();
            // Ends the test at the first mismatch. Later steps would only report the same stale
            // row again, and the log would no longer end at the edit that caused it.
            ASSERT_FALSE(HasFailure());
        }
    }
    EXPECT_EQ(edits_applied,
              (std::set<std::string>{"activated", "completed", "deactivated", "deleted action",
                                     "ended", "planned", "removed contact", "schedule edited"}))
        << "every kind of edit ran at least once";
}

// The same work and a task asking to plan the next step with Grace Hopper, due today.
documents::workspace::WorkspaceDocument workspace_with_schedule_task(Date today) {
    auto document = workspace_with_work(today);
    const auto grace = IndividualId::contact(document.contacts.begin()->first);
    // The second of the two dates is the day the task is due, and the empty last value leaves it
    // open.
    document.tasks.emplace(
        documents::id::TaskId::generate(),
        documents::work::task::TaskDocument{
            {documents::work::task::TaskReference::Schedule{grace}}, today, today, std::nullopt});
    return document;
}

// The view must show a current task whose details are of the schedule kind. The reference leads
// into that view, so callers keep it in a local.
const task_summaries::task_details::ScheduleTaskDetailsViewModel& schedule_details(
    const TasksViewModel& view) {
    using Section = task_summaries::screen::TaskDetailsSectionViewModel;
    using Details = task_summaries::task_details::TaskDetailsViewModel;
    return *orvella::get<Details::Schedule>(
                orvella::get<Section::Current>(view.task_details.value).details.value)
                .details;
}

// "ActionKind: event*, commitment | ActionName | ActionDate" with the selected options starred.
std::string form_fields(const components::form::FormViewModel& form) {
    using components::form::FormFieldViewModel;
    std::string text;
    // Reads the first section alone, which has to exist.
    for (const auto& field : form.sections.at(0).fields) {
        text += text.empty() ? "" : " | ";
        orvella::visit(
            [&](const auto& value) {
                // The id's name comes from the table the wire uses for this enum, with its numeric
                // value as the position.
                text += wire::UnitEnum<components::form::FormFieldId>::case_names
                    [static_cast<std::size_t>(value.field.id)];
                // The visitor is compiled for every kind of field and only a choice has options,
                // so the test on the type has to happen at compile time.
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>,
                                             FormFieldViewModel::Choice>) {
                    for (std::size_t i = 0; i < value.field.options->size(); ++i) {
                        const auto& option = (*value.field.options)[i];
                        text += (i == 0 ? ": " : ", ") + option.id + (option.selected ? "*" : "");
                    }
                }
            },
            field.value);
    }
    return text;
}

class ScheduleTaskScenario : public ::testing::Test {
  protected:
    ScheduleTaskScenario()
        : harness_(workspace_with_schedule_task(Date::from_str_unchecked("2026-03-10"))) {
        send(harness_, rendered_workspace(harness_).sidebar.tasks.open);
    }

    ReadyHarness harness_;
};

TEST_F(ScheduleTaskScenario, TheFormPlansTheNextActionUntilItCreatesIt) {
    auto view = tasks_of(harness_);
    const TaskSummaryViewModel* row = nullptr;
    // The task is due today, so its row is looked for in the first section.
    for (const auto& candidate : view.tasks.sections.at(0).tasks) {
        if (orvella::holds_alternative<TaskSummaryViewModel::Schedule>(candidate.value)) {
            row = &candidate;
        }
    }
    ASSERT_NE(row, nullptr) << listed(view);
    // Copied as text, because `row` points into the view that the next render replaces.
    const auto task_id = orvella::get<TaskSummaryViewModel::Schedule>(row->value).task->id;
    send(harness_, orvella::get<TaskSummaryViewModel::Schedule>(row->value).task->open);
    view = tasks_of(harness_);
    const auto* details = &schedule_details(view);
    EXPECT_EQ(details->instruction, "Choose the next event or commitment for this relationship.");
    ASSERT_TRUE(details->form.has_value() && details->create.has_value());
    // A new form starts as an event and has no owner field yet.
    EXPECT_EQ(form_fields(details->form->schema),
              "ActionKind: event*, commitment | ActionName | ActionDate");
    EXPECT_FALSE(details->create->enabled);

    const auto& kind = orvella::get<components::form::FormFieldViewModel::Choice>(
                           details->form->schema.sections[0].fields[0].value)
                           .field;
    // Option 1 is the commitment. Choosing it adds the owner field at the end, with "mine"
    // preselected, and leaves the fields before it in place.
    send(harness_, *(*kind.options)[1].select);
    view = tasks_of(harness_);
    details = &schedule_details(view);
    EXPECT_EQ(form_fields(details->form->schema),
              "ActionKind: event, commitment* | ActionName | ActionDate | ActionOwner: mine*, "
              "theirs");

    using ActionFormEvent = ::orvella::workspace_activity::workflows::action::ActionFormEvent;
    // The title is typed text, so no command in the view carries it. The event is put together
    // here and names the task by the id kept above.
    send(harness_,
         tasks_root_event(
             tasks_screen::TasksScreenEvent{tasks_screen::TasksScreenEvent::EditScheduleTask{
                 domain_identifiers::TaskIdValue::from_str(task_id).value(),
                 {tasks_screen::ScheduleTaskEvent::Form{ActionFormEvent{ActionFormEvent::EditTitle{
                     {"Lunch", forms::forms::text::content::ContentSource::User}}}}}}}));
    view = tasks_of(harness_);
    details = &schedule_details(view);
    // The date is the third field, after the kind and the name, and keeps that place now that the
    // owner has been added behind it.
    const auto& date = orvella::get<components::form::FormFieldViewModel::Date>(
                           details->form->schema.sections[0].fields[2].value)
                           .field.picker;
    const auto later =
        std::find_if(date.options.begin(), date.options.end(),
                     [](const auto& option) { return option.id.starts_with("offset."); });
    ASSERT_NE(later, date.options.end());
    send(harness_, *later->select);
    view = tasks_of(harness_);
    // With a title and a date both given, the command that was disabled on the untouched form can
    // be sent.
    ASSERT_TRUE(schedule_details(view).create->enabled);

    send(harness_, *schedule_details(view).create);
    view = tasks_of(harness_);
    // Creating the action completes the request to plan, so its schedule row leaves the open list
    // and the lunch is listed instead.
    for (const auto& section : view.tasks.sections) {
        for (const auto& listed_row : section.tasks) {
            EXPECT_FALSE(
                orvella::holds_alternative<TaskSummaryViewModel::Schedule>(listed_row.value))
                << listed(view);
        }
    }
    EXPECT_NE(listed(view).find("Lunch"), std::string::npos) << listed(view);
}

// Grace's dinner planned for `planned` and created on `created`; given `done`, completed at noon
// of that day with a deferred next step.
documents::workspace::WorkspaceDocument workspace_with_dinner(Date created, Date planned,
                                                              std::optional<Date> done) {
    auto document = harness_workspace(true);
    const auto grace = IndividualId::contact(document.contacts.begin()->first);
    const auto dinner = domain::work::action::create::create_action(
        document,
        {"Dinner", Schedule{Schedule::OneTime{planned}}, grace, ActionKind::Event, Owner::Mine},
        created);
    EXPECT_TRUE(dinner.has_value());
    // Without a completion day the dinner stays open and its entry is left unwritten.
    if (!done) {
        return document;
    }
    // Written straight into the entry. This has to happen before `complete_entry`, which needs the
    // texts and a next step to be there.
    auto& entry = document.entries.at(dinner->entry_id);
    entry.observations = "Talked about the move";
    entry.comments = "Ask about the house";
    entry.sentiment = documents::work::reaction::Sentiment::Positive;
    entry.next_action = {{documents::work::entry::NextActionDocument::Defer{done->add_days(30)}}};
    // Whole days since the epoch plus twelve hours, in seconds: 2026-03-10 is day 20522, which
    // gives 20522 * 86400 + 43200 = 1773144000. Noon lies as far as possible from both ends of the
    // UTC day.
    const auto noon = std::chrono::duration_cast<std::chrono::seconds>(
        done->sys_days().time_since_epoch() + std::chrono::hours(12));
    EXPECT_TRUE(domain::work::entry::complete_entry(
                    document, dinner->entry_id,
                    temporal::time::Instant{static_cast<std::uint64_t>(noon.count()), 0}, *done)
                    .has_value());
    return document;
}

// The ISO days the heat-map shows as active.
std::vector<std::string> active_days(
    const workspace_activity::active::profile::ProfileSectionViewModel& profile) {
    using workspace_activity::active::profile::HistoryHeatmapDayViewModel;
    using workspace_activity::active::profile::HistoryHeatmapViewModel;
    std::vector<std::string> days;
    const auto* grid = orvella::get_if<HistoryHeatmapViewModel::Populated>(&profile.history.value);
    // A history that is not populated has no active days, so the result is empty rather than a
    // failure.
    if (grid == nullptr) {
        return days;
    }
    // The grid is stored by weekday, so the days come out grouped from Sundays to Saturdays and
    // not in order of date. A test expecting several days would have to allow for that.
    for (const auto* row :
         {&grid->grid.sundays, &grid->grid.mondays, &grid->grid.tuesdays, &grid->grid.wednesdays,
          &grid->grid.thursdays, &grid->grid.fridays, &grid->grid.saturdays}) {
        for (const auto& cell : *row) {
            if (const auto* active =
                    orvella::get_if<HistoryHeatmapDayViewModel::Active>(&cell.value)) {
                days.push_back(active->day.date);
            }
        }
    }
    return days;
}

// Completed work is described as done: work done ahead of its date by the day it was done, in the
// completed list and on the contact's heat-map alike, beside the entry the contact's screen lists.
// Its row's label still names the occurrence it was, so that the occurrences of one series done
// ahead on one day are told apart.
TEST(CompletedWork, IsDatedByTheEarlierOfItsDateAndItsCompletion) {
    using Kind = task_summaries::tasks::TaskDateKindViewModel;
    // `shown` is the earlier of the planned day and the day of completion: planned for the 14th
    // and done on the 10th gives the 10th, planned for the 8th and done on the 10th gives the 8th.
    // `kind` is Completed only when the completion came first. `label` keeps to the planned day,
    // and `card` writes out the shown one.
    struct Case {
        const char* name;
        const char* created;
        const char* planned;
        Kind kind;
        const char* shown;
        const char* relative;
        const char* label;
        const char* card;
    };
    // Today is 2026-03-10, the day every dinner is completed.
    const Case cases[] = {
        {"four days ahead", "2026-03-10", "2026-03-14", Kind::Completed, "2026-03-10", "Today",
         "Mar 14", "Mar 10, 2026"},
        {"on its day", "2026-03-10", "2026-03-10", Kind::Occurrence, "2026-03-10", "Today",
         "Mar 10", "Mar 10, 2026"},
        {"two days late", "2026-03-01", "2026-03-08", Kind::Occurrence, "2026-03-08", "2 days ago",
         "Mar 8", "Mar 8, 2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadyHarness harness(workspace_with_dinner(Date::from_str_unchecked(c.created),
                                                   Date::from_str_unchecked(c.planned),
                                                   Date::from_str_unchecked("2026-03-10")));
        send(harness, rendered_workspace(harness).sidebar.tasks.open);
        // Choice 2 lists completed work, which the screen does not show when it opens.
        send(harness, *tasks_of(harness).tasks_section.filters.status_choices[2].select);
        const auto view = tasks_of(harness);
        const auto& row = journal_row(view, "Dinner");
        EXPECT_EQ(row.date.kind, c.kind);
        EXPECT_EQ(row.date.value, c.shown);
        EXPECT_EQ(row.date.relative_label, c.relative);
        EXPECT_EQ(row.date.label, c.label) << "which occurrence it was";

        // Grace is the only contact, so she is the first one in the first section of the sidebar.
        send(harness,
             rendered_workspace(harness).sidebar.contact_sections.at(0).contacts.at(0)->open);
        const auto workspace = rendered_workspace(harness);
        const auto& active = *orvella::get<workspace_activity::WorkspaceActivityViewModel::Active>(
                                  workspace.activity.value)
                                  .workspace;
        using Screen = workspace_activity::active::ActiveWorkspaceScreenViewModel;
        const auto& grace = *orvella::get<Screen::Individual>(active.screen.value).individual;
        ASSERT_EQ(grace.recent_journal_entries.size(), 1U);
        EXPECT_EQ(grace.recent_journal_entries[0].date_label, c.card);
        // Exactly one active day, the same one the row shows. Marking the planned day as well
        // would add a second.
        EXPECT_EQ(active_days(grace.profile), std::vector<std::string>{c.shown});
    }
}

// The details' header dates a task as its row does: work done ahead of its date by the day it was
// done, never as still to come, beside the occurrence's own date, and open work by its due
// date.
TEST(TaskDetailsHeader, DatesTheTaskAsItsRowDoes) {
    // A null `done` leaves the dinner open. `spoken` turns to "Completed" only for work done ahead
    // of its date; finished on the day or later it stays "Due", although the header then has its
    // completion set too.
    struct Case {
        const char* name;
        const char* created;
        const char* planned;
        const char* done;
        const char* relative;
        const char* label;
        const char* spoken;
    };
    // Today is 2026-03-10.
    const Case cases[] = {
        {"completed four days ahead", "2026-03-10", "2026-03-14", "2026-03-10", "Today", "Mar 14",
         "Completed"},
        {"completed on its day", "2026-03-10", "2026-03-10", "2026-03-10", "Today", "Mar 10",
         "Due"},
        {"completed two days late", "2026-03-01", "2026-03-08", "2026-03-10", "2 days ago", "Mar 8",
         "Due"},
        {"not completed", "2026-03-10", "2026-03-14", nullptr, "In 4 days", "Mar 14", "Due"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadyHarness harness(workspace_with_dinner(
            Date::from_str_unchecked(c.created), Date::from_str_unchecked(c.planned),
            c.done ? std::optional(Date::from_str_unchecked(c.done)) : std::nullopt));
        send(harness, rendered_workspace(harness).sidebar.tasks.open);
        // Choice 0 lists every status, so one path reaches both the finished dinners and the open
        // one.
        send(harness, *tasks_of(harness).tasks_section.filters.status_choices[0].select);
        send(harness, journal_row(tasks_of(harness), "Dinner").open);
        const auto view = tasks_of(harness);
        using Section = task_summaries::screen::TaskDetailsSectionViewModel;
        using Details = task_summaries::task_details::TaskDetailsViewModel;
        const auto& header =
            orvella::get<Details::Journal>(
                orvella::get<Section::Current>(view.task_details.value).details.value)
                .details->header;
        EXPECT_EQ(header.due_date.relative_label, c.relative);
        EXPECT_EQ(header.due_date.label, c.label);
        EXPECT_EQ(header.due_label, c.spoken) << "the date's spoken name";
        // Present for all finished work, on time or late, and so independent of the label checked
        // before it.
        EXPECT_EQ(header.completed.has_value(), c.done != nullptr);
    }
}

// A task to plan the next step with Grace, done four days before it was due, is dated by the day
// it was done.
TEST(TaskDetailsHeader, DatesAScheduleTaskDoneEarlyByItsCompletion) {
    const auto today = Date::from_str_unchecked("2026-03-10");
    auto document = harness_workspace(true);
    const auto grace = IndividualId::contact(document.contacts.begin()->first);
    using documents::work::task::TaskReference;
    // Due on 2026-03-14 and given a completion, so it starts out as a finished task and no event
    // has to complete it.
    document.tasks.emplace(
        documents::id::TaskId::generate(),
        documents::work::task::TaskDocument{{TaskReference::Schedule{grace}},
                                            today,
                                            today.add_days(4),
                                            temporal::time::Instant{1'773'144'000, 0}});
    ReadyHarness harness(std::move(document));
    send(harness, rendered_workspace(harness).sidebar.tasks.open);
    send(harness, *tasks_of(harness).tasks_section.filters.status_choices[0].select);
    // Copied out of its render, because the rows are used after that render is gone.
    const auto sections = tasks_of(harness).tasks.sections;
    ASSERT_FALSE(sections.empty());
    ASSERT_FALSE(sections.back().tasks.empty());
    // Completed work comes last among the sections, and this task is the one finished item in the
    // workspace.
    send(harness,
         orvella::get<TaskSummaryViewModel::Schedule>(sections.back().tasks[0].value).task->open);
    const auto tasks = tasks_of(harness);
    const auto& header = schedule_details(tasks).header;
    EXPECT_EQ(header.due_date.relative_label, "Today");
    // A schedule task has no occurrence whose date the label could keep, so the label shows the
    // completion as well. The dinner done early keeps "Mar 14" here instead.
    EXPECT_EQ(header.due_date.label, "Mar 10");
    EXPECT_EQ(header.due_label, "Completed");
}

TEST(TasksCalendarProjection, ACompletionNoCalendarDayHoldsFailsTheWorkspace) {
    const auto today = Date::from_str_unchecked("2026-03-10");
    auto document = workspace_with_schedule_task(today);
    for (auto& [id, task] : document.tasks) {
        if (orvella::holds_alternative<documents::work::task::TaskReference::Schedule>(
                task.kind.value)) {
            // One second past the last one the calendar can place, so the instant itself is valid
            // and only turning it into a day fails.
            task.completed_at = temporal::time::Instant{temporal::time::kLastCalendarSecond + 1, 0};
        }
    }
    ReadyHarness harness(std::move(document));
    send(harness, rendered_workspace(harness).sidebar.tasks.open);
    // The finished task is not among the open ones, so its completion is not placed and the screen
    // still renders.
    EXPECT_EQ(listed(tasks_of(harness)), "due: Check in | upcoming: Plan week, Send notes")
        << "the open tasks place every date";
    send(harness, *tasks_of(harness).tasks_section.filters.status_choices[0].select);
    const auto& device =
        orvella::get<api::client::ClientSnapshot::Active>(harness.snapshot().value);
    ReadyWorkspaceStatus status;
    status.today = today;
    // Called directly, because `rendered_workspace` unwraps its result and the error is what is
    // wanted here.
    const auto failed =
        ready_workspace_view_model(harness.model(), status, harness.snapshot(), *device.account,
                                   true, localization::Locale::English);
    // One task that cannot be dated fails the whole render. It is not left out of the list, nor is
    // the workspace shown without it.
    ASSERT_FALSE(failed.has_value()) << "every status: the completion's day cannot be placed";
    EXPECT_TRUE(orvella::holds_alternative<temporal::error::Error::CalendarOutOfRange>(
        failed.error().value()));
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready
