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
#include "server/bodies.hpp"

namespace orvella::devserver::bodies {

namespace {

void require_json(const Request& request) {
    const std::string type = request.content_type.value_or("");
    if (type != "application/json" && !type.starts_with("application/json;")) {
        refuse_bad_request("the body must be sent as application/json");
    }
}

}  // namespace

template <class T>
T read(const Request& request) {
    require_json(request);
    auto value = api::json::decode<T>(request.body);
    if (!value) {
        refuse_bad_request(value.error());
    }
    return std::move(value).value();
}

void require_empty_object(const Request& request) {
    require_json(request);
    const auto value = api::json::parse(request.body);
    if (!value || !value->is_object() || !value->empty()) {
        refuse_bad_request("the body must be the empty object {}");
    }
}

#define ORVELLA_DEVSERVER_READ(...) template __VA_ARGS__ read(const Request& request)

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

}  // namespace orvella::devserver::bodies
