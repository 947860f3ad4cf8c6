#include "app/core/workspace_sync/conductor/workspace_conductor/workspace_conductor.hpp"

#include <utility>

#include "app/core/effects/storage/response.hpp"
#include "lib/log/log.hpp"

namespace orvella::workspace_sync::conductor {

namespace {

constexpr auto conductor_log_target = "workspace_sync::conductor";

}  // namespace

std::string_view to_string(WorkspaceConductorSyncStatus status) {
    switch (status) {
        case WorkspaceConductorSyncStatus::Synced:
            return "synced";
        case WorkspaceConductorSyncStatus::Saving:
            return "saving";
        case WorkspaceConductorSyncStatus::Syncing:
            return "syncing";
        case WorkspaceConductorSyncStatus::Rekeying:
            return "rekeying";
        case WorkspaceConductorSyncStatus::WaitingForRingRefresh:
            return "waiting for ring refresh";
        case WorkspaceConductorSyncStatus::Failed:
            break;
    }
    return "failed";
}

WorkspaceConductor::Started WorkspaceConductor::start(BootstrappedWorkspace bootstrapped,
                                                      ring::RingFilePersistence ring_file) {
    // Built in place: the active document does not move.
    auto state = std::unique_ptr<State>(new State{
        ring_sync_state::RingSyncState{std::move(ring_file), rekey_state::RekeyState()},
        active_document::ActiveDocument(std::move(bootstrapped.document),
                                        std::move(bootstrapped.saved_heads),
                                        std::move(bootstrapped.session_id)),
        sync::WorkspaceSyncState(std::move(bootstrapped.checkpoint)),
        std::move(bootstrapped.recovery_key),
        assets::WorkspaceAssetMaterials::from_materials(std::move(bootstrapped.asset_materials))});
    return {WorkspaceConductor(std::move(state)), Command::done()};
}

ConductorUpdate WorkspaceConductor::update(WorkspaceConductorEvent event,
                                           const ConductorInputs& inputs) {
    if (auto* written = orvella::get_if<WorkspaceConductorEvent::RingFileWritten>(&event.value)) {
        return {state_->ring_sync.ring_file.handle_response(written->response,
                                                            inputs.scope.workspace_directory()),
                std::nullopt};
    }
    return {Command::done(), std::nullopt};
}

WorkspaceConductor::Command WorkspaceConductor::flush(const ConductorInputs& /*inputs*/) {
    return Command::done();
}

WorkspaceConductorSyncStatus WorkspaceConductor::sync_status() const {
    using rekey_state::RekeyState;
    using SaveState = active_document::SaveState;
    const auto& rekey = state_->ring_sync.rekey.state();
    if (orvella::holds_alternative<RekeyState::AwaitingRingRefresh>(rekey)) {
        return WorkspaceConductorSyncStatus::WaitingForRingRefresh;
    }
    const auto& save = state_->document.save_state().value;
    if (orvella::holds_alternative<SaveState::Failed>(save)) {
        return WorkspaceConductorSyncStatus::Failed;
    }
    if (orvella::holds_alternative<SaveState::Dirty>(save) ||
        orvella::holds_alternative<SaveState::Saving>(save)) {
        return WorkspaceConductorSyncStatus::Saving;
    }
    if (orvella::holds_alternative<RekeyState::PendingRing>(rekey) ||
        orvella::holds_alternative<RekeyState::InProgress>(rekey)) {
        return WorkspaceConductorSyncStatus::Rekeying;
    }
    return WorkspaceConductorSyncStatus::Synced;
}

WorkspaceConductor::Command WorkspaceConductor::reconcile_with_snapshot(
    const api::client::ClientSnapshot& snapshot,
    const effects::storage::files::layout::LocalClientScope& scope) {
    auto command =
        state_->ring_sync.ring_file.reconcile_with(snapshot, scope.workspace_directory());
    const auto* active = orvella::get_if<api::client::ClientSnapshot::Active>(&snapshot.value);
    if (active == nullptr) {
        return command;
    }
    const auto& head = active->sync->workspace;
    const auto local_generation = state_->workspace_sync.workspace_ring_generation();
    const auto target = state_->workspace_sync.remote_target_from(
        head.ring_generation, head.cursor.value(), state_->ring_sync.ring_file.latest().generation);
    if (target && orvella::holds_alternative<sync::VersionPullTarget::Snapshot>(target->value)) {
        ORVELLA_LOG_INFO(
            conductor_log_target,
            "remote workspace already has current-ring snapshot; pulling instead of local rekey",
            {{"workspace_ring_generation", head.ring_generation.value()},
             {"local_workspace_ring_generation", local_generation.value()}});
    } else {
        state_->ring_sync.observe_workspace_ring(local_generation);
    }
    return command;
}

bool WorkspaceConductor::reconcile_domain_invariants(temporal::date::Date today) {
    const auto impact = state_->document.reconcile_domain_invariants(today).cache_impact();
    return impact.is_everything() || !impact.is_empty();
}

void WorkspaceConductor::accept_prepared_asset_material(assets::WorkspaceAssetMaterial material) {
    state_->asset_materials.insert(std::move(material));
}

assets::RenderSource WorkspaceConductor::resolve_renderable_asset_source(
    const documents::assets::WorkspaceAssetReference& reference,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) const {
    return state_->asset_materials.render_source_for(
        reference, state_->workspace_sync.accepted().asset_bindings, directory);
}

std::string to_string(const WorkspaceConductor& conductor) {
    return "ring " + ring_sync_state::to_string(conductor.ring_sync()) + ", " +
           sync::to_string(conductor.workspace_sync()) + ", " +
           active_document::to_string(conductor.document());
}

std::string to_string(const WorkspaceConductorEvent& event) {
    if (const auto* written =
            orvella::get_if<WorkspaceConductorEvent::RingFileWritten>(&event.value)) {
        return "ring file written: " + effects::storage::response::to_string(written->response);
    }
    return "scheduler: Scheduler([REDACTED])";
}

}  // namespace orvella::workspace_sync::conductor
