// The workflows that add or edit an action, as the shell draws them: the title, why the core
// refused the last save, whom the action is for, the action's form with its recurrence section,
// and the save and cancel commands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/commands/individual.hpp"
#include "app/core/commands/request/wire_forms.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence_section.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::domain::profile {
struct WorkspaceProfile;
}  // namespace orvella::domain::profile

namespace orvella::workspace_activity::workflows::action {
struct ActionWorkflow;
}  // namespace orvella::workspace_activity::workflows::action

namespace orvella::workspace_activity::workflows::action_edit {
struct EditActionWorkflow;
}  // namespace orvella::workspace_activity::workflows::action_edit

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// One individual the action may be for.
struct ActionTargetChoiceViewModel {
    // The contact's name, or the user's own.
    std::string label;
    bool selected = false;
    ::orvella::commands::individual::IndividualTarget value;
    wire::Boxed<model::Event> select;
    friend bool operator==(const ActionTargetChoiceViewModel&,
                           const ActionTargetChoiceViewModel&) = default;
};

struct ActionTargetSelectionViewModel {
    struct Selectable {
        std::string label;
        // Shared with the renders that keep them: every active contact when open to everyone.
        wire::Shared<std::vector<ActionTargetChoiceViewModel>> options;
        friend bool operator==(const Selectable&, const Selectable&) = default;
    };
    // Opened for one individual, or editing a saved action.
    struct Immutable {
        friend bool operator==(const Immutable&, const Immutable&) = default;
    };
    Variant<Selectable, Immutable> value;
    friend bool operator==(const ActionTargetSelectionViewModel&,
                           const ActionTargetSelectionViewModel&) = default;
};

// Why the core refused the last save of a new action.
struct ActionWorkflowFailureViewModel {
    std::string message;
    // The open action the new one would duplicate.
    std::optional<std::string> existing_action_id;
    friend bool operator==(const ActionWorkflowFailureViewModel&,
                           const ActionWorkflowFailureViewModel&) = default;
};

struct ActionWorkflowViewModel {
    std::string title;
    std::optional<ActionWorkflowFailureViewModel> failure;
    ActionTargetSelectionViewModel target;
    ActionFormViewModel form;
    RecurrenceSectionViewModel recurrence;
    // Enabled while the form can be saved.
    components::command::Command save;
    components::command::Command cancel;
    friend bool operator==(const ActionWorkflowViewModel&,
                           const ActionWorkflowViewModel&) = default;
};

// "Add action": the recipient choice unless it was opened for one individual, and the refusal of
// the last save. The choices are kept in the form while `people`, the snapshot of the people
// they list, stays the same; without it they are built every time.
ActionWorkflowViewModel action_workflow_view_model(
    const ::orvella::workspace_activity::workflows::action::ActionWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale,
    const std::shared_ptr<const domain::profile::WorkspaceProfile>& people = nullptr);

// "Edit action": a fixed recipient, never a failure; saves once a field changed.
ActionWorkflowViewModel edit_action_workflow_view_model(
    const ::orvella::workspace_activity::workflows::action_edit::EditActionWorkflow& workflow,
    temporal::date::Date today, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionTargetSelectionViewModel,
                     "ActionTargetSelectionViewModel", 2, selectable, immutable);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionTargetChoiceViewModel);
ORVELLA_WIRE_SHARED_DECLARE(
    std::vector<orvella::view::authenticated::active::ready::workspace_activity::active::
                    ActionTargetChoiceViewModel>);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionTargetSelectionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionWorkflowFailureViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionWorkflowViewModel);
