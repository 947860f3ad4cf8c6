/*
 * Encodes values as JSON text and decodes text the server stored earlier, both through the API's
 * own JSON codec. The two templates are defined here and instantiated explicitly for the types
 * listed at the end, so a caller in another source file links only for a listed type. Types read
 * back from the store get both directions, the others only write.
 */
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
#include "server/bodies.hpp"
#include "server/store/database.hpp"

namespace orvella::devserver::bodies {

template <class T>
std::string write(const T& value) {
    return api::json::encode(value);
}

// Text that does not decode is a fault of the store and not of the request, so it throws
// StoreFailure instead of refusing the request.
template <class T>
T read_stored(const std::string& text) {
    auto value = api::json::decode<T>(text);
    if (!value) {
        throw store::StoreFailure("a stored value does not read: " + value.error());
    }
    return std::move(value).value();
}

// Variadic so that a type whose name holds a comma still arrives whole.
#define ORVELLA_DEVSERVER_WRITE(...) template std::string write(const __VA_ARGS__& value)
#define ORVELLA_DEVSERVER_STORED(...)     \
    ORVELLA_DEVSERVER_WRITE(__VA_ARGS__); \
    template __VA_ARGS__ read_stored(const std::string& text)

ORVELLA_DEVSERVER_WRITE(api::auth::verify::PostAuthVerifyResponse);
ORVELLA_DEVSERVER_WRITE(api::auth::register_::PostAuthRegisterResponse);
ORVELLA_DEVSERVER_WRITE(api::auth::recover::PostAuthRecoverVerifyEmailResponse);
ORVELLA_DEVSERVER_WRITE(api::auth::recover::PostAuthRecoverVerifyEmailError);
ORVELLA_DEVSERVER_WRITE(api::auth::rotate::PostAuthRotateVerifyEmailResponse);
ORVELLA_DEVSERVER_WRITE(api::account::PostAccountDeleteVerifyResponse);
ORVELLA_DEVSERVER_WRITE(api::client::ClientSnapshot);
ORVELLA_DEVSERVER_WRITE(api::client::session::GetClientSessionResponse);
ORVELLA_DEVSERVER_WRITE(api::client::admit::PostClientAdmitResponse);
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::PostWorkspaceVersionRequest);
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::PostWorkspaceVersionResponse);
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::GetWorkspaceVersionsResponse);
ORVELLA_DEVSERVER_WRITE(api::workspace::versions::PostWorkspaceVersionError);
ORVELLA_DEVSERVER_WRITE(api::workspace::asset::GetWorkspaceAssetResponse);
ORVELLA_DEVSERVER_WRITE(api::workspace::asset::PutWorkspaceAssetError);
// These types are written and later read back. The macro instantiates write as well, so a type
// belongs in one of the two lists only; naming it in both would instantiate write twice, which the
// language forbids.
ORVELLA_DEVSERVER_STORED(api::ring::RingGenerationEvent);
ORVELLA_DEVSERVER_STORED(api::user::UserProfile);
ORVELLA_DEVSERVER_STORED(api::client::details::ClientDetails);
ORVELLA_DEVSERVER_STORED(api::workspace::versions::EncryptedWorkspaceVersion);
ORVELLA_DEVSERVER_STORED(api::workspace::RingEncryptedPayload);

}  // namespace orvella::devserver::bodies
