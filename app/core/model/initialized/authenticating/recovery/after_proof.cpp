// The steps after the server accepted the proof: the client snapshot, the identity file and the
// stored session. None of them can be cancelled any more.
#include <memory>
#include <optional>
#include <utility>

#include "app/core/api/id.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/model/initialized/authenticating/recovery/steps.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::recovery::steps {

namespace {

using Point = RecoveryRetryPoint;
using Reason = RecoveryFailureReason;

RecoveryCommand lift(runtime::Command<store::StoringSecurityContextEvent> command) {
    return std::move(command).map([](store::StoringSecurityContextEvent event) {
        return RecoveryEvent{RecoveryEvent::Store{std::move(event)}};
    });
}

std::optional<api::token::ClientToken> token_of(
    const api::auth::authentication::ClientAuthentication& authentication) {
    if (const auto* bearer =
            orvella::get_if<api::auth::authentication::ClientAuthentication::Bearer>(
                &authentication.value)) {
        return bearer->token;
    }
    return std::nullopt;
}

}  // namespace

Outcome client_fetched(RecoveryStage::FetchingClient stage,
                       effects::http::types::GetClientCloudResponse response,
                       const system::SystemContext& system) {
    if (!response) {
        return fail({Point::FetchClient{std::move(stage.prepared)}}, Reason::Cloud);
    }
    auto& snapshot = response.value();
    const auto* active = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    if (active == nullptr) {
        return fail({Point::RestartAfterAcceptance{}}, Reason::UnexpectedOutcome);
    }
    if (active->client.id != stage.prepared.pending_client) {
        ORVELLA_LOG_ERROR(
            log_target, "Recover client snapshot does not match the bounded pending client",
            {{"expected_client_id", api::id::to_string(stage.prepared.pending_client)},
             {"actual_client_id", api::id::to_string(active->client.id)}});
        return fail({Point::RestartAfterAcceptance{}}, Reason::UnexpectedOutcome);
    }
    // The launch settings always name a runtime kind, so the scope can always be made.
    effects::storage::files::layout::LocalClientScope scope{
        system.launch.environment, system.launch.shell_type, active->account->user.id,
        active->client.id};
    return store_identity(std::move(stage.prepared),
                          {std::move(scope), api::Box(std::move(snapshot))});
}

Outcome store_identity(PreparedRecovery prepared, IdentityDestination destination) {
    auto write = write_identity(prepared.identity, destination.scope);
    return proceed({RecoveryStage::StoringIdentity{std::move(prepared), std::move(destination)}},
                   std::move(write));
}

Outcome identity_stored(RecoveryStage::StoringIdentity stage,
                        effects::storage::response::StorageWriteResponse response) {
    using Written = effects::storage::response::StorageWriteResponse;
    if (const auto* failed = orvella::get_if<Written::WriteError>(&response.value)) {
        ORVELLA_LOG_ERROR(log_target, "Recover identity storage failed",
                          {{"error", failed->message}});
        return fail({Point::StoreIdentity{std::move(stage.prepared), std::move(stage.destination)}},
                    Reason::Storage);
    }
    auto& prepared = stage.prepared;
    const auto& snapshot = *stage.destination.snapshot;
    security::SecurityContext security{snapshot.access_state(), token_of(prepared.authentication)};
    auto started = store::StoringSecurityContext::start_for_scope(
        std::move(security), std::move(stage.destination.scope), snapshot);
    return proceed({RecoveryStage::StoringSecurity{
                       prepared.identity, encryption::passphrase::Passphrase::empty(),
                       std::move(prepared.recovery_key),
                       std::make_unique<store::StoringSecurityContext>(std::move(started.state))}},
                   lift(std::move(started.command)));
}

Outcome credentials_stored(RecoveryStage::StoringSecurity stage,
                           store::StoringSecurityContextEvent event,
                           const system::SystemContext& system) {
    auto outcome = store::StoringSecurityContext::update(
        std::move(*stage.storing), std::move(event), system.launch.environment);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        *stage.storing = std::move(kept->state);
        return Outcome::Continuing{RecoveryWorkflow({std::move(stage)}),
                                   lift(std::move(kept->command))};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    auto command = lift(std::move(finished.command));
    if (auto* failed =
            orvella::get_if<store::StoringTransition::Failed>(&finished.transition.value)) {
        ORVELLA_LOG_ERROR(log_target, "Recover credential storage failed",
                          {{"error", failed->message}});
        return fail({Point::RestartAfterAcceptance{}}, Reason::Storage)
            .prepend_command(std::move(command));
    }
    auto& stored = orvella::get<store::StoringTransition::Stored>(finished.transition.value);
    return Outcome::Completing{RecoveryCompletion{RecoveryCompletion::Completed{
                                   encrypted::EncryptedContext::unlocked(
                                       std::move(stage.identity), std::move(stage.passphrase)),
                                   std::move(stage.recovery_key), std::move(stored.cloud_file),
                                   std::move(stored.security), std::move(stored.scope)}},
                               std::move(command)};
}

}  // namespace orvella::model::initialized::authenticating::recovery::steps
