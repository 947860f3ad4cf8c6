/*
 * Instantiates the box around the commit pipeline's answer in the one place where that answer's
 * type must be complete, and turns tasks screen events into short text for log lines. The event
 * header only forward declares the answer, so code that copies, compares or destroys an event
 * relies on the box members defined here. Both to_string functions dispatch on the variant held in
 * `value`, and the screen-level one hands nested events to the to_string of their own type.
 * Identifiers are written out, while a stored text's answer is named without being opened.
 */
#include "app/core/workspace_activity/screens/tasks/screen/tasks_screen_event.hpp"

#include "app/core/workspace_activity/screens/tasks/journal_commits.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"
#include "app/core/workspace_activity/workflows/next_action_form.hpp"
#include "lib/variant/overloaded.hpp"
#include "lib/wire/boxed_impl.hpp"

// The commit pipeline's answer is boxed beside the event. It is never decoded, so the box needs
// no blank value to start from and its default constructor is left out.
namespace tasks_screen_event_box {
using Answer = orvella::workspace_activity::screens::tasks::EntryTextCommitResult;
using AnswerBox = orvella::wire::Boxed<Answer>;
}  // namespace tasks_screen_event_box
// Members are instantiated one by one, because an explicit instantiation of the whole class would
// take in the default constructor as well. A box member that is newly used elsewhere needs its own
// line in this list.
template orvella::wire::Boxed<tasks_screen_event_box::Answer>::Boxed(
    const tasks_screen_event_box::Answer&);
template orvella::wire::Boxed<tasks_screen_event_box::Answer>::Boxed(
    tasks_screen_event_box::Answer&&);
template orvella::wire::Boxed<tasks_screen_event_box::Answer>::Boxed(
    const tasks_screen_event_box::AnswerBox&);
template orvella::wire::Boxed<tasks_screen_event_box::Answer>::Boxed(
    tasks_screen_event_box::AnswerBox&&) noexcept;
template tasks_screen_event_box::AnswerBox& tasks_screen_event_box::AnswerBox::operator=(
    const tasks_screen_event_box::AnswerBox&);
template tasks_screen_event_box::AnswerBox& tasks_screen_event_box::AnswerBox::operator=(
    tasks_screen_event_box::AnswerBox&&) noexcept;
// Destroying a TasksScreenEvent can destroy a box, whichever file does it, so the destructor has
// to exist as a symbol even though the answer's type is unknown there.
template orvella::wire::Boxed<tasks_screen_event_box::Answer>::~Boxed();
// The defaulted equality of EntryTextCommitted compares its boxes, and the equality of the whole
// event builds on that.
template bool tasks_screen_event_box::AnswerBox::operator==(
    const tasks_screen_event_box::AnswerBox&) const;
// Unoptimised builds call the accessors instead of inlining them, so they are defined here too.
template const tasks_screen_event_box::Answer& tasks_screen_event_box::AnswerBox::operator*() const;
template tasks_screen_event_box::Answer& tasks_screen_event_box::AnswerBox::operator*();
template const tasks_screen_event_box::Answer* tasks_screen_event_box::AnswerBox::operator->()
    const;
template tasks_screen_event_box::Answer* tasks_screen_event_box::AnswerBox::operator->();

namespace orvella::workspace_activity::screens::tasks {

std::string to_string(const ScheduleTaskEvent& event) {
    return orvella::visit(
        orvella::Overloaded{[](const ScheduleTaskEvent::Form& e) {
                                return "form " + workflows::action::to_string(e.event);
                            },
                            [](const ScheduleTaskEvent::Create&) { return std::string("create"); }},
        event.value);
}

std::string to_string(const TasksScreenEvent& event) {
    using E = TasksScreenEvent;
    using forms::forms::date::date_picker::to_string;
    using workflows::next_action_form::to_string;
    // The two using declarations hide this namespace's own to_string from ordinary lookup inside
    // the lambdas. Section and schedule task events still reach theirs through the namespace of
    // their argument type.
    return orvella::visit(
        orvella::Overloaded{
            [](const E::TasksSection& e) { return "tasks section " + to_string(e.event); },
            [](const E::EditTaskDate& e) {
                return "edit task date " + e.task_id.as_str() + " " + to_string(e.event);
            },
            [](const E::EditScheduleTask& e) {
                return "edit schedule task " + e.task_id.as_str() + " " + to_string(e.event);
            },
            [](const E::EditOccurrenceDate& e) {
                return "edit occurrence date " + e.occurrence_id.as_str() + " " +
                       to_string(e.event);
            },
            [](const E::Observations& e) {
                return "edit observations " + live_journal_form::to_string(e.event);
            },
            [](const E::Comments& e) {
                return "edit comments " + live_journal_form::to_string(e.event);
            },
            [](const E::EditEntrySentiment& e) {
                return "edit entry sentiment " + e.entry_id.as_str() + " " +
                       documents::work::reaction::debug_string(e.value);
            },
            [](const E::EditEntryNextAction& e) {
                // The wrapper event is translated into the event of the next-action form and
                // printed as that. The call works on a temporary copy, so the visited event stays
                // unchanged.
                return "edit entry next action " + e.entry_id.as_str() + " " +
                       to_string(EntryNextActionEvent(e.event).form_event());
            },
            [](const E::CompleteStoredEntry& e) {
                return "complete stored entry " + e.entry_id.as_str();
            },
            [](const E::SkipOccurrence& e) {
                return "skip occurrence " + e.occurrence_id.as_str();
            },
            [](const E::ActionDetails& e) {
                // Takes the first alternative by index, so this line relies on the date edit being
                // the one that the details event holds there.
                return "action details edit date " +
                       to_string(orvella::get<0>(e.event.value).event);
            },
            [](const E::EntryTextCommitted&) { return std::string("entry text commit result"); }},
        event.value);
}

}  // namespace orvella::workspace_activity::screens::tasks
