// Making a contact inactive, or active again, as the shell confirms it: the review of the change
// with the contact, its present lifecycle and what the change would do (and, when activating, the
// contact's next step), or the notice that the core refused it and why.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_lifecycle_command.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_event.hpp"
#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::domain::workspace {
class WorkspaceReader;
}  // namespace orvella::domain::workspace

namespace orvella::workspace_activity::workflows::contact_lifecycle {
struct ContactLifecycleWorkflow;
struct ContactLifecycleWorkflowFailure;
}  // namespace orvella::workspace_activity::workflows::contact_lifecycle

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

using ::orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleChange;

struct ContactLifecycleContactViewModel {
    std::string id;
    std::string name;
    contact_group::ContactGroupViewModel group;
    ContactLifecycleViewModel lifecycle = ContactLifecycleViewModel::Active;
    std::string lifecycle_label;
    friend bool operator==(const ContactLifecycleContactViewModel&,
                           const ContactLifecycleContactViewModel&) = default;
};

// What making the contact inactive would delete, end, remove and keep.
struct ContactDeactivateImpactViewModel {
    std::uint64_t deleted_actions = 0;
    std::uint64_t ended_actions = 0;
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    std::uint64_t completed_entries_preserved = 0;
    friend bool operator==(const ContactDeactivateImpactViewModel&,
                           const ContactDeactivateImpactViewModel&) = default;
};

// What making the contact active would create.
struct ContactActivateImpactViewModel {
    std::uint64_t tasks = 0;
    friend bool operator==(const ContactActivateImpactViewModel&,
                           const ContactActivateImpactViewModel&) = default;
};

// One case per direction of the change.
struct ContactLifecycleImpactViewModel {
    struct Deactivate {
        ContactDeactivateImpactViewModel impact;
        friend bool operator==(const Deactivate&, const Deactivate&) = default;
    };
    struct Activate {
        ContactActivateImpactViewModel impact;
        friend bool operator==(const Activate&, const Activate&) = default;
    };
    Variant<Deactivate, Activate> value;
    friend bool operator==(const ContactLifecycleImpactViewModel&,
                           const ContactLifecycleImpactViewModel&) = default;
};

struct ContactLifecycleConfirmationViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    ContactLifecycleChange change = ContactLifecycleChange::MakeInactive;
    ContactLifecycleContactViewModel contact;
    // Its case matches `change`.
    ContactLifecycleImpactViewModel impact;
    friend bool operator==(const ContactLifecycleConfirmationViewModel&,
                           const ContactLifecycleConfirmationViewModel&) = default;
};

struct ContactLifecycleFailureViewModel {
    components::confirmation::ConfirmationViewModel confirmation;
    std::string contact_id;
    ContactLifecycleChange change = ContactLifecycleChange::MakeInactive;
    ContactLifecycleUnavailableReasonViewModel reason;
    friend bool operator==(const ContactLifecycleFailureViewModel&,
                           const ContactLifecycleFailureViewModel&) = default;
};

struct ContactLifecycleWorkflowViewModel {
    struct Confirmation {
        wire::Boxed<ContactLifecycleConfirmationViewModel> confirmation;
        friend bool operator==(const Confirmation&, const Confirmation&) = default;
    };
    struct Failure {
        wire::Boxed<ContactLifecycleFailureViewModel> failure;
        friend bool operator==(const Failure&, const Failure&) = default;
    };
    Variant<Confirmation, Failure> value;
    friend bool operator==(const ContactLifecycleWorkflowViewModel&,
                           const ContactLifecycleWorkflowViewModel&) = default;
};

// The review texts of making a contact inactive ("Make inactive", destructive) or active again
// ("Make active"); the impact summary follows the impact's case, not `activating`.
struct ContactLifecycleReviewText : components::confirmation::ConfirmationReviewText {
    static ContactLifecycleReviewText make(localization::Locale locale, bool activating,
                                           const ContactLifecycleImpactViewModel& impact);
};

// Already inactive, already active and a missing contact keep their own reasons; any other
// refusal is an invariant violation with its text.
ContactLifecycleUnavailableReasonViewModel contact_lifecycle_unavailable_reason(
    const ::orvella::workspace_activity::workflows::contact_lifecycle::
        ContactLifecycleWorkflowFailure& failure);

// An activation carries the next-step form and keeps its review after a refusal, which it
// shows as the review's failure message; a refused deactivation is the notice.
ContactLifecycleWorkflowViewModel contact_lifecycle_workflow_view_model(
    const ::orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleWorkflow&
        workflow,
    const domain::workspace::WorkspaceReader& reader, temporal::date::Date today,
    localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleImpactViewModel,
                     "ContactLifecycleImpactViewModel", 2, deactivate, activate);
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleWorkflowViewModel,
                     "ContactLifecycleWorkflowViewModel", 2, confirmation, failure);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleContactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactDeactivateImpactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactActivateImpactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleImpactViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleConfirmationViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleFailureViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleWorkflowViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ContactLifecycleConfirmationViewModel);
ORVELLA_WIRE_BOXED_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                               ContactLifecycleFailureViewModel);
