// The ready model's integration case: the service reads and changes the conductor's document
// through the store the windows' commits use, its timers come back as the ready model's own
// events, and the answers it holds are filed as local saves store their changes, those naming a
// new picture once the picture is stored or refused.
#include "app/core/effects/render.hpp"
#include "app/core/model/initialized/authenticated/active/ready/conductor_workspace_store.hpp"
#include "app/core/model/initialized/authenticated/active/ready/ready_active_model.hpp"

namespace orvella::model::initialized::authenticated::active::ready {

namespace {

using integration::snapshots::AvatarStatus;

ReadyActiveModelEvent lift_integration(integration::integration::IntegrationEvent event) {
    return ReadyActiveModelEvent{ReadyActiveModelEvent::Integration{std::move(event)}};
}

ReadyActiveModelEvent lift_avatar(avatar::AvatarEvent event) {
    return ReadyActiveModelEvent{ReadyActiveModelEvent::Avatar{std::move(event)}};
}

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
    auto command = integration_
                       .update(std::move(event),
                               {store, avatars, unsaved_onboarding_edits, system.launch.locale,
                                [this] { return conductor_.document().edit_generation(); }})
                       .map(lift_integration);
    for (auto& change : integration_.take_avatar_changes()) {
        auto started = store.update_workspace_avatar(std::move(change.edit));
        command.append(std::move(started.command).map(lift_avatar));
        command.append(integration_.avatar_started(change.request, std::move(started.trace))
                           .map(lift_integration));
    }
    // A command may have finished onboarding: the active workspace takes over in this update.
    if (reconcile_activity_stage_with_document(system)) {
        command.append(effects::render<ReadyActiveModelEvent>());
    }
    return command;
}

ReadyActiveModel::Command ReadyActiveModel::settle_avatar_answer(
    const avatar::AvatarSettled& settled) {
    auto command =
        integration_
            .avatar_settled(settled.trace, settled.refusal, conductor_.document().edit_generation())
            .map(lift_integration);
    // The generation may be stored already, as when a newer picture replaced this one.
    command.append(file_stored_answers());
    return command;
}

ReadyActiveModel::Command ReadyActiveModel::file_stored_answers() {
    const auto& document = conductor_.document();
    auto command = integration_.stored(document.stored_generation());
    if (const auto& failure = document.save_failure()) {
        command.append(integration_.not_stored(failure->through_generation, failure->kind));
    }
    return std::move(command).map(lift_integration);
}

ReadyActiveModel::Command ReadyActiveModel::end() {
    return integration_.end().map(lift_integration);
}

}  // namespace orvella::model::initialized::authenticated::active::ready
