/*
 * Creates an action in two stages, planning and writing. create_action_plan gets a const document,
 * makes every check, and returns the records to write with their ids already chosen.
 * apply_create_action_plan then writes them and has no way to refuse, so a refused creation leaves
 * the document as it was. create_action joins the two stages, and CreateActionOperation runs it on
 * a writer's document with that writer's current links.
 */
#include "app/core/domain/work/action/create.hpp"

#include <utility>

#include "app/core/domain/work/occurrence_work.hpp"
#include "app/core/domain/work/work_impact.hpp"
#include "app/core/domain/workspace/writer.hpp"
#include "app/core/primitives/white_space.hpp"

namespace orvella::domain::work::action::create {

namespace {

using documents::people::contact::ContactLifecycle;
using documents::people::individual::IndividualId;

}  // namespace

// An owner that does not fit the kind is replaced without an error: an event asked for with Theirs
// is stored as Mine, while a commitment asked for with Theirs keeps it.
Owner stored_owner(ActionKind kind, Owner requested) {
    return kind == ActionKind::Commitment && requested == Owner::Theirs ? Owner::Theirs
                                                                        : Owner::Mine;
}

Result<void, error::Error> ensure_active_target(const WorkspaceDocument& document,
                                                const IndividualId& target) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&target.value);
    if (contact == nullptr) {
        return {};
    }
    const auto found = document.contacts.find(contact->id);
    if (found == document.contacts.end()) {
        return error::refuse(error::Error::ContactNotFound{contact->id});
    }
    if (found->second.lifecycle != ContactLifecycle::Active) {
        return error::refuse(error::Error::ContactInactive{contact->id});
    }
    return {};
}

Result<CreateActionPlan, error::Error> create_action_plan(const CurrentLinks& work,
                                                          const CreateAction& action,
                                                          temporal::date::Date today) {
    const WorkspaceDocument& document = work.document();
    // Trimming comes before the conversion, so a name made up only of spaces becomes empty and is
    // refused as missing.
    auto name = primitives::string::NonEmptyString::from_str(
        primitives::text::trim_white_space(action.name));
    if (!name) {
        return Unexpected(error::Error::missing("action name"));
    }
    if (auto active = ensure_active_target(document, action.target); !active) {
        return Unexpected(std::move(active).error());
    }
    // The answer has two layers: a failed Result carries an error about the schedule itself, while
    // a successful but empty one means that the recurrence has no date left. Both must be ruled
    // out before `**first` is read.
    auto first = schedule_next_occurrence_from(action.schedule, today);
    if (!first) {
        return Unexpected(std::move(first).error());
    }
    if (!*first) {
        return Unexpected(
            error::Error::missing("a scheduled occurrence before the recurrence end"));
    }
    // A new action brings just one date to the comparison, its first occurrence. Nothing is
    // excluded, because the action is not in the document yet; a series edit has to exclude its
    // own action here.
    const temporal::date::Date dates[] = {**first};
    if (const auto duplicate =
            duplicate_open_action_id_for_candidate(work, {.excluded = std::nullopt,
                                                          .target = action.target,
                                                          .name = action.name,
                                                          .schedule = action.schedule,
                                                          .dates = dates})) {
        return error::refuse(error::Error::DuplicateOpenAction{*duplicate});
    }
    // The id is needed from here on because the occurrence and the references both carry it.
    const ActionId action_id = ActionId::generate();
    const Owner owner = stored_owner(action.kind, action.owner);
    const ActionDefinition definition{std::move(*name), action.target, action.kind, owner};
    MaterializedOccurrencePlan occurrence =
        materialized_occurrence_plan(action_id, definition, **first, today);
    // The ids are copied out here because `occurrence` is moved into the plan just below.
    const ActionReferences references{action_id, occurrence.ids.occurrence_id,
                                      occurrence.ids.task_id, occurrence.ids.entry_id};
    // The superseded tasks are listed before anything is written, so the new occurrence's own
    // journal task cannot be among them.
    return CreateActionPlan{
        .occurrence = std::move(occurrence),
        .action_id = action_id,
        .action = {.target = action.target,
                   .kind = action.kind,
                   .name = action.name,
                   .schedule = action.schedule,
                   .owner = owner},
        .superseded_tasks = open_schedule_task_ids_for(work, action.target),
        .references = references,
    };
}

// The plan must be applied to the document it was made from, with no other change in between,
// since neither the duplicate check nor the task list is repeated here. It is taken by value
// because its records are moved into the document.
void apply_create_action_plan(WorkspaceDocument& document, CreateActionPlan plan) {
    document.insert_action(plan.action_id, std::move(plan.action));
    apply_materialized_occurrence_plan(document, std::move(plan.occurrence));
    for (const TaskId& task_id : plan.superseded_tasks) {
        document.remove_task(task_id);
    }
}

Result<ActionReferences, error::Error> create_action(WorkspaceDocument& document,
                                                     const CreateAction& action,
                                                     temporal::date::Date today,
                                                     const CurrentLinks* work) {
    // Links given by the caller must describe this same document. Links built here last until the
    // end of the statement, which is long enough because planning is finished by then.
    auto plan = create_action_plan(work != nullptr ? *work : CurrentLinks(document), action, today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    // Copied first, since the next line moves the whole plan away.
    const ActionReferences references = plan->references;
    apply_create_action_plan(document, std::move(*plan));
    return references;
}

operations::TransactionImpact CreateActionOperation::transaction_impact(
    const documents::workspace::WorkspaceDocument&) const {
    // The target is part of the request, so the impact is known without reading the document.
    return operations::TransactionImpact::for_work(action.target);
}

Result<ActionReferences, error::Error> CreateActionOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    const CurrentLinks work = writer.current_links();
    return create_action(writer.document(), action, today, &work);
}

// A new action for an active individual, with one scheduled occurrence, its open journal task and
// an empty entry, replacing the individual's open schedule tasks, breaks none of the repair's
// rules on a repaired document: the individual keeps a next step, the entry names nothing, and
// an action with one occurrence has no duplicate.
Result<operations::AppliedOperation<ActionReferences>, error::Error> CreateActionOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) && {
    return writer.apply_typed_trusting(std::move(*this), edit_day,
                                       [](const ActionReferences&) { return true; });
}

}  // namespace orvella::domain::work::action::create
