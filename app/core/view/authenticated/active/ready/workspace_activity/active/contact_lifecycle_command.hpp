// The command that makes a contact inactive, or active again, with the text that confirms the
// change and why the change cannot be made now.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact_lifecycle.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

struct ContactLifecycleUnavailableReasonViewModel {
    struct AlreadyInactive {
        friend bool operator==(const AlreadyInactive&, const AlreadyInactive&) = default;
    };
    struct AlreadyActive {
        friend bool operator==(const AlreadyActive&, const AlreadyActive&) = default;
    };
    struct InvariantViolation {
        std::string reason;
        friend bool operator==(const InvariantViolation&, const InvariantViolation&) = default;
    };
    struct MissingContact {
        friend bool operator==(const MissingContact&, const MissingContact&) = default;
    };
    Variant<AlreadyInactive, AlreadyActive, InvariantViolation, MissingContact> value;
    friend bool operator==(const ContactLifecycleUnavailableReasonViewModel&,
                           const ContactLifecycleUnavailableReasonViewModel&) = default;
};

// Activates or deactivates the contact shown.
struct ContactLifecycleCommandViewModel {
    // Enabled exactly when no reason is given.
    components::command::Command command;
    // The confirming button's label.
    std::string confirmation;
    std::optional<ContactLifecycleUnavailableReasonViewModel> unavailable_reason;
    friend bool operator==(const ContactLifecycleCommandViewModel&,
                           const ContactLifecycleCommandViewModel&) = default;
};

// None for the user (no contact). An inactive contact is offered "Make active", an active one
// "Make inactive"; every lifecycle the profiles give can change, so the command is enabled.
std::optional<ContactLifecycleCommandViewModel> contact_lifecycle_command(
    const std::optional<documents::id::ContactId>& contact,
    documents::people::contact::ContactLifecycle lifecycle, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active

ORVELLA_WIRE_VARIANT(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleUnavailableReasonViewModel,
                     "ContactLifecycleUnavailableReasonViewModel", 4, alreadyInactive,
                     alreadyActive, invariantViolation, missingContact);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleUnavailableReasonViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::authenticated::active::ready::workspace_activity::active::
                         ContactLifecycleCommandViewModel);
