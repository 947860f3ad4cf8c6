/*
 * Converts between JSON text and the API's typed values for requests, replies and the store.
 * Requests and stored values share one decoder but fail differently: a bad request body is refused
 * with the decoder's message, while a bad stored text is raised as a store failure. The templates
 * are defined in this source file, so the explicit instantiations at the end are what make them
 * available for linking elsewhere.
 */
#include "server/bodies.hpp"

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/json/document.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/refusals.hpp"
#include "app/core/api/workspace/version.hpp"
#include "server/store/database.hpp"

namespace orvella::devserver::bodies {

namespace {

// Parameters are allowed only after a semicolon: "application/json; charset=utf-8" passes and
// "application/jsonp" does not. A missing header counts as an empty type and is refused.
void require_json(const Request& request) {
    const std::string type = request.content_type.value_or("");
    if (type != "application/json" && !type.starts_with("application/json;")) {
        refuse_bad_request("the body must be sent as application/json");
    }
}

}  // namespace

// The content type is checked before the body is decoded. Taking the value at the end relies on
// refuse_bad_request not returning.
template <class T>
T read(const Request& request) {
    require_json(request);
    auto value = api::json::decode<T>(request.body);
    if (!value) {
        refuse_bad_request(value.error());
    }
    return std::move(value).value();
}

// Both tests are needed: "[]" is empty but not an object, and an object with any key is not empty.
void require_empty_object(const Request& request) {
    require_json(request);
    const auto value = api::json::parse(request.body);
    if (!value || !value->is_object() || !value->empty()) {
        refuse_bad_request("the body must be the empty object {}");
    }
}

template <class T>
std::string write(const T& value) {
    return api::json::encode(value);
}

// Throws because the text came from the store, so the sender of the current request is not at
// fault.
template <class T>
T read_stored(const std::string& text) {
    auto value = api::json::decode<T>(text);
    if (!value) {
        throw store::StoreFailure("a stored value does not read: " + value.error());
    }
    return std::move(value).value();
}

// The macros are variadic so that a type with commas in its template arguments still arrives
// whole.
#define ORVELLA_DEVSERVER_READ(...) template __VA_ARGS__ read(const Request& request)
#define ORVELLA_DEVSERVER_WRITE(...) template std::string write(const __VA_ARGS__& value)
// Includes the write instantiation, so a type listed as stored must not also be listed under
// ORVELLA_DEVSERVER_WRITE: a second explicit instantiation of the same function is an error.
#define ORVELLA_DEVSERVER_STORED(...)     \
    ORVELLA_DEVSERVER_WRITE(__VA_ARGS__); \
    template __VA_ARGS__ read_stored(const std::string& text)

ORVELLA_DEVSERVER_READ(api::auth::verify::PostAuthRequestVerificationRequest);
ORVELLA_DEVSERVER_READ(api::auth::verify::PostAuthVerifyRequest);
ORVELLA_DEVSERVER_READ(api::auth::register_::PostAuthRegisterRequest);
ORVELLA_DEVSERVER_READ(api::auth::recover::PostAuthRecoverRequestVerificationRequest);
ORVELLA_DEVSERVER_READ(api::auth::recover::PostAuthRecoverVerifyEmailRequest);
ORVELLA_DEVSERVER_READ(api::auth::recover::PostAuthRecoverVerifyRequest);
ORVELLA_DEVSERVER_READ(api::auth::rotate::PostAuthRotateVerifyEmailRequest);
ORVELLA_DEVSERVER_READ(api::auth::rotate::PostAuthRotateRequest);
ORVELLA_DEVSERVER_READ(api::account::PostAccountDeleteVerifyRequest);
ORVELLA_DEVSERVER_READ(api::account::DeleteAccountRequest);
ORVELLA_DEVSERVER_READ(api::client::admit::PostClientAdmitRequest);
ORVELLA_DEVSERVER_READ(api::client::revoke::PostClientRevokeRequest);
ORVELLA_DEVSERVER_READ(api::workspace::versions::PostWorkspaceVersionRequest);
ORVELLA_DEVSERVER_READ(api::workspace::asset::PutWorkspaceAssetRequest);

ORVELLA_DEVSERVER_WRITE(api::auth::verify::PostAuthVerifyResponse);
ORVELLA_DEVSERVER_WRITE(api::auth::register_::PostAuthRegisterResponse);
ORVELLA_DEVSERVER_WRITE(api::auth::recover::PostAuthRecoverVerifyEmailResponse);
ORVELLA_DEVSERVER_WRITE(api::auth::recover::PostAuthRecoverVerifyEmailError);
ORVELLA_DEVSERVER_WRITE(api::auth::rotate::PostAuthRotateVerifyEmailResponse);
ORVELLA_DEVSERVER_WRITE(api::account::PostAccountDeleteVerifyResponse);
ORVELLA_DEVSERVER_WRITE(api::client::ClientSnapshot);
ORVELLA_DEVSERVER_WRITE(api::client::session::GetClientSessionResponse);
ORVELLA_DEVSERVER_WRITE(api::client::admit::PostClientAdmitResponse);
// The one request type that is also written, so it appears in the read list as well.
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::PostWorkspaceVersionRequest);
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::PostWorkspaceVersionResponse);
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::GetWorkspaceVersionsResponse);
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::PostWorkspaceVersionError);
ORVELLA_DEVSERVER_WRITE(api::workspace::asset::GetWorkspaceAssetResponse);
ORVELLA_DEVSERVER_WRITE(api::workspace::asset::PutWorkspaceAssetError);

// These types make the round trip: write produces the text that read_stored later decodes, so a
// codec change must still accept the rows already stored.
ORVELLA_DEVSERVER_STORED(api::ring::RingGenerationEvent);
ORVELLA_DEVSERVER_STORED(api::user::UserProfile);
ORVELLA_DEVSERVER_STORED(api::client::details::ClientDetails);
ORVELLA_DEVSERVER_STORED(api::workspace::versions::EncryptedWorkspaceVersion);
ORVELLA_DEVSERVER_STORED(api::workspace::RingEncryptedPayload);

}  // namespace orvella::devserver::bodies
