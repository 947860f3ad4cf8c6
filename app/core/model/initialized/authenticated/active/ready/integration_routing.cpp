// The ready model's integration case: the service reads the conductor's document and its
// answers' timers come back as the ready model's own events.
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
    return integration_
        .update(std::move(event),
                {conductor_.document().cache(), system.today, system.timezone.zone(), avatars})
        .map([](integration::integration::IntegrationEvent lifted) {
            return ReadyActiveModelEvent{ReadyActiveModelEvent::Integration{std::move(lifted)}};
        });
}

}  // namespace orvella::model::initialized::authenticated::active::ready
