// Signing in by e-mail code: the requests, and the reply that either authenticates the client or
// says what must be registered first.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/api/auth/authentication.hpp"
#include "app/core/api/box.hpp"
#include "app/core/api/client/details.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/token.hpp"
#include "app/core/primitives/email.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::api::auth::verify {

// Whether the device resumes the client it holds locally or starts afresh.
enum class LocalClient : std::uint32_t { Existing, New };

// Asks for a code with the address alone. PostAuthVerifyRequest carries the address again next to
// the code, so this request holds no identifier for the later one to refer to.
struct PostAuthRequestVerificationRequest {
    primitives::email::EmailAddress email;
    friend bool operator==(const PostAuthRequestVerificationRequest&,
                           const PostAuthRequestVerificationRequest&) = default;
};

// Address, code and device have no default here and must come from the caller. The other two
// fields, if left alone, describe a Linux shell that resumes its local client.
struct PostAuthVerifyRequest {
    primitives::email::EmailAddress email;
    primitives::verification_code::VerificationCode code;
    id::DevicePublicId device_id;
    client::details::ShellType shell_type = client::details::ShellType::Linux;
    // A device that starts afresh has to set New itself, since leaving the field alone means
    // Existing.
    LocalClient local_client = LocalClient::Existing;
    friend bool operator==(const PostAuthVerifyRequest&, const PostAuthVerifyRequest&) = default;
};

// What must be registered before the client can authenticate ("target").
struct RegistrationRequirement {
    // Holds a token and no user, unlike the other two alternatives.
    struct Account {
        token::RegistrationToken token;
        friend bool operator==(const Account&, const Account&) = default;
    };
    // Device and Client have the same two fields, so only the alternative chosen in the variant
    // tells which registration the token is for.
    struct Device {
        token::RegistrationToken token;
        id::UserPublicId user_id;
        friend bool operator==(const Device&, const Device&) = default;
    };
    struct Client {
        token::RegistrationToken token;
        id::UserPublicId user_id;
        friend bool operator==(const Client&, const Client&) = default;
    };
    Variant<Account, Device, Client> value;
    friend bool operator==(const RegistrationRequirement&,
                           const RegistrationRequirement&) = default;
};

// Being authenticated is not the same as being active: the snapshot can also take its pending or
// joined form, so code that needs the account must check access_state() first.
struct AuthenticatedClient {
    authentication::ClientAuthentication authentication;
    client::ClientSnapshot client;
    friend bool operator==(const AuthenticatedClient&, const AuthenticatedClient&) = default;
};

// Tagged by "status", the variant's keys beside it.
struct PostAuthVerifyResponse {
    struct RegistrationRequired {
        RegistrationRequirement requirement;
        friend bool operator==(const RegistrationRequired&, const RegistrationRequired&) = default;
    };
    struct Authenticated {
        AuthenticatedClient client;
        friend bool operator==(const Authenticated&, const Authenticated&) = default;
    };
    // Two choices are nested: this variant, then the one in RegistrationRequirement. The token for
    // registering a device, for example, is reached through RegistrationRequired, then
    // requirement.value, then Device.
    Variant<RegistrationRequired, Authenticated> value;
    friend bool operator==(const PostAuthVerifyResponse&, const PostAuthVerifyResponse&) = default;
};

// "account registration required", "device registration required for <user>", ...
std::string to_string(const RegistrationRequirement& requirement);
// "<cookie|bearer> with <snapshot>".
std::string to_string(const AuthenticatedClient& client);
std::string to_string(const PostAuthVerifyResponse& response);

}  // namespace orvella::api::auth::verify

// The codec declarations stand outside the namespace, after the types, and name each type in full.
// The enum needs one just as the structs do.
ORVELLA_API_JSON(orvella::api::auth::verify::LocalClient);
ORVELLA_API_JSON(orvella::api::auth::verify::PostAuthRequestVerificationRequest);
ORVELLA_API_JSON(orvella::api::auth::verify::PostAuthVerifyRequest);
ORVELLA_API_JSON(orvella::api::auth::verify::RegistrationRequirement);
ORVELLA_API_JSON(orvella::api::auth::verify::AuthenticatedClient);
ORVELLA_API_JSON(orvella::api::auth::verify::PostAuthVerifyResponse);
