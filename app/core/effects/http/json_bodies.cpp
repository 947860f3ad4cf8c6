// The JSON forms of every request and reply body the server commands send and read, instantiated
// once here so that no other file of the effects compiles the JSON library.
#include <exception>

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/http/command.hpp"
#include "app/core/shared/logging/panic.hpp"

namespace orvella::effects::http::command {

// Encodes a request body as JSON text and copies it into bytes. The signature has no place for an
// error, so an encoding failure ends in a panic and not in a value the command could handle.
template <class T>
JsonBody json_body(const T& value) {
    try {
        const std::string text = api::json::encode(value);
        JsonBody body;
        // This is a starting capacity and no limit: a text of up to 128 bytes fits the reserved
        // block, a longer one makes assign allocate again.
        body.bytes.reserve(128);
        body.bytes.assign(text.begin(), text.end());
        return body;
    } catch (const std::exception&) {
        // No return follows, so the function relies on panic not coming back. Exceptions not
        // derived from std::exception bypass this handler.
        shared::panic("expecting request to be serializable");
    }
}

// An empty request is written as the two bytes of an empty JSON object, without the encoder. The
// specialization has to stand before any use that would instantiate the general template for this
// type.
template <>
JsonBody json_body(const rotate::EmptyRequest&) {
    return {{'{', '}'}};
}

// Unlike json_body, a failure here is an ordinary result: a reply comes from outside the program,
// so the caller gets the decoder's text and decides.
template <class T>
Result<T, std::string> read_json(std::span<const std::uint8_t> body) {
    return api::json::decode<T>(body);
}

// Both macros expand to explicit instantiations, so their signatures must match the templates
// above exactly. They are variadic so that a type containing commas would still pass as one
// argument.
#define ORVELLA_REQUEST_BODY(...) template JsonBody json_body(const __VA_ARGS__& value)
#define ORVELLA_REPLY_BODY(...) \
    template Result<__VA_ARGS__, std::string> read_json(std::span<const std::uint8_t> body)

// A new request type needs a line in this list, and a new reply type one in the list below;
// without it, a command using the type finds no definition when linking.
ORVELLA_REQUEST_BODY(api::auth::verify::PostAuthRequestVerificationRequest);
ORVELLA_REQUEST_BODY(api::auth::verify::PostAuthVerifyRequest);
ORVELLA_REQUEST_BODY(api::auth::register_::PostAuthRegisterRequest);
ORVELLA_REQUEST_BODY(api::auth::recover::PostAuthRecoverRequestVerificationRequest);
ORVELLA_REQUEST_BODY(api::auth::recover::PostAuthRecoverVerifyEmailRequest);
ORVELLA_REQUEST_BODY(api::auth::recover::PostAuthRecoverVerifyRequest);
ORVELLA_REQUEST_BODY(api::auth::rotate::PostAuthRotateVerifyEmailRequest);
ORVELLA_REQUEST_BODY(api::auth::rotate::PostAuthRotateRequest);
ORVELLA_REQUEST_BODY(api::account::PostAccountDeleteVerifyRequest);
ORVELLA_REQUEST_BODY(api::account::DeleteAccountRequest);
ORVELLA_REQUEST_BODY(api::client::admit::PostClientAdmitRequest);
ORVELLA_REQUEST_BODY(api::client::revoke::PostClientRevokeRequest);
ORVELLA_REQUEST_BODY(api::workspace::versions::PostWorkspaceVersionRequest);
ORVELLA_REQUEST_BODY(api::workspace::asset::PutWorkspaceAssetRequest);

ORVELLA_REPLY_BODY(api::client::ClientSnapshot);
ORVELLA_REPLY_BODY(api::client::session::GetClientSessionResponse);
ORVELLA_REPLY_BODY(api::auth::verify::PostAuthVerifyResponse);
ORVELLA_REPLY_BODY(api::auth::register_::PostAuthRegisterResponse);
ORVELLA_REPLY_BODY(api::auth::recover::PostAuthRecoverVerifyEmailResponse);
ORVELLA_REPLY_BODY(api::auth::rotate::PostAuthRotateVerifyEmailResponse);
ORVELLA_REPLY_BODY(api::account::PostAccountDeleteVerifyResponse);
ORVELLA_REPLY_BODY(api::client::admit::PostClientAdmitResponse);
ORVELLA_REPLY_BODY(api::workspace::versions::PostWorkspaceVersionResponse);
ORVELLA_REPLY_BODY(api::workspace::versions::GetWorkspaceVersionsResponse);
ORVELLA_REPLY_BODY(api::workspace::asset::GetWorkspaceAssetResponse);

}  // namespace orvella::effects::http::command
