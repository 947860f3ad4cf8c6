// The workflow's steps, one per accepted event, each given the stage it was accepted in (already
// taken out of the workflow). The workflow routes events here; these never check the stage.
#pragma once

#include "app/core/effects/http/cloud_responses.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/model/initialized/authenticating/recovery/requests.hpp"

namespace orvella::model::initialized::authenticating::recovery::steps {

using Outcome = RecoveryWorkflow::Outcome;

constexpr auto log_target = "model::initialized::authenticating::recovery";

// Moves to the stage; the command runs together with a render.
Outcome proceed(RecoveryStage stage, RecoveryCommand command = RecoveryCommand::done());
// Stops in the failed stage, with a render.
Outcome fail(RecoveryRetryPoint retry, RecoveryFailureReason reason);

// Before the proof is sent.
Outcome verification_requested(RecoveryStage::RequestingVerification stage,
                               effects::http::types::EmptyCloudResponse response);
Outcome verification_code(RecoveryStage::EnteringVerificationCode stage,
                          verify::verify_code::VerifyCodeEvent event,
                          const system::SystemContext& system);
Outcome email_verified(RecoveryStage::VerifyingEmail stage,
                       effects::http::types::RequestRecoveryCloudResponse response);
Outcome key_edited(RecoveryStage::EnteringRecoveryKey stage,
                   forms::forms::text::content::TextContent content);
Outcome key_submitted(RecoveryStage::EnteringRecoveryKey stage);
Outcome identity_generated(RecoveryStage::GeneratingIdentity stage,
                           effects::identity::GenerateIdentityResponse response,
                           const system::SystemContext& system);
Outcome recovery_verified(RecoveryStage::VerifyingRecovery stage,
                          effects::http::types::VerifyRecoveryCloudResponse response,
                          const system::SystemContext& system);

// After the server accepted the proof.
Outcome client_fetched(RecoveryStage::FetchingClient stage,
                       effects::http::types::GetClientCloudResponse response,
                       const system::SystemContext& system);
Outcome store_identity(PreparedRecovery prepared, IdentityDestination destination);
Outcome identity_stored(RecoveryStage::StoringIdentity stage,
                        effects::storage::response::StorageWriteResponse response);
Outcome credentials_stored(RecoveryStage::StoringSecurity stage,
                           store::StoringSecurityContextEvent event,
                           const system::SystemContext& system);

}  // namespace orvella::model::initialized::authenticating::recovery::steps
