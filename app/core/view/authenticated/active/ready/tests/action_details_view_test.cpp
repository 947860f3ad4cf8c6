// The details of one occurrence of an action: read from the workspace with the screen's date
// picker, whether it can be skipped, its recurrence and commands, and the refusal of the last
// edit in the person's language.
#include <gtest/gtest.h>

#include <string>

#include "app/core/documents/people/individual.hpp"
#include "app/core/documents/work/schedule.hpp"
#include "app/core/domain/profile/task.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/action/plans.hpp"
#include "app/core/domain/work/entry/complete.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/action_details/action_details_builder.hpp"
#include "app/core/workspace_activity/screens/tasks/entry_next_action_state.hpp"
#include "app/core/workspace_activity/screens/tasks/tasks_section.hpp"

namespace orvella::view::authenticated::active::ready::task_summaries::action_details {
namespace {

using documents::people::individual::IndividualId;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::schedule::Schedule;
using Failure = ::orvella::workspace_activity::screens::tasks::ActionEditFailure;
using ::orvella::workspace_activity::screens::tasks::OccurrencePicker;
using temporal::date::Date;

// Passed as today wherever a date is needed, so the results don't depend on the clock. The other
// dates in these tests are counted from it, such as 2026-03-13 for three days later.
const Date kToday = Date::from_str_unchecked("2026-03-10");

// Grace Hopper's check-in every three days from today and her notes owed once, in three days.
class ActionDetails : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture for each test, so a test may complete, delete or erase
    // things in document_ without touching the others.
    ActionDetails()
        : document_(
              model::initialized::authenticated::active::ready::testing::harness_workspace(true)) {
        const auto grace = IndividualId::contact(document_.contacts.begin()->first);
        using domain::work::action::create::CreateAction;
        // The pair covers both kinds of schedule. The notes are a commitment because the owner
        // Theirs is refused for events, as the first case of the refusal test shows; the check-in
        // is an event and therefore Mine.
        const CreateAction actions[] = {
            {"Check in", Schedule{Schedule::Repeating{{kToday, "every 3 days", std::nullopt}}},
             grace, ActionKind::Event, Owner::Mine},
            {"Send notes", Schedule{Schedule::OneTime{kToday.add_days(3)}}, grace,
             ActionKind::Commitment, Owner::Theirs},
        };
        for (const auto& action : actions) {
            // A constructor can't use the fatal ASSERT macros, since they return from the
            // function, so a failed creation is recorded and the setup goes on.
            EXPECT_TRUE(
                domain::work::action::create::create_action(document_, action, kToday).has_value());
        }
    }

    // Returns the first occurrence with that name. If there is none, the failure is recorded and a
    // newly generated id is returned, because a function with a result can't use a fatal
    // assertion; the test then goes on with an id that matches nothing.
    documents::id::OccurrenceId occurrence_named(const std::string& name) const {
        for (const auto& [id, occurrence] : document_.occurrences) {
            if (occurrence.name == name) {
                return id;
            }
        }
        ADD_FAILURE() << "no occurrence " << name;
        return documents::id::OccurrenceId::generate();
    }

    // Builds the view model as the screen would, for the given occurrence. The reader and the
    // tasks are made anew from document_ on each call, so a test can change the document and call
    // again to see the effect. A null failure stands for no refused edit.
    std::optional<ActionDetailsViewModel> details(const documents::id::OccurrenceId& id,
                                                  const Failure* failure = nullptr) const {
        const domain::workspace::WorkspaceReader reader(document_);
        const auto tasks =
            domain::profile::TasksProfile::from_document(document_, *reader.work_index(), kToday);
        forms::forms::date::date_picker::DatePicker picker;
        picker.choice = kToday;
        return action_details_view_model(OccurrencePicker{id, picker}, failure, reader, tasks, {},
                                         kToday, localization::Locale::English);
    }

    documents::workspace::WorkspaceDocument document_;
};

// The recurrence text is the one the action was created with. The checks on optional parts come
// before the lines that dereference them.
TEST_F(ActionDetails, ARepeatingOccurrenceCanBeSkippedAndShowsItsRecurrence) {
    const auto id = occurrence_named("Check in");
    const auto view = details(id);
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->id, documents::id::to_string(id));
    EXPECT_EQ(view->title, "Check in");
    EXPECT_TRUE(view->task_id.has_value());
    EXPECT_EQ(view->target.name, "Grace Hopper");
    EXPECT_EQ(view->kind.label, "Event");
    EXPECT_EQ(view->owner.label, "Mine");
    EXPECT_EQ(view->date.label, "Date");
    EXPECT_TRUE(view->can_skip);
    ASSERT_TRUE(view->skip.has_value());
    EXPECT_EQ(view->skip->label, "Skip Occurrence");
    ASSERT_TRUE(view->recurrence.has_value());
    EXPECT_EQ(view->recurrence->repeats, "every 3 days");
    ASSERT_TRUE(view->edit.has_value());
    EXPECT_EQ(view->edit->label, "Edit action");
    EXPECT_TRUE(view->edit->enabled);
    EXPECT_FALSE(view->edit_failure.has_value());
    EXPECT_TRUE(view->delete_command.has_value());
}

// A series completed early keeps its End: enabled with what it removes while the contact has other
// next steps, and disabled with the reason in the person's words once it is the only one.
TEST_F(ActionDetails, EndAfterAnEarlyCompletionSaysWhyWhenItIsTheOnlyNextStep) {
    namespace action = domain::work::action;
    const auto grace = IndividualId::contact(document_.contacts.begin()->first);
    // Starts on 2026-03-13 and not today, so that completing it on 2026-03-10 counts as early.
    const auto draft = action::create::create_action(
        document_,
        {"Send the draft", Schedule{Schedule::Repeating{{kToday.add_days(3), "every 2 weeks", {}}}},
         grace, ActionKind::Commitment, Owner::Mine},
        kToday);
    ASSERT_TRUE(draft.has_value());
    // Fills in the entry that came with the new action before it is completed in the next step.
    ASSERT_TRUE(document_.update_entry(draft->entry_id,
                                       {.observations = "Sent the outline.",
                                        .sentiment = documents::work::reaction::Sentiment::Positive,
                                        .comments = "Grace liked it."}));
    ASSERT_TRUE(domain::work::entry::complete_entry(
                    document_, draft->entry_id, temporal::time::Instant{1'773'144'000, 0}, kToday)
                    .has_value());
    // Finds the occurrence that follows the completed one. The first was due on 2026-03-13, and
    // the strict comparison leaves out that date, so only a later occurrence of the same action
    // matches. The id is returned by value and stays usable while other actions are deleted below.
    const auto next = [&] {
        for (const auto& [id, occurrence] : document_.occurrences) {
            if (occurrence.action_id == draft->action_id && occurrence.date > kToday.add_days(3)) {
                return id;
            }
        }
        ADD_FAILURE() << "no next occurrence";
        return documents::id::OccurrenceId::generate();
    }();

    // Grace still has the check-in and the notes, so ending this series leaves her a next step and
    // the command is enabled. The impact counts the one open occurrence that would go.
    const auto with_others = details(next);
    ASSERT_TRUE(with_others.has_value() && with_others->end_command.has_value());
    EXPECT_TRUE(with_others->end_command->command.enabled);
    ASSERT_TRUE(with_others->end_command->impact.has_value());
    EXPECT_EQ(with_others->end_command->impact->occurrences, 1U);

    // Deletes the two other actions, leaving the draft as her only next step. Each plan is
    // computed just before it is applied, because the deletion before it has already changed the
    // document.
    for (const auto* other : {"Check in", "Send notes"}) {
        const auto id = document_.occurrences.at(occurrence_named(other)).action_id;
        const auto plan = action::action_delete_plan(document_, id);
        ASSERT_TRUE(plan.has_value()) << other;
        action::apply_action_delete_plan(document_, id, *plan);
    }
    // The same occurrence is read again from the changed document; only the missing alternatives
    // make the difference from the first reading.
    const auto alone = details(next);
    ASSERT_TRUE(alone.has_value() && alone->end_command.has_value());
    EXPECT_FALSE(alone->end_command->command.enabled);
    // Compares the case and the full sentence together, including the typographic apostrophe.
    EXPECT_EQ(alone->end_command->unavailable_reason,
              (actions::ActionEndUnavailableReasonViewModel{
                  actions::ActionEndUnavailableReasonViewModel::InvariantViolation{
                      "This is the contact’s only next action. Plan another next action before "
                      "ending it."}}));
}

// Counterpart of the repeating case: with a one-time schedule there is nothing to skip to, so the
// flag is false and both the command and the recurrence are absent.
TEST_F(ActionDetails, AOneTimeOccurrenceHasNoSkipAndNoRecurrence) {
    const auto view = details(occurrence_named("Send notes"));
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->can_skip);
    EXPECT_FALSE(view->skip.has_value());
    EXPECT_FALSE(view->recurrence.has_value());
    EXPECT_EQ(view->kind.label, "Commitment");
    EXPECT_EQ(view->owner.label, "Theirs");
}

// The two situations must not be confused. An unknown occurrence gives no view model at all, while
// an occurrence whose task is gone still gives its title and edit command and merely lacks the
// task id.
TEST_F(ActionDetails, AnOccurrenceGoneGivesNoDetailsAndOneWithoutTaskNoTaskId) {
    EXPECT_FALSE(details(documents::id::OccurrenceId::generate()).has_value());
    const auto id = occurrence_named("Send notes");
    // Removes the task that points at this occurrence and leaves the occurrence in place. get_if
    // gives null for a task of another kind, so the pointer is tested before its id is read.
    std::erase_if(document_.tasks, [&](const auto& task) {
        const auto* journal =
            orvella::get_if<documents::work::task::TaskReference::Journal>(&task.second.kind.value);
        return journal != nullptr && journal->occurrence_id == id;
    });
    const auto view = details(id);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->task_id.has_value());
    EXPECT_EQ(view->title, "Send notes");
    EXPECT_TRUE(view->edit.has_value());
}

// Each kind of refusal is passed to details as the last failure and must come back as a reason
// case and an English sentence, with the edit command still enabled so that the person can try
// again.
TEST_F(ActionDetails, TheLastRefusedEditShowsInThePersonsLanguage) {
    // reason is the position of the expected case within the view model's reason variant, not
    // within the failure type.
    struct Case {
        Failure failure;
        std::size_t reason;
        std::string message;
    };
    // The rows follow the order of the reason cases, 0 to 7, so reordering those cases breaks this
    // table. Two messages are put together from the failure's own data: "every blue moon" and its
    // parse error end up on either side of the fixed words.
    const Case cases[] = {
        {{Failure::UnsupportedOwner{Owner::Theirs, ActionKind::Event}},
         0,
         "Only commitments can use owner Theirs. Events are always owned by Mine."},
        {{Failure::MissingRepeats{}},
         1,
         "Choose how the action repeats before changing its recurrence."},
        {{Failure::UnparsableRecurrence{"every blue moon", "unknown unit \"blue\""}},
         2,
         "every blue moon is not a recurrence we understand: unknown unit \"blue\""},
        {{Failure::EndingBeforeCompletedHistory{}},
         3,
         "The recurrence cannot end before work you have already completed."},
        {{Failure::DuplicateOpenAction{}},
         4,
         "An open action with the same individual, name, date, and schedule already exists."},
        {{Failure::MissingOccurrence{}},
         5,
         "The action could not change because the selected occurrence no longer exists."},
        {{Failure::MissingAction{}}, 6, "The action could not change because it no longer exists."},
        {{Failure::InvariantViolation{"it has ended"}},
         7,
         "The action could not be edited: it has ended"},
    };
    const auto id = occurrence_named("Check in");
    for (const auto& [failure, reason, message] : cases) {
        const auto view = details(id, &failure);
        // The message is added to each check because it tells which row failed; there is no trace
        // in this loop.
        ASSERT_TRUE(view.has_value() && view->edit_failure.has_value()) << message;
        EXPECT_EQ(view->edit_failure->reason.value.index(), reason) << message;
        EXPECT_EQ(view->edit_failure->message, message);
        EXPECT_TRUE(view->edit.has_value() && view->edit->enabled) << message;
    }
    // Checks the data inside the reason and not just its index. The failure takes the owner first
    // and then the kind, while the view model takes the kind first, so the two are easy to swap.
    // The reason is copied out, since the details it is read from are a temporary.
    const auto owner = details(id, &cases[0].failure)->edit_failure->reason;
    EXPECT_EQ(owner,
              (ActionEditFailureReasonViewModel{ActionEditFailureReasonViewModel::UnsupportedOwner{
                  ActionKind::Event, Owner::Theirs}}));
}

}  // namespace
}  // namespace orvella::view::authenticated::active::ready::task_summaries::action_details
