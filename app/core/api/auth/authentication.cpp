/*
 * Holds the texts and JSON forms of client authentication and of the reasons for rejecting it. Two
 * tables parallel to the reason enum drive the conversions: one gives the names used in bodies,
 * the other the sentences for people. The authentication itself is read from either a bare string
 * or an object with a single key, and the shape is checked before the content.
 */
#include "app/core/api/auth/authentication.hpp"

#include <array>

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/leaf_codecs.hpp"

namespace orvella::api::auth::authentication {

namespace {

// The index is the enumerator's value: entry 4, "manualRevoke", belongs to `ManualRevoke`.
// Reordering this table or the enum alone changes what a body means, and the compiler does not
// notice.
constexpr std::array<std::string_view, 10> reason_names = {
    "invalid",           "expired",        "inactive",           "revoked", "manualRevoke",
    "recoveryRevokeAll", "accountDeleted", "localClientMissing", "pending", "other"};

// Follows the same enumerator order as `reason_names`, so a new reason needs an entry at the same
// position in both.
constexpr std::array<std::string_view, 10> reason_sentences = {
    "stored client credential is invalid",
    "stored client credential expired",
    "stored client credential expired after inactivity",
    "client was revoked",
    "client was manually revoked",
    "client was revoked by account recovery",
    "account was deleted",
    "local client state was reported missing",
    "client is pending",
    "stored client authentication was rejected",
};

}  // namespace

std::string_view to_string(ClientAuthenticationError error) {
    // `at` throws for a value outside the enum's ten entries instead of reading past the table.
    return reason_sentences.at(static_cast<std::size_t>(error));
}

std::optional<ClientAuthenticationError> client_authentication_error_from_name(
    std::string_view name) {
    // The position found is the enumerator's value, so "revoked" at index 3 gives `Revoked`. The
    // match is case-sensitive.
    for (std::size_t i = 0; i < reason_names.size(); ++i) {
        if (reason_names[i] == name) {
            return static_cast<ClientAuthenticationError>(i);
        }
    }
    return std::nullopt;
}

std::string_view to_string(const ClientAuthentication& authentication) {
    return orvella::holds_alternative<ClientAuthentication::Cookie>(authentication.value)
               ? "cookie"
               : "bearer";
}

}  // namespace orvella::api::auth::authentication

namespace orvella::api::json {

using auth::authentication::ClientAuthentication;
using auth::authentication::ClientAuthenticationError;

ClientAuthenticationError Codec<ClientAuthenticationError>::read(const Value& value) {
    return read_name<ClientAuthenticationError>(value, auth::authentication::reason_names,
                                                "enum ClientAuthenticationError");
}
Written Codec<ClientAuthenticationError>::write(const ClientAuthenticationError& value) {
    return write_name(value, auth::authentication::reason_names);
}

ClientAuthentication Codec<ClientAuthentication>::read(const Value& value) {
    if (value.is_string()) {
        const auto& name = value.get_ref<const std::string&>();
        if (name == "cookie") {
            return {ClientAuthentication::Cookie{}};
        }
        // A bare "bearer" is a known variant with its token missing, so it gets a message of its
        // own instead of the unknown-variant one.
        if (name == "bearer") {
            fail("invalid type: unit variant, expected newtype variant");
        }
        unknown_variant(name, {"cookie", "bearer"});
    }
    // Exactly one member may name the variant. This turns away `{}` as well as an object with both
    // keys, and it makes `begin()` below valid to dereference.
    if (!value.is_object() || value.size() != 1) {
        invalid_type(value, "enum ClientAuthentication");
    }
    const auto only = value.begin();
    const std::string& name = only.key();
    const Value& content = only.value();
    if (name == "cookie") {
        if (!content.is_null()) {
            invalid_type(content, "unit variant ClientAuthentication::Cookie");
        }
        return {ClientAuthentication::Cookie{}};
    }
    if (name == "bearer") {
        return {ClientAuthentication::Bearer{json::read<token::ClientToken>(content)}};
    }
    // No return follows, so `unknown_variant` must not come back.
    unknown_variant(name, {"cookie", "bearer"});
}

Written Codec<ClientAuthentication>::write(const ClientAuthentication& value) {
    if (const auto* bearer = orvella::get_if<ClientAuthentication::Bearer>(&value.value)) {
        return {{"bearer", json::write(bearer->token)}};
    }
    return "cookie";
}

}  // namespace orvella::api::json
