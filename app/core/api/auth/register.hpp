// Registering an account, a device or a client, after verification asked for it.
#pragma once

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/client/details.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/client/update.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/user/profile.hpp"
#include "app/core/encryption/encrypted_payload.hpp"
#include "app/core/encryption/recipient.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::api::auth::register_ {

// Serves both as a request shape of its own and as the innermost part of the device and account
// shapes.
struct ClientRegistration {
    id::ClientPublicId client_id;
    client::details::ClientDetails details;
    encryption::recipient::Recipient public_key;
    friend bool operator==(const ClientRegistration&, const ClientRegistration&) = default;
};

struct DeviceRegistration {
    client::update::DeviceName name;
    // Registering a device includes its client, so the two cannot be sent apart in this shape.
    ClientRegistration client;
    friend bool operator==(const DeviceRegistration&, const DeviceRegistration&) = default;
};

// Tagged by "type"; the device and client shapes carry their registration's keys beside it.
struct PostAuthRegisterRequest {
    // The widest shape: it contains a whole `DeviceRegistration`, and through it a
    // `ClientRegistration`.
    struct Account {
        id::UserPublicId user_id;
        user::UserProfile profile;
        // Distinct from the client's `public_key` nested in `device`, although both are of type
        // `Recipient`.
        encryption::recipient::Recipient recovery_public_key;
        encryption::encrypted_payload::EncryptedPayload encrypted_workspace;
        DeviceRegistration device;
        friend bool operator==(const Account&, const Account&) = default;
    };
    // The alternative held stands for "type". No separate tag is stored, so the tag and the
    // members cannot disagree.
    Variant<Account, DeviceRegistration, ClientRegistration> value;
    friend bool operator==(const PostAuthRegisterRequest&,
                           const PostAuthRegisterRequest&) = default;
};

struct PostAuthRegisterResponse {
    // Tells how the registered client proves itself from now on; the snapshot beside it describes
    // that client.
    authentication::ClientAuthentication authentication;
    client::ClientSnapshot client;
    friend bool operator==(const PostAuthRegisterResponse&,
                           const PostAuthRegisterResponse&) = default;
};

}  // namespace orvella::api::auth::register_

ORVELLA_API_JSON(orvella::api::auth::register_::ClientRegistration);
ORVELLA_API_JSON(orvella::api::auth::register_::DeviceRegistration);
// Its codec is written by hand in register.cpp because of the tag; the other three are plain
// records.
ORVELLA_API_JSON(orvella::api::auth::register_::PostAuthRegisterRequest);
ORVELLA_API_JSON(orvella::api::auth::register_::PostAuthRegisterResponse);
