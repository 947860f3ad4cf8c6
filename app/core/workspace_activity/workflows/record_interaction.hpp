// Recording something that already happened with an individual: an action and its journal entry
// in one step. A valid save completes with the commit the commit pipeline carries out.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/state_machine/outcome/dual.hpp"
#include "app/core/workspace_activity/workflows/action/action_form.hpp"
#include "app/core/workspace_activity/workflows/form_workflow.hpp"
#include "app/core/workspace_activity/workflows/journal_entry_form.hpp"
#include "app/core/workspace_activity/workflows/record_interaction_event.hpp"

namespace orvella::workspace_activity::screens::tasks {

// A text on its way into a journal entry.
struct EntryText {
    std::string text;
    // "expected entry text to have a value but it has no value" for an empty text.
    Result<primitives::string::NonEmptyString, primitives::error::Error> into_non_empty() const;
    friend bool operator==(const EntryText&, const EntryText&) = default;
};

// The interaction's action and its journal.
struct RecordInteractionCommit {
    workflows::action::ActionCommit action;
    EntryText observations;
    EntryText comments;
    documents::work::reaction::Sentiment sentiment;
    friend bool operator==(const RecordInteractionCommit&,
                           const RecordInteractionCommit&) = default;
};

}  // namespace orvella::workspace_activity::screens::tasks

namespace orvella::workspace_activity::workflows::record_interaction {

using journal_entry_form::Sentiment;

using RecordInteractionWorkflowTransition =
    WorkflowTransition<screens::tasks::RecordInteractionCommit>;

struct RecordInteractionWorkflow {
    action::ActionForm action;
    journal_entry_form::JournalEntryForm journal;
    // Opened for a given individual rather than for the user by default.
    bool target_given = false;

    // Dated today (past choices offered, no date allowed), for the given individual or the user.
    static RecordInteractionWorkflow open(std::optional<action::IndividualTarget> target,
                                          temporal::date::Date today);

    bool can_save(temporal::date::Date today) const;
};

using RecordInteractionOutcome = state_machine::outcome::dual::Outcome<
    RecordInteractionWorkflow, RecordInteractionWorkflowTransition, RecordInteractionWorkflowEvent>;

// Every outcome carries one render request.
RecordInteractionOutcome update(RecordInteractionWorkflow workflow,
                                RecordInteractionWorkflowEvent event, temporal::date::Date today);

}  // namespace orvella::workspace_activity::workflows::record_interaction
