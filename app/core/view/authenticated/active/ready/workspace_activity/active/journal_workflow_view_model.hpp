// The two workflows that write a journal entry, as the shell draws them: recording an interaction
// (whom it was with, unless it was opened for one person, its kind, name, date and owner, then
// what happened, the reaction and comments) and correcting a completed entry (its text and
// reaction, and why the core refused the correction).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/view/components/command.hpp"
#include "app/core/view/components/form/form.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::domain::profile {
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::workspace_activity::workflows::record_interaction {
struct RecordInteractionWorkflow;
}  // namespace orvella::workspace_activity::workflows::record_interaction

namespace orvella::workspace_activity::workflows::edit_completed_entry {
struct EditCompletedEntryWorkflow;
}  // namespace orvella::workspace_activity::workflows::edit_completed_entry

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

struct RecordInteractionWorkflowViewModel {
    std::string title;
    std::string target_label;
    // Everyone the interaction may be with; empty when it was opened for one person.
    wire::Shared<std::vector<ActionTargetChoiceViewModel>> targets;
    // The action's section (the target choice first when there are targets), then the journal's.
    components::form::FormViewModel form;
    // Enabled while both the action and the journal can be saved.
    components::command::Command save;
    components::command::Command cancel;
    // Why the last Complete was refused; the form stays open with what was typed.
    std::optional<std::string> failure;
    friend bool operator==(const RecordInteractionWorkflowViewModel&,
                           const RecordInteractionWorkflowViewModel&) = default;
};

// Why the last correction was not stored; both cases say so with the same message.
struct EditCompletedEntryWorkflowFailureViewModel {
    struct EntryUnavailable {
        std::string message;
        friend bool operator==(const EntryUnavailable&, const EntryUnavailable&) = default;
    };
    struct CorrectionRefused {
        std::string message;
        friend bool operator==(const CorrectionRefused&, const CorrectionRefused&) = default;
    };
    Variant<EntryUnavailable, CorrectionRefused> value;
    friend bool operator==(const EditCompletedEntryWorkflowFailureViewModel&,
                           const EditCompletedEntryWorkflowFailureViewModel&) = default;
};

struct EditCompletedEntryWorkflowViewModel {
    std::string title;
    std::optional<EditCompletedEntryWorkflowFailureViewModel> failure;
    components::form::FormViewModel form;
    // Enabled while the correction changes the entry and nothing was refused.
    components::command::Command save;
    components::command::Command cancel;
    friend bool operator==(const EditCompletedEntryWorkflowViewModel&,
                           const EditCompletedEntryWorkflowViewModel&) = default;
};

// "Record Interaction": the texts optional as fields, though saving needs them and a reaction.
// The recipient choices are kept as the add-action workflow keeps them.
RecordInteractionWorkflowViewModel record_interaction_workflow_view_model(
    const ::orvella::workspace_activity::workflows::record_interaction::RecordInteractionWorkflow&
        workflow,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people = nullptr);

// "Edit": the entry's texts required.
EditCompletedEntryWorkflowViewModel edit_completed_entry_workflow_view_model(
    const ::orvella::workspace_activity::workflows::edit_completed_entry::
        EditCompletedEntryWorkflow& workflow,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         EditCompletedEntryWorkflowFailureViewModel,
                     "EditCompletedEntryWorkflowFailureViewModel", 2, entryUnavailable,
                     correctionRefused);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         RecordInteractionWorkflowViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         EditCompletedEntryWorkflowFailureViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         EditCompletedEntryWorkflowViewModel);
