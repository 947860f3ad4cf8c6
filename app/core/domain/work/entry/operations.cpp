#include "app/core/domain/work/entry/operations.hpp"

#include <utility>

#include "app/core/domain/work/entry/edit.hpp"
#include "app/core/domain/workspace/writer.hpp"

namespace orvella::domain::work::entry {

namespace complete {

// Always on a copy: completion checks before it writes, but a refusal must leave nothing
// behind even if that ever changes, and the draft must not be saved when completion refuses.
Result<EntryCompletion, error::Error> CompleteEntryOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument copy = writer.document();
    if (draft) {
        if (auto edited = edit_entry(copy, entry_id, *draft); !edited) {
            return Unexpected(std::move(edited).error());
        }
    }
    auto completion = complete_entry(copy, entry_id, completed_at, today);
    if (!completion) {
        return completion;
    }
    writer.document() = std::move(copy);
    return completion;
}

Result<operations::AppliedOperation<EntryCompletion>, error::Error> CompleteEntryOperation::apply(
    workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) && {
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace complete

namespace record_interaction {

Result<RecordedInteraction, error::Error> RecordInteractionOperation::fulfill(
    workspace::WorkspaceWriter& writer) && {
    WorkspaceDocument copy = writer.document();
    auto plan = action::create::create_action_plan(copy, action, today);
    if (!plan) {
        return Unexpected(std::move(plan).error());
    }
    const ActionReferences references = plan->references;
    action::create::apply_create_action_plan(copy, std::move(*plan));
    if (auto edited = edit_entry(copy, references.entry_id, draft); !edited) {
        return Unexpected(std::move(edited).error());
    }
    auto completion = complete_recorded_interaction(copy, references.entry_id, completed_at, today);
    if (!completion) {
        return Unexpected(std::move(completion).error());
    }
    writer.document() = std::move(copy);
    return RecordedInteraction{references, std::move(*completion)};
}

Result<operations::AppliedOperation<RecordedInteraction>, error::Error>
RecordInteractionOperation::apply(workspace::WorkspaceWriter& writer,
                                  temporal::date::Date edit_day) && {
    return writer.apply_typed(std::move(*this), edit_day);
}

}  // namespace record_interaction

}  // namespace orvella::domain::work::entry
