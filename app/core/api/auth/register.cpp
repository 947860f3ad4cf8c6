/*
 * Reads and writes the registration messages. The request is one of three shapes told apart by a
 * "type" member that sits among the shape's own keys. Reading checks the tag, removes it and hands
 * the rest to a strict record reader; writing builds the record first and then merges it into an
 * object that already holds the tag.
 */
#include "app/core/api/auth/register.hpp"

#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"
#include "lib/variant/overloaded.hpp"

// These keys appear at three depths: beside "type" for a client, under "client" for a device, and
// under "device" then "client" for an account. Renaming one changes all three.
ORVELLA_API_JSON_RECORD(orvella::api::auth::register_::ClientRegistration, "ClientRegistration",
                        ("clientId", "details", "publicKey"),
                        &auth::register_::ClientRegistration::client_id,
                        &auth::register_::ClientRegistration::details,
                        &auth::register_::ClientRegistration::public_key);
ORVELLA_API_JSON_RECORD(orvella::api::auth::register_::DeviceRegistration, "DeviceRegistration",
                        ("name", "client"), &auth::register_::DeviceRegistration::name,
                        &auth::register_::DeviceRegistration::client);
ORVELLA_API_JSON_RECORD(orvella::api::auth::register_::PostAuthRegisterResponse,
                        "PostAuthRegisterResponse", ("authentication", "client"),
                        &auth::register_::PostAuthRegisterResponse::authentication,
                        &auth::register_::PostAuthRegisterResponse::client);

namespace orvella::api::json {

using namespace auth::register_;
using Account = PostAuthRegisterRequest::Account;

namespace {

// Shared by `read` and `write`, which both list the member pointers in this order. A new account
// field needs a key here and a pointer in both calls.
constexpr auto account_keys = std::to_array<std::string_view>(
    {"userId", "profile", "recoveryPublicKey", "encryptedWorkspace", "device"});

// The tag, then the members of the shape's record.
Written tagged(std::string_view type, Written members) {
    Written object = {{"type", std::string(type)}};
    for (auto& [key, member] : members.items()) {
        // Assigning by key would overwrite the tag if a shape had a member called "type"; none of
        // the three has one. Moving is fine because `members` is this function's own copy.
        object[key] = std::move(member);
    }
    return object;
}

// The members beside the tag, read as a record that refuses any other key.
Value untagged(const Value& value) {
    // Erases from a copy, since the caller's document is const. With "type" left in, the record
    // readers would refuse it as an unknown key.
    Value members = value;
    members.erase("type");
    return members;
}

}  // namespace

PostAuthRegisterRequest Codec<PostAuthRegisterRequest>::read(const Value& value) {
    ObjectReader object(value, "internally tagged enum PostAuthRegisterRequest");
    const auto type = object.tag("type", {"account", "device", "client"});
    if (type == "account") {
        return {read_record<Account>(
            untagged(value), "struct variant PostAuthRegisterRequest::Account", account_keys,
            &Account::user_id, &Account::profile, &Account::recovery_public_key,
            &Account::encrypted_workspace, &Account::device)};
    }
    // For example, `{"type": "device", "name": ..., "client": {...}}` is reduced to "name" and
    // "client", exactly the keys of a `DeviceRegistration`.
    if (type == "device") {
        return {Codec<DeviceRegistration>::read(untagged(value))};
    }
    // Relies on `tag` having refused everything but the three listed names. A fourth type needs
    // its own branch above, or it would be read as a client.
    return {Codec<ClientRegistration>::read(untagged(value))};
}

Written Codec<PostAuthRegisterRequest>::write(const PostAuthRegisterRequest& value) {
    return orvella::visit(
        Overloaded{
            [&](const Account& account) -> Written {
                return tagged("account",
                              write_record(account, account_keys, &Account::user_id,
                                           &Account::profile, &Account::recovery_public_key,
                                           &Account::encrypted_workspace, &Account::device));
            },
            [&](const DeviceRegistration& device) -> Written {
                return tagged("device", json::write(device));
            },
            [&](const ClientRegistration& client) -> Written {
                return tagged("client", json::write(client));
            },
        },
        value.value);
}

}  // namespace orvella::api::json
