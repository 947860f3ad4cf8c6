// The registration of a new user or device: the name prompt, then the recovery key.
#pragma once

#include <variant>

#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticating::registration {

namespace enter_name {

struct EnterNameEvent {
    struct FirstName {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const FirstName&, const FirstName&) = default;
    };
    struct LastName {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const LastName&, const LastName&) = default;
    };
    struct Submit {
        friend bool operator==(const Submit&, const Submit&) = default;
    };
    std::variant<FirstName, LastName, Submit> value;
    friend bool operator==(const EnterNameEvent&, const EnterNameEvent&) = default;
};

}  // namespace enter_name

struct RegistrationEvent {
    struct EnterName {
        enter_name::EnterNameEvent event;
        friend bool operator==(const EnterName&, const EnterName&) = default;
    };
    struct RecoveryKey {
        recovery_key::RecoveryKeyEvent event;
        friend bool operator==(const RecoveryKey&, const RecoveryKey&) = default;
    };
    // The workers' and the server's answers; their payloads arrive with the registration flow.
    struct Identity {
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    struct RegisteringWithCloud {
        friend bool operator==(const RegisteringWithCloud&, const RegisteringWithCloud&) = default;
    };
    struct StoringEncryptionContext {
        friend bool operator==(const StoringEncryptionContext&,
                               const StoringEncryptionContext&) = default;
    };
    struct InitialWorkspaceGenerated {
        friend bool operator==(const InitialWorkspaceGenerated&,
                               const InitialWorkspaceGenerated&) = default;
    };
    std::variant<EnterName, RecoveryKey, Identity, RegisteringWithCloud, StoringEncryptionContext,
                 InitialWorkspaceGenerated>
        value;
    friend bool operator==(const RegistrationEvent&, const RegistrationEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticating::registration

ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticating::registration::enter_name::EnterNameEvent,
    "EnterNameEvent", 3, firstName, lastName, submit);
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticating::registration::RegistrationEvent,
                     "RegistrationEvent", 2, enterName, recoveryKey, Identity, RegisteringWithCloud,
                     StoringEncryptionContext, InitialWorkspaceGenerated);
