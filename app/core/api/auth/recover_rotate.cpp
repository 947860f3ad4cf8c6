/*
 * Defines the JSON forms of both recovery key flows, recovering access and rotating the key. The
 * message structs are plain records, each described by a list of keys and a matching list of
 * member pointers. The refusal enum is handled by hand, because in a body it is an object whose
 * "error" member carries the name. One name table serves both directions, so reading and writing
 * agree.
 */
#include <array>

#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"
#include "app/core/api/json/record.hpp"

// The type is spelled out in full while the member pointers start at `auth::`, because the macro
// is used at global scope and those names are resolved inside `orvella::api`.
ORVELLA_API_JSON_RECORD(orvella::api::auth::recover::PostAuthRecoverRequestVerificationRequest,
                        "PostAuthRecoverRequestVerificationRequest", ("email"),
                        &auth::recover::PostAuthRecoverRequestVerificationRequest::email);
// The third key, "deviceId", goes with the third pointer, `device_id`, and so on. Swapping two
// keys still compiles but puts values under the wrong names.
ORVELLA_API_JSON_RECORD(orvella::api::auth::recover::PostAuthRecoverVerifyEmailRequest,
                        "PostAuthRecoverVerifyEmailRequest",
                        ("email", "code", "deviceId", "deviceName", "clientDetails"),
                        &auth::recover::PostAuthRecoverVerifyEmailRequest::email,
                        &auth::recover::PostAuthRecoverVerifyEmailRequest::code,
                        &auth::recover::PostAuthRecoverVerifyEmailRequest::device_id,
                        &auth::recover::PostAuthRecoverVerifyEmailRequest::device_name,
                        &auth::recover::PostAuthRecoverVerifyEmailRequest::client_details);
// The nested authentication is handled by its own codec, so "clientAuthentication" holds either
// "cookie" or an object with a bearer token.
ORVELLA_API_JSON_RECORD(orvella::api::auth::recover::PostAuthRecoverVerifyEmailResponse,
                        "PostAuthRecoverVerifyEmailResponse",
                        ("clientId", "clientAuthentication", "clientAccessState",
                         "encryptedChallenge"),
                        &auth::recover::PostAuthRecoverVerifyEmailResponse::client_id,
                        &auth::recover::PostAuthRecoverVerifyEmailResponse::client_authentication,
                        &auth::recover::PostAuthRecoverVerifyEmailResponse::client_access_state,
                        &auth::recover::PostAuthRecoverVerifyEmailResponse::encrypted_challenge);
ORVELLA_API_JSON_RECORD(orvella::api::auth::recover::PostAuthRecoverVerifyRequest,
                        "PostAuthRecoverVerifyRequest", ("challengeAnswer", "clientPublicKey"),
                        &auth::recover::PostAuthRecoverVerifyRequest::challenge_answer,
                        &auth::recover::PostAuthRecoverVerifyRequest::client_public_key);
ORVELLA_API_JSON_RECORD(orvella::api::auth::rotate::PostAuthRotateVerifyEmailRequest,
                        "PostAuthRotateVerifyEmailRequest", ("code"),
                        &auth::rotate::PostAuthRotateVerifyEmailRequest::code);
ORVELLA_API_JSON_RECORD(orvella::api::auth::rotate::PostAuthRotateVerifyEmailResponse,
                        "PostAuthRotateVerifyEmailResponse", ("encryptedChallenge"),
                        &auth::rotate::PostAuthRotateVerifyEmailResponse::encrypted_challenge);
// "replacementRecoveryPublicKey" is the new recovery key, whereas "clientPublicKey" in the
// recovery request belongs to the client. Both have the type `Recipient`, so the compiler would
// not catch a mix-up.
ORVELLA_API_JSON_RECORD(orvella::api::auth::rotate::PostAuthRotateRequest, "PostAuthRotateRequest",
                        ("operationId", "challengeAnswer", "replacementRecoveryPublicKey"),
                        &auth::rotate::PostAuthRotateRequest::operation_id,
                        &auth::rotate::PostAuthRotateRequest::challenge_answer,
                        &auth::rotate::PostAuthRotateRequest::replacement_recovery_public_key);

namespace orvella::api::json {

using auth::recover::PostAuthRecoverVerifyEmailError;

namespace {
// Listed in enumerator order, since the position is the value: "recoveryUnavailable" at index 2 is
// `RecoveryUnavailable`.
constexpr std::array<std::string_view, 3> refusal_names = {
    "verificationRejected", "recoverRequiresInvalidClient", "recoveryUnavailable"};
}

// A variant without fields: the tag alone decides, other members are skipped.
PostAuthRecoverVerifyEmailError Codec<PostAuthRecoverVerifyEmailError>::read(const Value& value) {
    ObjectReader object(value, "internally tagged enum PostAuthRecoverVerifyEmailError");
    // `tag` yields the text of "error", which is wrapped in a `Value` again because `read_name`
    // takes JSON. `{"error": "verificationRejected"}` thus ends as entry 0,
    // `VerificationRejected`. No `finish()` follows, which is how further members get through.
    return read_name<PostAuthRecoverVerifyEmailError>(
        Value(object.tag("error", {refusal_names[0], refusal_names[1], refusal_names[2]})),
        refusal_names, "enum PostAuthRecoverVerifyEmailError");
}

Written Codec<PostAuthRecoverVerifyEmailError>::write(
    const PostAuthRecoverVerifyEmailError& value) {
    // Writes an object rather than the bare name, the same shape that `read` expects.
    return {{"error", write_name(value, refusal_names)}};
}

}  // namespace orvella::api::json
