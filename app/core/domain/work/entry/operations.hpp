// Completing a journal entry, and recording an interaction that was never planned.
#pragma once

#include <optional>

#include "app/core/domain/operations/fulfill.hpp"
#include "app/core/domain/work/action/create.hpp"
#include "app/core/domain/work/entry/complete.hpp"
#include "app/core/domain/work/entry/draft.hpp"

namespace orvella::domain::work::entry {

struct RecordedInteraction {
    ActionReferences action;
    EntryCompletion completion;
    friend bool operator==(const RecordedInteraction&, const RecordedInteraction&) = default;
};

namespace complete {

struct CompleteEntryOperation {
    using Output = EntryCompletion;

    // Saved into the entry before it is completed.
    std::optional<EntryDraft> draft;
    EntryId entry_id;
    temporal::time::Instant completed_at;
    temporal::date::Date today;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    // The work of the individual it is for.
    operations::TransactionImpact transaction_impact(
        const documents::workspace::WorkspaceDocument& before) const;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace complete

namespace record_interaction {

// A one-time action for the moment it happened, its entry filled from the draft and completed.
struct RecordInteractionOperation {
    using Output = RecordedInteraction;

    action::create::CreateAction action;
    EntryDraft draft;
    temporal::time::Instant completed_at;
    temporal::date::Date today;

    Result<Output, error::Error> fulfill(workspace::WorkspaceWriter& writer) &&;
    Result<operations::AppliedOperation<Output>, error::Error> apply(
        workspace::WorkspaceWriter& writer, temporal::date::Date edit_day) &&;
};

}  // namespace record_interaction

}  // namespace orvella::domain::work::entry
