// The confirmation a destructive integration command asks for: the identifier to confirm or
// decline with, why it is asked, the texts the windows' review of the same change shows, and the
// contact or action with what the change would remove or create.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/integration/confirmation_reason.hpp"
#include "app/core/integration/service/response.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/integration/work_rows.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/contact_delete.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::integration::confirmation {

// The contact a change concerns, used by the three contact alternatives below. Built by position
// in contact_row, so the member order matters.
struct IntegrationConfirmationContactViewModel {
    std::string id;
    std::string name;
    // Both the group itself and the name shown for it, which is the user's own name or the default
    // label.
    contact_group::ContactGroupValue group;
    // Just the words for the lifecycle in the locale; the lifecycle value is not carried.
    std::string lifecycle_label;
    friend bool operator==(const IntegrationConfirmationContactViewModel&,
                           const IntegrationConfirmationContactViewModel&) = default;
};

// The action a change concerns, used by the end and deletion alternatives. Built by position in
// action_row.
struct IntegrationConfirmationActionViewModel {
    std::string id;
    std::string title;
    // Carries a contact identifier just when the action targets a contact; otherwise the
    // identifier is absent and the name alone describes the target.
    occurrence::IntegrationWorkTargetViewModel target;
    // Kind and owner appear as localized labels, so their text changes with the locale and is not
    // fit for comparing kinds.
    std::string kind_label;
    std::string owner_label;
    friend bool operator==(const IntegrationConfirmationActionViewModel&,
                           const IntegrationConfirmationActionViewModel&) = default;
};

// The words for asking what happens next.
struct IntegrationNextActionChoiceViewModel {
    // All six members are strings filled by position in next_action_choice; reordering them here
    // without changing it would swap labels silently.
    std::string label;
    std::string event_label;
    std::string deferred_label;
    std::string event_name_label;
    std::string event_name_placeholder;
    std::string date_label;
    friend bool operator==(const IntegrationNextActionChoiceViewModel&,
                           const IntegrationNextActionChoiceViewModel&) = default;
};

// A struct around a single count, so that activation has the same contact and impact shape as the
// other contact changes.
struct ContactActivateImpactViewModel {
    std::uint64_t tasks = 0;
    friend bool operator==(const ContactActivateImpactViewModel&,
                           const ContactActivateImpactViewModel&) = default;
};

// The members share one type and are filled by position from the snapshot's impact: counts of 2,
// 1, 5, 4, 9, 7 mean 2 deleted actions, 1 ended action, and so on down to 7 preserved entries.
// Insert or move a member only together with the lists in build.
struct ContactDeactivateImpactViewModel {
    std::uint64_t deleted_actions = 0;
    std::uint64_t ended_actions = 0;
    std::uint64_t occurrences = 0;
    std::uint64_t tasks = 0;
    std::uint64_t entries = 0;
    // A count of its own next to entries, so that what stays can be told apart from the rest of
    // the impact.
    std::uint64_t completed_entries_preserved = 0;
    friend bool operator==(const ContactDeactivateImpactViewModel&,
                           const ContactDeactivateImpactViewModel&) = default;
};

// Holds exactly one kind of change. Each alternative pairs what the change concerns, a contact or
// an action, with an impact type suited to it, so a reader must look at the alternative before
// reading any count.
struct IntegrationConsequencesViewModel {
    struct ContactActivation {
        IntegrationConfirmationContactViewModel contact;
        ContactActivateImpactViewModel impact;
        // Present for each activation, with no flag beside it, unlike ActionDeletion.
        IntegrationNextActionChoiceViewModel next_action;
        friend bool operator==(const ContactActivation&, const ContactActivation&) = default;
    };
    struct ContactDeactivation {
        IntegrationConfirmationContactViewModel contact;
        ContactDeactivateImpactViewModel impact;
        friend bool operator==(const ContactDeactivation&, const ContactDeactivation&) = default;
    };
    struct ContactDeletion {
        IntegrationConfirmationContactViewModel contact;
        // The type the windows' delete review takes, reused here, so the answer and that review
        // share one set of counts.
        workspace_activity::active::ContactDeleteImpactViewModel impact;
        friend bool operator==(const ContactDeletion&, const ContactDeletion&) = default;
    };
    struct ActionEnd {
        IntegrationConfirmationActionViewModel action;
        task_summaries::actions::ActionEndImpactViewModel impact;
        friend bool operator==(const ActionEnd&, const ActionEnd&) = default;
    };
    struct ActionDeletion {
        IntegrationConfirmationActionViewModel action;
        task_summaries::actions::ActionDeleteImpactViewModel impact;
        // Copied from the snapshot and also given to the review text, so the message and this flag
        // agree.
        bool deletes_completed_history = false;
        // Decides how to read next_action: the words are there in both cases, but this tells
        // whether the choice is required.
        bool next_action_required = false;
        IntegrationNextActionChoiceViewModel next_action;
        friend bool operator==(const ActionDeletion&, const ActionDeletion&) = default;
    };
    // The names given to ORVELLA_WIRE_VARIANT at the end follow this order; add or move an
    // alternative in both places.
    Variant<ContactActivation, ContactDeactivation, ContactDeletion, ActionEnd, ActionDeletion>
        value;
    friend bool operator==(const IntegrationConsequencesViewModel&,
                           const IntegrationConsequencesViewModel&) = default;
};

// The complete answer to a command that waits for consent. The texts and the consequences are
// built in one step from the same snapshot, so they describe the same change.
struct IntegrationConfirmationViewModel {
    // The identifier as text, taken unchanged from the request.
    std::string confirmation;
    orvella::integration::snapshots::confirmation::ConfirmationReason reason =
        orvella::integration::snapshots::confirmation::ConfirmationReason::Requested;
    std::string title;
    std::string message;
    std::string impact_summary;
    std::string confirm_label;
    std::string cancel_label;
    // True when the review's confirm command has the destructive role; ask this rather than
    // guessing from the kind of consequence.
    bool destructive = false;
    IntegrationConsequencesViewModel consequences;
    friend bool operator==(const IntegrationConfirmationViewModel&,
                           const IntegrationConfirmationViewModel&) = default;
};

IntegrationConfirmationViewModel confirmation_row(
    const orvella::integration::integration::Response::ConfirmationRequired& request,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::integration::confirmation

// The count and the five names match the alternatives of value one for one, in the same order:
// contactActivation stands first as ContactActivation does. A new alternative needs both a name
// and a higher count.
ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::integration::confirmation::
                         IntegrationConsequencesViewModel,
                     "IntegrationConsequencesViewModel", 5, contactActivation, contactDeactivation,
                     contactDeletion, actionEnd, actionDeletion);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::integration::confirmation::
                         IntegrationConfirmationViewModel);
