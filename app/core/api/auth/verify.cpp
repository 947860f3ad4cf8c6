/*
 * Gives the messages of e-mail verification their JSON forms and readable descriptions. A
 * verification ends either with an authenticated client or with a demand to register an account,
 * device or client. Both outcomes are flattened into one object marked by "status", so the helpers
 * for a requirement and for an authenticated client work on an already opened object and can be
 * used alone or inside the response. Each reader that opens an object also closes it with
 * `finish()` after its members are taken.
 */
#include "app/core/api/auth/verify.hpp"

#include <array>

#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"

namespace orvella::api::auth::verify {

std::string to_string(const RegistrationRequirement& requirement) {
    if (const auto* device = orvella::get_if<RegistrationRequirement::Device>(&requirement.value)) {
        // The text names the user but leaves out the registration token the requirement also
        // holds.
        return "device registration required for " + id::to_string(device->user_id);
    }
    if (const auto* client = orvella::get_if<RegistrationRequirement::Client>(&requirement.value)) {
        return "client registration required for " + id::to_string(client->user_id);
    }
    // Reached for an account, which has no user id to mention.
    return "account registration required";
}

std::string to_string(const AuthenticatedClient& client) {
    // The inner call returns a view, which must become a string before a literal can be appended.
    // It contributes just "cookie" or "bearer", so the token stays out of the text.
    return std::string(authentication::to_string(client.authentication)) + " with " +
           client::to_string(client.client);
}

std::string to_string(const PostAuthVerifyResponse& response) {
    if (const auto* required =
            orvella::get_if<PostAuthVerifyResponse::RegistrationRequired>(&response.value)) {
        return to_string(required->requirement);
    }
    // `get` relies on `Authenticated` being the one alternative left after the check above.
    return to_string(orvella::get<PostAuthVerifyResponse::Authenticated>(response.value).client);
}

}  // namespace orvella::api::auth::verify

ORVELLA_API_JSON_RECORD(orvella::api::auth::verify::PostAuthRequestVerificationRequest,
                        "PostAuthRequestVerificationRequest", ("email"),
                        &auth::verify::PostAuthRequestVerificationRequest::email);
// Five keys and five pointers, matched by position; "localClient" is written with the names from
// the table below.
ORVELLA_API_JSON_RECORD(orvella::api::auth::verify::PostAuthVerifyRequest, "PostAuthVerifyRequest",
                        ("email", "code", "deviceId", "shellType", "localClient"),
                        &auth::verify::PostAuthVerifyRequest::email,
                        &auth::verify::PostAuthVerifyRequest::code,
                        &auth::verify::PostAuthVerifyRequest::device_id,
                        &auth::verify::PostAuthVerifyRequest::shell_type,
                        &auth::verify::PostAuthVerifyRequest::local_client);

namespace orvella::api::json {

using namespace auth::verify;

namespace {

// The order must follow the enumerators of `LocalClient`, because the position stands for the
// value.
constexpr std::array<std::string_view, 2> local_client_names = {"existing", "new"};

// The members of a requirement, beside whatever tag holds it.
RegistrationRequirement read_requirement(ObjectReader& object) {
    // "target" is a second tag. In a verify response it sits in the same object as "status", for
    // example `{"status": "registrationRequired", "target": "device", "token": ..., "userId":
    // ...}`.
    const auto target = object.tag("target", {"account", "device", "client"});
    if (target == "account") {
        // An account requirement returns before "userId" is asked for, because it has no such
        // member.
        return {
            RegistrationRequirement::Account{object.required<token::RegistrationToken>("token")}};
    }
    // Device and client requirements have the same members, so these are read once and the target
    // then picks the type.
    auto token = object.required<token::RegistrationToken>("token");
    const auto user_id = object.required<id::UserPublicId>("userId");
    if (target == "device") {
        return {RegistrationRequirement::Device{std::move(token), user_id}};
    }
    // `tag` has limited the target to three names and two are handled above, so this one is
    // "client".
    return {RegistrationRequirement::Client{std::move(token), user_id}};
}

void write_requirement(Written& object, const RegistrationRequirement& requirement) {
    orvella::visit(
        [&](const auto& shape) {
            using Shape = std::decay_t<decltype(shape)>;
            // The choice has to be made at compile time: `Account` has no `user_id`, so the other
            // branch would not compile for it.
            if constexpr (std::is_same_v<Shape, RegistrationRequirement::Account>) {
                object["target"] = "account";
                object["token"] = json::write(shape.token);
            } else {
                // Every shape other than `Device` lands on "client" here, so a new alternative
                // would be mislabelled without a branch of its own.
                object["target"] =
                    std::is_same_v<Shape, RegistrationRequirement::Device> ? "device" : "client";
                object["token"] = json::write(shape.token);
                object["userId"] = json::write(shape.user_id);
            }
        },
        requirement.value);
}

AuthenticatedClient read_authenticated(ObjectReader& object) {
    // Braces evaluate from left to right, so "authentication" is read first, and a fault in it is
    // reported before one in "client".
    return {object.required<auth::authentication::ClientAuthentication>("authentication"),
            object.required<client::ClientSnapshot>("client")};
}

}  // namespace

LocalClient Codec<LocalClient>::read(const Value& value) {
    return read_name<LocalClient>(value, local_client_names, "enum LocalClient");
}
Written Codec<LocalClient>::write(const LocalClient& value) {
    return write_name(value, local_client_names);
}

RegistrationRequirement Codec<RegistrationRequirement>::read(const Value& value) {
    ObjectReader object(value, "internally tagged enum RegistrationRequirement");
    auto requirement = read_requirement(object);
    // Closing is left to the callers of `read_requirement`, since the verify response reads the
    // same members beside a tag of its own.
    object.finish();
    return requirement;
}
Written Codec<RegistrationRequirement>::write(const RegistrationRequirement& value) {
    Written object = Written::object();
    write_requirement(object, value);
    return object;
}

AuthenticatedClient Codec<AuthenticatedClient>::read(const Value& value) {
    ObjectReader object(value, "struct AuthenticatedClient");
    auto client = read_authenticated(object);
    object.finish();
    return client;
}
Written Codec<AuthenticatedClient>::write(const AuthenticatedClient& value) {
    // The response codec below writes these two keys itself, next to "status". A change to either
    // place has to be made in both.
    return {{"authentication", json::write(value.authentication)},
            {"client", json::write(value.client)}};
}

PostAuthVerifyResponse Codec<PostAuthVerifyResponse>::read(const Value& value) {
    ObjectReader object(value, "internally tagged enum PostAuthVerifyResponse");
    const auto status = object.tag("status", {"registrationRequired", "authenticated"});
    // Whatever is not "authenticated" must be "registrationRequired", as `tag` accepts no third
    // status. Only the chosen branch runs, so only that outcome's members are taken from the
    // object.
    PostAuthVerifyResponse response =
        status == "authenticated"
            ? PostAuthVerifyResponse{PostAuthVerifyResponse::Authenticated{
                  read_authenticated(object)}}
            : PostAuthVerifyResponse{
                  PostAuthVerifyResponse::RegistrationRequired{read_requirement(object)}};
    // Comes after either helper has taken its members, so both outcomes are closed in the same
    // way.
    object.finish();
    return response;
}
Written Codec<PostAuthVerifyResponse>::write(const PostAuthVerifyResponse& value) {
    Written object = Written::object();
    if (const auto* required =
            orvella::get_if<PostAuthVerifyResponse::RegistrationRequired>(&value.value)) {
        object["status"] = "registrationRequired";
        // Adds the requirement's members to the object that already has "status", with no nested
        // "requirement" key, which is the flat form `read` expects.
        write_requirement(object, required->requirement);
        return object;
    }
    // Binds a reference into `value`, so the snapshot is not copied just to be written.
    const auto& client = orvella::get<PostAuthVerifyResponse::Authenticated>(value.value).client;
    object["status"] = "authenticated";
    object["authentication"] = json::write(client.authentication);
    object["client"] = json::write(client.client);
    return object;
}

}  // namespace orvella::api::json
