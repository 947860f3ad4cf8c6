// What a destructive change would do, as shown before it is confirmed: the contact or action it
// concerns and the counts of what goes with it. The same preview, computed again at the
// confirmation, must be equal for the change to go ahead.
#pragma once

#include <string>

#include "app/core/domain/people/contact/plans.hpp"
#include "app/core/domain/work/action/plans.hpp"
#include "app/core/workspace_activity/workflows/contact_lifecycle/contact_lifecycle_workflow.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::snapshots::confirmation {

// The contact as the confirmation shows it: display name, identifier, group, lifecycle.
using ConfirmationContact =
    workspace_activity::workflows::contact_lifecycle::ContactLifecycleContact;

// The action as the confirmation shows it, with the display name of whom it is for.
struct ConfirmationAction {
    std::string title;
    documents::id::ActionId id;
    documents::work::action_kind::ActionKind kind = documents::work::action_kind::ActionKind::Event;
    documents::work::action_kind::Owner owner = documents::work::action_kind::Owner::Mine;
    documents::people::individual::IndividualId target;
    std::string target_name;
    friend bool operator==(const ConfirmationAction&, const ConfirmationAction&) = default;
};

struct Consequences {
    struct ContactActivation {
        ConfirmationContact contact;
        domain::people::contact::ContactActivateImpact impact;
        friend bool operator==(const ContactActivation&, const ContactActivation&) = default;
    };
    struct ContactDeactivation {
        ConfirmationContact contact;
        domain::people::contact::ContactDeactivateImpact impact;
        friend bool operator==(const ContactDeactivation&, const ContactDeactivation&) = default;
    };
    struct ContactDeletion {
        ConfirmationContact contact;
        domain::people::contact::ContactDeleteImpact impact;
        friend bool operator==(const ContactDeletion&, const ContactDeletion&) = default;
    };
    struct ActionEnd {
        ConfirmationAction action;
        domain::work::action::ActionRemovalImpact impact;
        friend bool operator==(const ActionEnd&, const ActionEnd&) = default;
    };
    struct ActionDeletion {
        ConfirmationAction action;
        domain::work::action::ActionRemovalImpact impact;
        // The contact needs a replacement next step.
        bool next_action_required = false;
        bool deletes_completed_history = false;
        friend bool operator==(const ActionDeletion&, const ActionDeletion&) = default;
    };
    Variant<ContactActivation, ContactDeactivation, ContactDeletion, ActionEnd, ActionDeletion>
        value;
    friend bool operator==(const Consequences&, const Consequences&) = default;
};

}  // namespace orvella::integration::snapshots::confirmation
