// What each server command delivers to its state: the decoded reply, or the classified failure.
// None of these crosses the bridge.
#pragma once

#include "app/core/api/account/account.hpp"
#include "app/core/api/auth/recover.hpp"
#include "app/core/api/auth/register.hpp"
#include "app/core/api/auth/rotate.hpp"
#include "app/core/api/auth/verify.hpp"
#include "app/core/api/client/admit.hpp"
#include "app/core/api/client/snapshot.hpp"
#include "app/core/api/workspace/asset.hpp"
#include "app/core/api/workspace/version.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "lib/result/result.hpp"

namespace orvella::effects::http::types {

using VerifyRecoveryCloudResponse = Result<void, CloudError>;
using GetClientCloudResponse = Result<api::client::ClientSnapshot, CloudError>;
using SessionCloudResponse = Result<api::client::session::GetClientSessionResponse, CloudError>;
using VerifyCloudResponse = Result<api::auth::verify::PostAuthVerifyResponse, CloudError>;
using RegisterCloudResponse = Result<api::auth::register_::PostAuthRegisterResponse, CloudError>;
using RequestRecoveryCloudResponse =
    Result<api::auth::recover::PostAuthRecoverVerifyEmailResponse, CloudError>;
using RequestRotateChallengeCloudResponse =
    Result<api::auth::rotate::PostAuthRotateVerifyEmailResponse, CloudError>;
using VerifyAccountDeletionCloudResponse =
    Result<api::account::PostAccountDeleteVerifyResponse, CloudError>;
using AdmitClientCloudResponse = Result<api::client::admit::PostClientAdmitResponse, CloudError>;
using PushVersionCloudResponse =
    Result<api::workspace::versions::PostWorkspaceVersionResponse, CloudError>;
using PullVersionsCloudResponse =
    Result<api::workspace::versions::GetWorkspaceVersionsResponse, CloudError>;
using GetWorkspaceAssetCloudResponse =
    Result<api::workspace::asset::GetWorkspaceAssetResponse, CloudError>;

}  // namespace orvella::effects::http::types
