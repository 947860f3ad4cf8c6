/*
 * Each of the three commands checks the stage, turns the request into a list of form events and
 * plays that list through the matching workflow with replay::run. Only a workflow that ends in
 * Saved yields an attempt to carry on with. Adding and editing commit it at once and answer with a
 * query for the action; recording hands it on inside a WaitingForTime progress. The event builders
 * keep a fixed order, because the workflow sees one event at a time and the save must find the
 * form filled in.
 */
#include "app/core/integration/command/work_commands.hpp"

#include "app/core/integration/command/replay.hpp"
#include "app/core/integration/known_refusal.hpp"
#include "app/core/integration/query/read.hpp"
#include "app/core/workspace_activity/activity_commits/entity_commits.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "app/core/workspace_activity/workflows/action_edit/edit_action_workflow.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"

namespace orvella::integration::command::work {

namespace {

namespace action = workspace_activity::workflows::action;
namespace action_edit = workspace_activity::workflows::action_edit;
namespace recording = workspace_activity::workflows::record_interaction;
using action::ActionFormEvent;
using documents::work::action_kind::ActionKind;
using replay::typed;
using Recurring = commands::add_action::ActionSchedule::Recurring;
constexpr auto kWorkTarget = "integration::command";

CommandProgress failed(CommandFailure failure) {
    return CommandProgress::failed(std::move(failure));
}

// All three commands stop with Unavailable during onboarding, before they look up a target or
// build any events.
bool onboarded(const WorkspaceStore& store) {
    return store.projections().document().stage != documents::workspace::Stage::Onboarding;
}

// Appends three EditDate events for one date, because the picker is driven through its text
// expression. The submit is among them, so a caller can add other events straight after.
void push_date(const domain::date_value::DateValue& date, std::vector<ActionFormEvent>& events) {
    for (auto& picked : replay::date_events(date.as_str())) {
        events.push_back({ActionFormEvent::EditDate{std::move(picked)}});
    }
}

// The recurrence section given a rule as text, the way its custom expression is typed.
void push_recurrence(const Recurring& recurring, std::vector<ActionFormEvent>& events) {
    using R = action::RecurrenceSectionEvent;
    // Wraps an event of the recurrence section as a form event, so the steps below can be written
    // as the section's own.
    const auto section = [&events](R event) {
        events.push_back({ActionFormEvent::Recurrence{std::move(event)}});
    };
    // The rule is submitted last, once the start, the text and any end are in place. A rule with
    // an end gives five events; without one no Ending is sent and there are four.
    section({R::Starting{recurring.starting.as_str()}});
    section({R::Select{{action::RecurrenceSelection::Custom{}}}});
    section({R::EditExpression{recurring.repeats}});
    if (recurring.ending) {
        section({R::Ending{recurring.ending->as_str()}});
    }
    section({R::SubmitExpression{}});
}

// Builds the events for a new action, without the save. A one-time commitment gives six: kind,
// title, owner and three for the date. A recurring commitment with an end gives eleven, as the
// rule adds five more.
std::vector<ActionFormEvent> add_events(const commands::add_action::ActionAdd& add) {
    using OneTime = commands::add_action::ActionSchedule::OneTime;
    std::vector<ActionFormEvent> events{{ActionFormEvent::SelectKind{add.kind}},
                                        {ActionFormEvent::EditTitle{typed(add.name)}}};
    // The owner is passed on only for a commitment; for any other kind the request's owner is left
    // out.
    if (add.kind == ActionKind::Commitment) {
        events.push_back({ActionFormEvent::SelectOwner{add.owner}});
    }
    if (const auto* once = orvella::get_if<OneTime>(&add.schedule.value)) {
        push_date(once->date, events);
    } else {
        const auto& recurring = orvella::get<Recurring>(add.schedule.value);
        // The start of the rule goes in twice: here as the form's own date, and inside
        // push_recurrence as the section's Starting.
        push_date(recurring.starting, events);
        push_recurrence(recurring, events);
    }
    return events;
}

// Sends events only for what the request changes, so the rest stays as the opened workflow has it.
// A request that only renames gives a single EditTitle, and one that changes nothing gives an
// empty list, to which with_save adds just the save.
std::vector<ActionFormEvent> edit_events(const commands::update_action::ActionEdit& edit) {
    using Recurrence = commands::update_action::ActionRecurrenceEdit;
    using Date = domain::concrete_operation_value::DateOperationValue;
    std::vector<ActionFormEvent> events;
    if (const auto& kind = edit.kind.value()) {
        events.push_back({ActionFormEvent::SelectKind{*kind}});
    }
    if (const auto& name = edit.name.value()) {
        events.push_back({ActionFormEvent::EditTitle{typed(*name)}});
    }
    if (const auto* date = orvella::get_if<Date::Changed>(&edit.date.value)) {
        push_date(date->date, events);
    }
    // Unlike in add_events, a given owner is sent whatever the kind is, and after any change of
    // kind.
    if (const auto& owner = edit.owner.value()) {
        events.push_back({ActionFormEvent::SelectOwner{*owner}});
    }
    // Set replays the whole rule, Remove selects None with no submit after it, and anything else
    // sends no event, which leaves the recurrence alone.
    if (const auto* set = orvella::get_if<Recurrence::Set>(&edit.recurrence.value)) {
        push_recurrence(*set, events);
    } else if (orvella::holds_alternative<Recurrence::Remove>(edit.recurrence.value)) {
        events.push_back({ActionFormEvent::Recurrence{
            {action::RecurrenceSectionEvent::Select{{action::RecurrenceSelection::None{}}}}}});
    }
    return events;
}

// Form events wrapped for a workflow whose other events are save and cancel, save last.
template <class WorkflowEvent>
std::vector<WorkflowEvent> with_save(std::vector<ActionFormEvent> events) {
    // The replay stops at the first event that ends the workflow, so a form event placed after a
    // successful save would never be seen. The extra slot reserved is for the save.
    std::vector<WorkflowEvent> wrapped;
    wrapped.reserve(events.size() + 1);
    for (auto& event : events) {
        wrapped.push_back({typename WorkflowEvent::Form{std::move(event)}});
    }
    wrapped.push_back({typename WorkflowEvent::Save{}});
    return wrapped;
}

// The first occurrence of the action in the windows' order, as the action query finds it.
Result<documents::id::OccurrenceId, CommandFailure> action_occurrence(
    const domain_identifiers::ActionIdValue& id, const WorkspaceStore& store) {
    // Only the occurrence's id is taken from the result, so pictures do not matter and every
    // lookup of one answers Unavailable.
    const snapshots::AvatarResolver no_pictures = [](const auto&) {
        return snapshots::AvatarStatus{snapshots::AvatarStatus::Unavailable{}};
    };
    const query::ReadContext context{store.projections(), store.today(), store.time_zone(),
                                     no_pictures};
    auto found = query::action::find(id, context);
    // The result has two layers. A lookup that fails is logged and becomes WorkflowIncomplete,
    // while one that works but holds no action becomes NotFound; the outer layer has to be tested
    // first.
    if (!found) {
        ORVELLA_LOG_WARN(kWorkTarget, "action edit could not select the action",
                         {{"action", id.as_str()}, {"error", "calendar out of range"}});
        return Unexpected(CommandFailure{CommandFailure::WorkflowIncomplete{}});
    }
    if (!*found) {
        return Unexpected(CommandFailure{CommandFailure::NotFound{}});
    }
    return (*found)->occurrence.id;
}

}  // namespace

CommandProgress add_action(const commands::add_action::ActionAdd& add, WorkspaceStore& store) {
    if (!onboarded(store)) {
        return failed({CommandFailure::Unavailable{}});
    }
    // Tested before the replay, so an individual that does not resolve is answered as NotFound and
    // no form is opened for it.
    if (!store.reader().resolve_individual(add.target)) {
        return failed({CommandFailure::NotFound{}});
    }
    // One reading of the day serves the form's updates, can_save and the commit. If each asked the
    // store anew, a command running across midnight could be checked against one day and committed
    // against the next.
    const auto today = store.today();
    auto replayed =
        replay::run(action::ActionWorkflow::add_for(add.target),
                    with_save<action::ActionWorkflowEvent>(add_events(add)),
                    [today](action::ActionWorkflow workflow, action::ActionWorkflowEvent event) {
                        return action::update(std::move(workflow), std::move(event), today);
                    });
    // With no end, even the save left the workflow open, and run then returns its last state in
    // open. If that form can be saved, exhausted logs the message and answers WorkflowIncomplete;
    // if it cannot, the answer is InvalidInput.
    if (!replayed.ended) {
        return replay::exhausted(replayed.open->form.can_save(today),
                                 "action add inputs exhausted before workflow completion");
    }
    using Transition = action::ActionWorkflowTransition;
    // An end other than Saved gives no attempt to commit and counts as invalid input. The pointer
    // reaches into replayed, which has to stay alive until the attempt is moved out below.
    auto* saved = orvella::get_if<Transition::Saved>(&replayed.ended->value);
    if (saved == nullptr) {
        return failed({CommandFailure::InvalidInput{}});
    }
    auto committed =
        workspace_activity::action_commit::commit_action(std::move(*saved->attempt), store, today);
    if (!committed) {
        using Failure = workspace_activity::action_commit::ActionCommitFailure;
        // A duplicate is answered with the id of the open action that already exists. Everything
        // else is read as Plain, so a further alternative in this failure would need its own
        // branch before that get.
        if (const auto* duplicate = orvella::get_if<Failure::Duplicate>(&committed.error().value)) {
            return failed({CommandFailure::DuplicateOpenAction{
                domain_identifiers::ActionIdValue::from(duplicate->existing)}});
        }
        return failed(
            refused_change(orvella::get<Failure::Plain>(committed.error().value).refusal));
    }
    // The action is new, so its id comes from the commit's result.
    return CommandProgress::finished(CommandCompletion::follow_up({query::QueryRequest::Action{
        domain_identifiers::ActionIdValue::from(committed->action_id)}}));
}

CommandProgress update_action(const commands::update_action::ActionEdit& edit,
                              WorkspaceStore& store) {
    if (!onboarded(store)) {
        return failed({CommandFailure::Unavailable{}});
    }
    // The edit workflow opens on an occurrence while the request names an action, so the action is
    // first resolved to its occurrence. A missing action and an occurrence that cannot be opened
    // both answer NotFound.
    auto occurrence = action_occurrence(edit.action_id, store);
    if (!occurrence) {
        return failed(std::move(occurrence.error()));
    }
    auto opened = action_edit::EditActionWorkflow::open(*occurrence, store.reader());
    if (!opened) {
        return failed({CommandFailure::NotFound{}});
    }
    const auto today = store.today();
    auto replayed = replay::run(
        std::move(*opened), with_save<action_edit::EditActionWorkflowEvent>(edit_events(edit)),
        [today](action_edit::EditActionWorkflow workflow,
                action_edit::EditActionWorkflowEvent event) {
            return action_edit::update(std::move(workflow), std::move(event), today);
        });
    if (!replayed.ended) {
        return replay::exhausted(replayed.open->can_save(today),
                                 "action edit inputs exhausted before workflow completion");
    }
    using Transition = action_edit::EditActionWorkflowTransition;
    auto* saved = orvella::get_if<Transition::Saved>(&replayed.ended->value);
    if (saved == nullptr) {
        return failed({CommandFailure::InvalidInput{}});
    }
    // The commit's result is tested only for success, so an edit it turns down is answered as
    // InvalidInput, whereas add_action passes the refusal's reason on.
    if (!workspace_activity::action_commit::apply_action_edit(std::move(*saved->attempt), store,
                                                              today)) {
        return failed({CommandFailure::InvalidInput{}});
    }
    return CommandProgress::finished(
        CommandCompletion::follow_up({query::QueryRequest::Action{edit.action_id}}));
}

CommandProgress record_interaction(const commands::record_interaction::RecordInteraction& record,
                                   WorkspaceStore& store) {
    using E = recording::RecordInteractionWorkflowEvent;
    using Form = recording::RecordInteractionFormEvent;
    if (!onboarded(store)) {
        return failed({CommandFailure::Unavailable{}});
    }
    // Starts like add_events but knows only a single date: no recurrence is ever sent from here.
    std::vector<ActionFormEvent> action_events{{ActionFormEvent::SelectKind{record.kind}},
                                               {ActionFormEvent::EditTitle{typed(record.name)}}};
    if (record.kind == ActionKind::Commitment) {
        action_events.push_back({ActionFormEvent::SelectOwner{record.owner}});
    }
    push_date(record.date, action_events);
    std::vector<E> events;
    // Each action event is wrapped twice, because the recording form takes the action form's
    // events as one of its own: an EditTitle goes into Form::Action, and that into E::Form.
    for (auto& event : action_events) {
        events.push_back({E::Form{{Form::Action{std::move(event)}}}});
    }
    // A commitment comes to ten events in all: six for the action, then observations, sentiment,
    // comments and the save.
    events.push_back({E::Form{{Form::EditObservations{typed(record.observations)}}}});
    events.push_back({E::Form{{Form::SelectSentiment{record.sentiment}}}});
    events.push_back({E::Form{{Form::EditComments{typed(record.comments)}}}});
    events.push_back({E::Save{}});
    const auto today = store.today();
    auto replayed = replay::run(
        recording::RecordInteractionWorkflow::open(record.target, today), std::move(events),
        [today](recording::RecordInteractionWorkflow workflow, E event) {
            return recording::update(std::move(workflow), std::move(event), today);
        });
    using Transition = recording::RecordInteractionWorkflowTransition;
    // Running out of events and ending in something other than Saved are treated alike: both leave
    // this null and answer InvalidInput, without the log entry that exhausted can write for the
    // other two commands.
    auto* saved =
        replayed.ended ? orvella::get_if<Transition::Saved>(&replayed.ended->value) : nullptr;
    if (saved == nullptr) {
        return failed({CommandFailure::InvalidInput{}});
    }
    // Nothing has been committed yet. The attempt moves into the progress together with today, so
    // the step that finishes the recording is given the same day the form was replayed with.
    return {CommandProgress::WaitingForTime{
        {Processing::RecordInteraction{std::move(*saved->attempt), today}}}};
}

}  // namespace orvella::integration::command::work
