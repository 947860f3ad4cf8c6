// The ready model's integration case: the service reads and changes the conductor's document
// through the store the windows' commits use, and its timers come back as the ready model's own
// events.
#include "app/core/model/initialized/authenticated/active/ready/conductor_workspace_store.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

namespace {

using integration::snapshots::AvatarStatus;

AvatarStatus avatar_status(const workspace_sync::conductor::assets::RenderSource& source) {
    using Source = workspace_sync::conductor::assets::RenderSource;
    if (const auto* local = orvella::get_if<Source::Local>(&source.value)) {
        return {AvatarStatus::Ready{local->path}};
    }
    if (orvella::holds_alternative<Source::AwaitingDownload>(source.value)) {
        return {AvatarStatus::Hydrating{}};
    }
    return {AvatarStatus::Unavailable{}};
}

}  // namespace

ReadyActiveModel::Command ReadyActiveModel::handle_integration(
    integration::integration::IntegrationEvent event, const ReadyContext& context) {
    const integration::snapshots::AvatarResolver avatars =
        [this](const documents::assets::WorkspaceAssetReference& reference) {
            return avatar_status(resolve_renderable_asset_source(reference));
        };
    const auto& system = context.system;
    ConductorWorkspaceStore store(conductor_, avatars_, context.encrypted, system.today,
                                  system.timezone.zone());
    const bool unsaved_onboarding_edits =
        activity_.has_unsaved_onboarding_edits(conductor_.document().cache().document());
    return integration_.update(std::move(event), {store, avatars, unsaved_onboarding_edits})
        .map([](integration::integration::IntegrationEvent lifted) {
            return ReadyActiveModelEvent{ReadyActiveModelEvent::Integration{std::move(lifted)}};
        });
}

}  // namespace orvella::model::initialized::authenticated::active::ready
