// Deleting and ending an action: the open confirmation reviews the change with what it removes,
// or, once the change is no longer possible, says so with the reason. A deletion that needs the
// contact's next step replaced asks for it inside the review and keeps the review on a failure.
#pragma once

#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/actions/action_summary.hpp"
#include "app/core/view/authenticated/active/ready/task_summaries/target.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
// The view models below need no part of the reader, the workflows or the avatar statuses: the two
// builders at the end take them by const reference, so declaring the names is enough. Code that
// calls a builder with such an object has to include the definition itself.
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::workflows::action_delete {
struct ActionDeleteWorkflow;
}  // namespace orvella::workspace_activity::workflows::action_delete

namespace orvella::workspace_activity::workflows::action_end {
struct ActionEndWorkflow;
}  // namespace orvella::workspace_activity::workflows::action_end

namespace orvella::view::authenticated::active::ready::avatar {
struct WorkspaceAvatarStatuses;
}  // namespace orvella::view::authenticated::active::ready::avatar

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// The action a confirmation removes or ends; both confirmations show it alike.
struct RemovedActionViewModel {
    // Plain text rather than a domain identifier type, as in the failure models below, so both
    // outcomes of a workflow name the action in the same form.
    std::string id;
    std::string title;
    task_summaries::target::TargetViewModel target;
    // The two enums carry initial values because a default-constructed model would otherwise hold
    // indeterminate ones, and the defaulted comparison would read them.
    task_summaries::actions::ActionKind kind = task_summaries::actions::ActionKind::Event;
    // The label travels beside the enum and takes part in equality, so two models of the same
    // action in different languages compare unequal whenever their words differ.
    std::string kind_label;
    task_summaries::actions::Owner owner = task_summaries::actions::Owner::Mine;
    std::string owner_label;
    // Compares the members in declaration order. A field added above joins the comparison by
    // itself, but its type must have an equality of its own or this operator is deleted.
    friend bool operator==(const RemovedActionViewModel&, const RemovedActionViewModel&) = default;
};
using ActionDeleteActionViewModel = RemovedActionViewModel;
using ActionEndActionViewModel = RemovedActionViewModel;

// The reviewing case of a deletion: the general confirmation, the action concerned and what goes
// with it. It lacks a reason, which belongs to the failure case.
struct ActionDeleteConfirmationViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    ActionDeleteActionViewModel action;
    task_summaries::actions::ActionDeleteImpactViewModel impact;
    // Has no counterpart in the end confirmation, which apart from this flag and the type of its
    // impact has the same shape.
    bool deletes_completed_history = false;
    friend bool operator==(const ActionDeleteConfirmationViewModel&,
                           const ActionDeleteConfirmationViewModel&) = default;
};

// The refusing case of a deletion. It holds the action's id instead of the full action model, so
// the title, target and owner are not available as separate fields here.
struct ActionDeleteFailureViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    std::string action_id;
    task_summaries::actions::ActionDeleteUnavailableReasonViewModel reason;
    friend bool operator==(const ActionDeleteFailureViewModel&,
                           const ActionDeleteFailureViewModel&) = default;
};

// Holds one of two cases, so a reader has to ask which one is present before using its payload.
// The payloads differ in type, which keeps an impact and an unavailable reason from appearing
// together.
struct ActionDeleteWorkflowViewModel {
    struct Confirmation {
        // Held through wire::Boxed, which is why the payload type is named twice at the end of the
        // file: once as a plain wire type and once as a boxed one. A new boxed payload needs the
        // same pair.
        wire::Boxed<ActionDeleteConfirmationViewModel> confirmation;
        friend bool operator==(const Confirmation&, const Confirmation&) = default;
    };
    struct Failure {
        wire::Boxed<ActionDeleteFailureViewModel> failure;
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    // The order of the alternatives matches the names given to ORVELLA_WIRE_VARIANT below; change
    // both together.
    Variant<Confirmation, Failure> value;
    friend bool operator==(const ActionDeleteWorkflowViewModel&,
                           const ActionDeleteWorkflowViewModel&) = default;
};

// Mirrors the delete confirmation but has an impact type of its own, so a change to what a
// deletion removes does not touch the review of an ending.
struct ActionEndConfirmationViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    ActionEndActionViewModel action;
    task_summaries::actions::ActionEndImpactViewModel impact;
    friend bool operator==(const ActionEndConfirmationViewModel&,
                           const ActionEndConfirmationViewModel&) = default;
};

// Same layout as the delete failure with a different reason type, since the reasons against ending
// and against deleting are separate sets.
struct ActionEndFailureViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    std::string action_id;
    task_summaries::actions::ActionEndUnavailableReasonViewModel reason;
    friend bool operator==(const ActionEndFailureViewModel&,
                           const ActionEndFailureViewModel&) = default;
};

// Kept as a type apart from the delete workflow although the case names are equal; the nested
// Confirmation and Failure are distinct types and cannot be mixed up between the two.
struct ActionEndWorkflowViewModel {
    struct Confirmation {
        wire::Boxed<ActionEndConfirmationViewModel> confirmation;
        friend bool operator==(const Confirmation&, const Confirmation&) = default;
    };
    struct Failure {
        wire::Boxed<ActionEndFailureViewModel> failure;
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    Variant<Confirmation, Failure> value;
    friend bool operator==(const ActionEndWorkflowViewModel&,
                           const ActionEndWorkflowViewModel&) = default;
};

// The open delete confirmation of the active workspace; confirming is enabled once the
// replacement next step, where one is asked for, is complete.
ActionDeleteWorkflowViewModel action_delete_workflow_view_model(
    const ::orvella::workspace_activity::workflows::action_delete::ActionDeleteWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, temporal::date::Date today,
    localization::Locale locale);

// The open end confirmation of the active workspace.
ActionEndWorkflowViewModel action_end_workflow_view_model(
    const ::orvella::workspace_activity::workflows::action_end::ActionEndWorkflow& workflow,
    const domain::workspace::WorkspaceReader& reader,
    const avatar::WorkspaceAvatarStatuses& avatars, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

// The wire declarations stand outside the namespace, so they spell out each type from orvella::
// onward.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionDeleteWorkflowViewModel,
                     "ActionDeleteWorkflowViewModel", 2, confirmation, failure);
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionEndWorkflowViewModel,
                     "ActionEndWorkflowViewModel", 2, confirmation, failure);
// One declaration serves both ActionDeleteActionViewModel and ActionEndActionViewModel, because
// they are aliases of this struct. Declaring an alias as well would declare the same type twice.
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         RemovedActionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionDeleteConfirmationViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionDeleteFailureViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionDeleteWorkflowViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionEndConfirmationViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionEndFailureViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ActionEndWorkflowViewModel);
// The four types from here on are exactly the payloads that the Confirmation and Failure cases
// hold in a box.
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActionDeleteConfirmationViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActionDeleteFailureViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActionEndConfirmationViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ActionEndFailureViewModel);
