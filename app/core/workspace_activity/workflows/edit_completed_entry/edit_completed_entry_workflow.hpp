// Correcting a completed journal entry: its observations, comments and sentiment, never its next
// step. A save that changes nothing is refused; after a refusal by the domain the workflow can
// only be cancelled.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/domain/work/entry/draft.hpp"
#include "app/core/domain/workspace/reader.hpp"
#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/workflows/edit_completed_entry/edit_completed_entry_event.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "app/core/workspace_activity/workflows/journal_entry_form.hpp"

namespace orvella::workspace_activity::workflows::edit_completed_entry {

// "form …", "save", "cancel".
std::string to_string(const EditCompletedEntryWorkflowEvent& event);

struct EditCompletedEntryWorkflowFailure {
    struct EntryUnavailable {
        std::string message;
        friend bool operator==(const EntryUnavailable&, const EntryUnavailable&) = default;
    };
    struct CorrectionRefused {
        std::string message;
        friend bool operator==(const CorrectionRefused&, const CorrectionRefused&) = default;
    };
    Variant<EntryUnavailable, CorrectionRefused> value;
    friend bool operator==(const EditCompletedEntryWorkflowFailure&,
                           const EditCompletedEntryWorkflowFailure&) = default;
};

struct EditCompletedEntryWorkflow {
    journal_entry_form::JournalEntryForm form;
    std::optional<primitives::string::NonEmptyString> observations_baseline;
    std::optional<primitives::string::NonEmptyString> comments_baseline;
    std::optional<journal_entry_form::Sentiment> sentiment_baseline;
    documents::id::EntryId entry;
    std::optional<EditCompletedEntryWorkflowFailure> failure;

    // None for an entry that is missing or not completed.
    static std::optional<EditCompletedEntryWorkflow> open(
        const documents::id::EntryId& entry, const domain::workspace::WorkspaceReader& reader);

    bool can_save() const;
};

// The workflow as saved, which reopens it on refusal, and the correction with all three values.
struct EditCompletedEntryAttempt {
    EditCompletedEntryWorkflow workflow;
    domain::work::entry::EntryDraft draft;
};

using EditCompletedEntryWorkflowTransition = WorkflowTransition<EditCompletedEntryAttempt>;

using EditCompletedEntryOutcome =
    state_machine::outcome::dual::Outcome<EditCompletedEntryWorkflow,
                                          EditCompletedEntryWorkflowTransition,
                                          EditCompletedEntryWorkflowEvent>;

// Every outcome carries one render request.
EditCompletedEntryOutcome update(EditCompletedEntryWorkflow workflow,
                                 EditCompletedEntryWorkflowEvent event);

}  // namespace orvella::workspace_activity::workflows::edit_completed_entry
