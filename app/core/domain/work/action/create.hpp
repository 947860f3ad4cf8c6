// Creating an action: the record and its first occurrence with the occurrence's journal task and
// empty entry. The plan is shared by every path that creates an action.
#pragma once

#include <string>
#include <vector>

#include "app/core/documents/work/action.hpp"
#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/materialization.hpp"

namespace orvella::domain::work::action::create {

using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;

struct CreateAction {
    std::string name;
    Schedule schedule;
    IndividualId target;
    ActionKind kind = ActionKind::Event;
    Owner owner = Owner::Mine;
};

struct CreateActionPlan {
    MaterializedOccurrencePlan occurrence;
    ActionId action_id;
    documents::work::action::ActionDocument action;
    // The target's open schedule tasks, which the new action supersedes.
    std::vector<TaskId> superseded_tasks;
    ActionReferences references;
};

// Only a commitment can be owed by the other person.
Owner stored_owner(ActionKind kind, Owner requested);

// Refuses a blank name, a missing or inactive contact, a recurrence without a date before its
// ending (or one that cannot be read), and a duplicate of an open action.
Result<CreateActionPlan, error::Error> create_action_plan(const CurrentLinks& work,
                                                          const CreateAction& action,
                                                          temporal::date::Date today);
void apply_create_action_plan(WorkspaceDocument& document, CreateActionPlan plan);
// Reads the document through `work`, else by walking its records.
Result<ActionReferences, error::Error> create_action(WorkspaceDocument& document,
                                                     const CreateAction& action,
                                                     temporal::date::Date today,
                                                     const CurrentLinks* work = nullptr);

// Refuses the action's contact when it is missing or inactive; the user always passes.
Result<void, error::Error> ensure_active_target(const WorkspaceDocument& document,
                                                const IndividualId& target);

struct CreateActionOperation {
    using Output = ActionReferences;

    CreateAction action;
    temporal::date::Date today;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace orvella::domain::work::action::create
