#include "app/core/model/initialized/authenticated/active/ready/avatar/ready_avatars.hpp"

#include <utility>

#include "app/core/domain/error/error.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

namespace {
constexpr auto ready_avatars_log_target =
    "model::initialized::authenticated::active::ready::avatar";
}  // namespace

runtime::Command<AvatarEvent> ReadyAvatars::edit(const AvatarEditInputs& inputs,
                                                 workspace_activity::avatar::AvatarEvent edit) {
    return update_workspace_avatar(
        {inputs.store, pending_, inputs.ring, inputs.identity, inputs.session_id}, std::move(edit));
}

ReadyAvatarUpdate ReadyAvatars::update(
    AvatarEvent event, const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    workspace_activity::WorkspaceStore& store) {
    if (auto* prepared = orvella::get_if<AvatarEvent::Prepared>(&event.value)) {
        auto owner = take_pending_target(pending_, prepared->response);
        if (!owner) {
            return {effects::render<AvatarEvent>(), std::nullopt};
        }
        auto started = start_storing_prepared_avatar(std::move(*owner),
                                                     std::move(prepared->response), directory);
        if (started.state) {
            storage_ = std::move(started.state);
        }
        return {std::move(started.command), std::nullopt};
    }
    if (!storage_) {
        ORVELLA_LOG_WARN(ready_avatars_log_target,
                         "avatar storage event arrived with no pending avatar storage");
        return {effects::render<AvatarEvent>(), std::nullopt};
    }
    auto updated = update_storage(std::move(*storage_), std::move(event));
    if (!updated.finished) {
        storage_ = std::move(updated.state);
        return {std::move(updated.command), std::nullopt};
    }
    storage_.reset();
    if (!orvella::holds_alternative<AvatarStorageStep::Stored>(updated.state.step.value)) {
        ORVELLA_LOG_WARN(ready_avatars_log_target, "avatar storage failed before document update");
        return {std::move(updated.command), std::nullopt};
    }
    // The material is on disk whatever the document says next; a refusal (the owner went away
    // meanwhile) leaves it unnamed, and unnamed material is never uploaded.
    auto named = store.apply_operation(
        avatar_operation(updated.state.target, updated.state.avatar_reference()));
    if (!named) {
        ORVELLA_LOG_WARN(ready_avatars_log_target,
                         "avatar set failed: " + domain::error::to_string(named.error()));
    }
    return {std::move(updated.command), updated.state.material_metadata()};
}

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
