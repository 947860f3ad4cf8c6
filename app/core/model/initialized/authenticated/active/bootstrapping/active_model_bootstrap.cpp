/*
 * Carries the opening of a workspace from the first storage read to an opened workspace or a
 * failure, as a state machine whose phase is the only state kept between updates. An update moves
 * the old phase in and hands back either a bootstrap in the same or a later phase, with the
 * command to run, or a finished transition. Control leaves the reading phase for the hydrate, for
 * the download after a recovery, or for the outbox read that comes before an ordinary download.
 * Snapshot, secrets and scope are borrowed from the context of the current update, so a check made
 * in one update does not hold for the next and is repeated where the values are used.
 */
#include "app/core/model/initialized/authenticated/active/bootstrapping/active_model_bootstrap.hpp"

#include <utility>

#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::bootstrapping {

namespace {

constexpr auto bootstrap_log_target = "model::initialized::authenticated::active::bootstrapping";

using Outcome = ActiveModelBootstrap::Outcome;
using reading_stored_workspace_files::ReadingResult;
using reading_stored_workspace_files::ReadingStoredWorkspaceFiles;

// Null when the snapshot holds another alternative. The pointer looks into the context's snapshot,
// so it is used within the current update and not stored in a phase.
const api::client::ClientSnapshot::Active* active_snapshot(const BootstrapContext& context) {
    return orvella::get_if<api::client::ClientSnapshot::Active>(&context.snapshot.value);
}

Outcome without_active_snapshot() {
    return fail(
        failed::FailureReason::from("workspace bootstrap requires an active client snapshot"));
}

// The cold start at the snapshot's ring, with the recovery key after an account recovery, or
// with the stored uploads to carry.
Outcome start_workspace_pull(
    const BootstrapContext& context,
    encryption::identity_decryption_payload::IdentityDecryptionPayload identity,
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key,
    workspace_sync::workspace_versions_download::StoredUploads uploads) {
    const auto* active = active_snapshot(context);
    // The outbox read may take several updates, and the snapshot handed in with the last of them
    // need not be the one the read started from, so it is tested again here.
    if (active == nullptr) {
        return without_active_snapshot();
    }
    auto [state, command] = syncing_versions::SyncingVersionsState::start(
        {context.scope, *active, context.api_base_url, context.security, std::move(identity),
         std::move(recovery_key), std::move(uploads)});
    return Outcome::Continuing{
        ActiveModelBootstrap(ActiveModelBootstrap::SyncingVersions{std::move(state)}),
        std::move(command)};
}

Outcome start_recovery_workspace_pull(const BootstrapContext& context,
                                      encryption::recovery_key::RecoveryKeyPayload recovery_key) {
    ORVELLA_LOG_INFO(bootstrap_log_target,
                     "recovery key present; cold-pulling the authenticated workspace");
    // start_workspace_pull makes the same test; making it here first gives a recovery its own
    // failure reason instead of the general one.
    if (active_snapshot(context) == nullptr) {
        return fail(failed::FailureReason::from(
            "recovery workspace bootstrap requires an active client snapshot"));
    }
    auto identity = context.encrypted.unlocked_secrets();
    if (!identity) {
        return fail(failed::FailureReason::from("encryption locked at recovery-sync time"));
    }
    // The stored uploads are encrypted to the ring the recovery replaced: none is carried.
    return start_workspace_pull(context, std::move(*identity), std::move(recovery_key), {});
}

// Nothing accepted is stored: the outbox of the snapshot's ring is read first, so the download
// carries what this device has not uploaded yet.
Outcome start_reading_outbox(const BootstrapContext& context) {
    ORVELLA_LOG_INFO(bootstrap_log_target, "no local manifest; pulling workspace from server");
    const auto* active = active_snapshot(context);
    if (active == nullptr) {
        return without_active_snapshot();
    }
    // Reading the outbox needs no secrets, so only the lock state is tested and no payload is held
    // while waiting. start_cold_workspace_pull takes the secrets once the answers are in, and
    // fails if the device was locked in between.
    if (!context.encrypted.is_unlocked()) {
        return fail(failed::FailureReason::from("encryption locked at cold-sync time"));
    }
    auto [state, command] = syncing_versions::ReadingOutboxState::start(
        context.scope.workspace_directory(), active->sync->ring.generation);
    return Outcome::Continuing{
        ActiveModelBootstrap(ActiveModelBootstrap::ReadingOutbox{std::move(state)}),
        std::move(command)};
}

Outcome start_cold_workspace_pull(
    const BootstrapContext& context,
    workspace_sync::workspace_versions_download::StoredUploads uploads) {
    auto identity = context.encrypted.unlocked_secrets();
    if (!identity) {
        return fail(failed::FailureReason::from("encryption locked at cold-sync time"));
    }
    return start_workspace_pull(context, std::move(*identity), std::nullopt, std::move(uploads));
}

// The reading phase's end decides the next phase, in this order: a failure, a recovery key, the
// warm materials, nothing stored.
Outcome after_reading(std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key,
                      ReadingResult result, const BootstrapContext& context) {
    // A failed read ends the bootstrap even when a recovery key is present, although the recovery
    // download would not use the stored files.
    if (auto* failed = orvella::get_if<ReadingResult::Failed>(&result.value)) {
        return fail(std::move(failed->reason));
    }
    // Must stay ahead of the warm case: with a key and a WarmReady result both present, the stored
    // materials are dropped and the workspace is pulled.
    if (recovery_key) {
        return start_recovery_workspace_pull(context, std::move(*recovery_key));
    }
    if (auto* warm = orvella::get_if<ReadingResult::WarmReady>(&result.value)) {
        auto identity = context.encrypted.unlocked_secrets();
        if (!identity) {
            return fail(failed::FailureReason::from("encryption locked at hydrate time"));
        }
        auto [state, command] = hydrating::HydratingState::start(
            std::move(warm->materials), std::move(*identity), context.scope.workspace_directory());
        return Outcome::Continuing{
            ActiveModelBootstrap(ActiveModelBootstrap::Hydrating{std::move(state)}),
            std::move(command)};
    }
    return start_reading_outbox(context);
}

// Splits a finished phase's transition: a failure goes through fail, so it is logged like those
// raised in this code, and the rest completes the bootstrap unchanged.
Outcome opened(SyncingVersionsTransition transition) {
    if (auto* failed = orvella::get_if<SyncingVersionsTransition::Failed>(&transition.value)) {
        return fail(std::move(failed->reason));
    }
    return Outcome::completing(std::move(transition));
}

// The download's answers move it on until it opens the workspace or fails the bootstrap; other
// events are dropped.
Outcome after_download_step(syncing_versions::SyncingVersionsState state,
                            ActiveModelBootstrapEvent event) {
    auto* answer =
        orvella::get_if<ActiveModelBootstrapEvent::WorkspaceVersionsDownload>(&event.value);
    // An event without a payload is treated like one of another phase. The state was moved in by
    // the caller, so it has to go back into a new bootstrap here, or the running download would be
    // lost.
    if (answer == nullptr || answer->event == nullptr) {
        return Outcome::continuing(
            ActiveModelBootstrap(ActiveModelBootstrap::SyncingVersions{std::move(state)}));
    }
    auto [next, command] =
        syncing_versions::SyncingVersionsState::update(std::move(state), *answer->event);
    // Alternative 0 is a download still running, alternative 1 its final transition. The step's
    // command is passed on in both cases.
    if (auto* running = orvella::get_if<0>(&next)) {
        return Outcome::Continuing{
            ActiveModelBootstrap(ActiveModelBootstrap::SyncingVersions{std::move(*running)}),
            std::move(command)};
    }
    // The last step can still carry a command; prepending puts it before whatever the completed
    // outcome holds, and a failure keeps it too.
    return opened(std::move(orvella::get<1>(next))).prepend_command(std::move(command));
}

// The outbox's answers start the download once both are in, or fail the bootstrap; other events
// are dropped.
Outcome after_outbox_read(syncing_versions::ReadingOutboxState state,
                          ActiveModelBootstrapEvent event, const BootstrapContext& context) {
    // The outbox's answers arrive as the same event alternative that the reading phase uses for
    // workspace files. The current phase, not the event, decides who receives them.
    auto* answer = orvella::get_if<ActiveModelBootstrapEvent::ReadingWorkspaceFiles>(&event.value);
    if (answer == nullptr) {
        return Outcome::continuing(
            ActiveModelBootstrap(ActiveModelBootstrap::ReadingOutbox{std::move(state)}));
    }
    auto updated =
        syncing_versions::ReadingOutboxState::update(std::move(state), std::move(answer->event));
    // Still waiting for the other answer: no command is issued here, as this update returns only
    // the state.
    if (auto* waiting = orvella::get_if<0>(&updated)) {
        return Outcome::continuing(
            ActiveModelBootstrap(ActiveModelBootstrap::ReadingOutbox{std::move(*waiting)}));
    }
    auto& read = orvella::get<1>(updated);
    // The finished read holds either the uploads to carry or a failure reason. An error stops the
    // bootstrap rather than starting a download without the uploads.
    if (!read) {
        return fail(std::move(read).error());
    }
    return start_cold_workspace_pull(context, std::move(read).value());
}

// The hydrate's answer opens the workspace or fails the bootstrap; other events are dropped.
Outcome after_hydrating(hydrating::HydratingState state, ActiveModelBootstrapEvent event) {
    auto* answer = orvella::get_if<ActiveModelBootstrapEvent::Hydrating>(&event.value);
    if (answer == nullptr || answer->event == nullptr) {
        return Outcome::continuing(
            ActiveModelBootstrap(ActiveModelBootstrap::Hydrating{std::move(state)}));
    }
    // The hydrate's update returns a transition and no next state, so a single answer ends this
    // phase, opened or failed.
    return opened(hydrating::HydratingState::update(std::move(state), *answer->event));
}

}  // namespace

// Stored files are read first even when a recovery key is given; the key waits in the Reading
// phase until after_reading uses it.
ActiveModelBootstrap::Started ActiveModelBootstrap::start(
    const effects::storage::files::layout::LocalClientScope& scope,
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key) {
    ORVELLA_LOG_INFO(bootstrap_log_target, "starting workspace bootstrap");
    auto reading = ReadingStoredWorkspaceFiles::start(scope);
    return Started{ActiveModelBootstrap(Reading{std::move(recovery_key), std::move(reading.state)}),
                   std::move(reading.command)};
}

// Dispatches on the phase, not on the event. Each branch moves the state out of the phase and
// returns at once, so the emptied bootstrap is not used again.
ActiveModelBootstrap::Outcome ActiveModelBootstrap::update(ActiveModelBootstrap bootstrap,
                                                           ActiveModelBootstrapEvent event,
                                                           const BootstrapContext& context) {
    if (auto* hydrating = orvella::get_if<Hydrating>(&bootstrap.phase_)) {
        return after_hydrating(std::move(hydrating->state), std::move(event));
    }
    if (auto* syncing = orvella::get_if<SyncingVersions>(&bootstrap.phase_)) {
        return after_download_step(std::move(syncing->state), std::move(event));
    }
    if (auto* outbox = orvella::get_if<ReadingOutbox>(&bootstrap.phase_)) {
        return after_outbox_read(std::move(outbox->state), std::move(event), context);
    }
    // Phase has four alternatives and the other three have returned above, so this pointer is used
    // without a null test.
    auto* reading = orvella::get_if<Reading>(&bootstrap.phase_);
    auto outcome = ReadingStoredWorkspaceFiles::update(std::move(reading->files), std::move(event),
                                                       context.scope);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        // The files were moved into the update, so the new state must be put back before the
        // bootstrap is moved on. The recovery key stays where it was in the same phase.
        reading->files = std::move(kept->state);
        return Outcome::Continuing{std::move(bootstrap), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    // The reading's closing command runs ahead of the next phase's first one: when nothing is
    // stored, it comes before the command that starts the outbox read.
    return after_reading(std::move(reading->recovery_key), std::move(finished.transition), context)
        .prepend_command(std::move(finished.command));
}

// Failures of every phase end here as the same transition type. The reason is written to the log
// before it is moved into the transition; the other way round the log would read a moved-from
// value.
ActiveModelBootstrap::Outcome fail(failed::FailureReason reason) {
    ORVELLA_LOG_ERROR(bootstrap_log_target, "bootstrap failed",
                      {{"reason", failed::to_string(reason)}});
    return ActiveModelBootstrap::Outcome::completing(
        SyncingVersionsTransition{SyncingVersionsTransition::Failed{std::move(reason)}});
}

std::string to_string(const ActiveModelBootstrap& bootstrap) {
    const auto& phase = bootstrap.phase();
    if (const auto* reading = orvella::get_if<ActiveModelBootstrap::Reading>(&phase)) {
        return reading_stored_workspace_files::to_string(reading->files);
    }
    if (orvella::get_if<ActiveModelBootstrap::Hydrating>(&phase) != nullptr) {
        return "hydrating";
    }
    if (const auto* outbox = orvella::get_if<ActiveModelBootstrap::ReadingOutbox>(&phase)) {
        return "reading outbox (ring=v" + std::to_string(outbox->state.ring_generation().value()) +
               ")";
    }
    // The three other phases have returned above, so the get cannot meet a different alternative.
    return to_string(orvella::get<ActiveModelBootstrap::SyncingVersions>(phase).state);
}

std::string to_string(const ActiveModelBootstrapEvent& event) {
    using Event = ActiveModelBootstrapEvent;
    if (const auto* read = orvella::get_if<Event::AcceptedWorkspaceRead>(&event.value)) {
        return "accepted workspace read: " + effects::storage::response::to_string(read->response);
    }
    if (const auto* files = orvella::get_if<Event::ReadingWorkspaceFiles>(&event.value)) {
        return "reading workspace files: " +
               reading_stored_workspace_files::reading_workspace_files::to_string(files->event);
    }
    if (const auto* assets = orvella::get_if<Event::DiscoveringAssets>(&event.value)) {
        return "discovering assets: " +
               reading_stored_workspace_files::discovering_assets::to_string(assets->event);
    }
    // The text is fixed and the payload is not looked at, so nothing of the hydrated workspace
    // reaches a log, and an event with a null pointer reads the same.
    if (orvella::get_if<Event::Hydrating>(&event.value) != nullptr) {
        return "hydrating: HydratingStateEvent([REDACTED])";
    }
    const auto& download = orvella::get<Event::WorkspaceVersionsDownload>(event.value);
    // A null payload is printed as "none"; after_download_step drops such an event.
    return "workspace versions download: " +
           (download.event != nullptr
                ? workspace_sync::workspace_versions_download::to_string(*download.event)
                : std::string("none"));
}

}  // namespace orvella::model::initialized::authenticated::active::bootstrapping
