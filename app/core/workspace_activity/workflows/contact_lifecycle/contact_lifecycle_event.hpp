// The activate-or-deactivate confirmation's events, and which of the two changes it makes.
#pragma once

#include <cstdint>

#include "app/core/workspace_activity/workflows/next_action_form_event.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::workflows::contact_lifecycle {

// Activation and deactivation share these events. An event doesn't say which change is meant; the
// impact held by the open workflow decides that.
struct ContactLifecycleWorkflowEvent {
    // Wraps the nested form's event unchanged. update passes it on only if the workflow has a
    // next-action form, so during a deactivation it edits nothing.
    struct EditNextAction {
        next_action_form::NextActionFormEvent event;
        friend bool operator==(const EditNextAction&, const EditNextAction&) = default;
    };
    struct Confirm {
        friend bool operator==(const Confirm&, const Confirm&) = default;
    };
    struct Cancel {
        friend bool operator==(const Cancel&, const Cancel&) = default;
    };
    Variant<EditNextAction, Confirm, Cancel> value;
    friend bool operator==(const ContactLifecycleWorkflowEvent&,
                           const ContactLifecycleWorkflowEvent&) = default;
};

// The view models tell the windows which way the confirmation goes; it never comes back.
enum class ContactLifecycleChange : std::uint32_t { MakeInactive, MakeActive };

}  // namespace orvella::workspace_activity::workflows::contact_lifecycle

// The three names stand in the same order as the Variant's alternatives, and the count matches
// them. Keep all three in step when an alternative is added or moved.
ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleWorkflowEvent,
    "ContactLifecycleWorkflowEvent", 3, editNextAction, confirm, cancel);
ORVELLA_WIRE_ENUM(orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleChange,
                  "ContactLifecycleChange", MakeInactive, MakeActive);
ORVELLA_WIRE_DECLARE(
    orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleWorkflowEvent);
ORVELLA_WIRE_DECLARE(
    orvella::workspace_activity::workflows::contact_lifecycle::ContactLifecycleChange);
