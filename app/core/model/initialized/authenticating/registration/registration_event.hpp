// The registration of a new user, device or client: the name prompt and the recovery key come
// from the shell; the workers', the storage's and the server's answers only from inside the core.
#pragma once

#include "app/core/effects/document/runtime_error.hpp"
#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::model::initialized::authenticating::registration {

namespace enter_name {

// The two edits carry a field's content while Submit carries nothing, so whoever handles Submit
// has to take both names from what earlier FirstName and LastName events left behind.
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
    Variant<FirstName, LastName, Submit> value;
    friend bool operator==(const EnterNameEvent&, const EnterNameEvent&) = default;
};

}  // namespace enter_name

namespace identity {
// The identity worker's answer to the generate request.
using GeneratingIdentityStageEvent = effects::identity::GenerateIdentityResponse;
}  // namespace identity

namespace initial_workspace {
// The document worker's answer: the new workspace encrypted to its two recipients.
using GeneratingInitialWorkspaceStageEvent = Result<encryption::encrypted_payload::EncryptedPayload,
                                                    effects::document::DocumentRuntimeError>;
}  // namespace initial_workspace

namespace storage {
// Both alternatives wrap the same StorageWriteResponse, so the wrapper alone tells the stage's
// update() which of the two writes has been answered. Their order is fixed: the marker's write is
// requested only while a successful IdentityStored is being handled, so SessionMarked comes second
// or not at all.
struct StoringEncryptionContextStageEvent {
    struct IdentityStored {
        // May hold a WriteError despite the struct's name: the alternative says which write was
        // answered, not that it succeeded. update() looks for the error before going on.
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const IdentityStored&, const IdentityStored&) = default;
    };
    // The signed-out session marker naming the new account's client, a new user's only.
    struct SessionMarked {
        // A WriteError here also ends the registration, although the identity has already been
        // written by then.
        effects::storage::response::StorageWriteResponse response;
        friend bool operator==(const SessionMarked&, const SessionMarked&) = default;
    };
    Variant<IdentityStored, SessionMarked> value;
    friend bool operator==(const StoringEncryptionContextStageEvent&,
                           const StoringEncryptionContextStageEvent&) = default;
};
}  // namespace storage

namespace response {
// The server's answer to the register request.
using RegisteringWithCloudStageEvent = effects::http::types::RegisterCloudResponse;
}  // namespace response

// One alternative for each stage of RegisterStage, wrapping that stage's own event type, so the
// alternative alone tells which stage an event is meant for.
struct RegistrationEvent {
    struct EnterName {
        enter_name::EnterNameEvent event;
        friend bool operator==(const EnterName&, const EnterName&) = default;
    };
    struct RecoveryKey {
        recovery_key::RecoveryKeyEvent event;
        friend bool operator==(const RecoveryKey&, const RecoveryKey&) = default;
    };
    struct Identity {
        identity::GeneratingIdentityStageEvent response;
        friend bool operator==(const Identity&, const Identity&) = default;
    };
    struct RegisteringWithCloud {
        // Carries failures too: it is a result whose error handle_register_reply() turns into the
        // registration's failure message.
        response::RegisteringWithCloudStageEvent response;
        friend bool operator==(const RegisteringWithCloud&, const RegisteringWithCloud&) = default;
    };
    struct StoringEncryptionContext {
        // For a new user this arrives twice, once for the identity file and once for the session
        // marker; for a new device or client, once.
        storage::StoringEncryptionContextStageEvent event;
        friend bool operator==(const StoringEncryptionContext&,
                               const StoringEncryptionContext&) = default;
    };
    struct InitialWorkspaceGenerated {
        // Holds either the encrypted workspace or the document worker's error. Only a new user's
        // registration has an initial workspace: preparing a new device or client with one is
        // refused.
        initial_workspace::GeneratingInitialWorkspaceStageEvent result;
        friend bool operator==(const InitialWorkspaceGenerated&,
                               const InitialWorkspaceGenerated&) = default;
    };
    // The order differs from that of the stages in RegisterStage: RecoveryKey is second here and
    // last there. An event therefore cannot be matched to its stage by comparing variant indexes.
    Variant<EnterName, RecoveryKey, Identity, RegisteringWithCloud, StoringEncryptionContext,
            InitialWorkspaceGenerated>
        value;
    friend bool operator==(const RegistrationEvent&, const RegistrationEvent&) = default;
};

}  // namespace orvella::model::initialized::authenticating::registration

// The names stand in the order of the alternatives of EnterNameEvent::value, so an alternative
// that is added or moved there has to be added or moved here as well.
ORVELLA_WIRE_VARIANT(
    orvella::model::initialized::authenticating::registration::enter_name::EnterNameEvent,
    "EnterNameEvent", 3, firstName, lastName, submit);
// Again in the order of the alternatives of value. The first two, enterName and recoveryKey, are
// the events that come from the shell.
ORVELLA_WIRE_VARIANT(orvella::model::initialized::authenticating::registration::RegistrationEvent,
                     "RegistrationEvent", 2, enterName, recoveryKey, Identity, RegisteringWithCloud,
                     StoringEncryptionContext, InitialWorkspaceGenerated);
