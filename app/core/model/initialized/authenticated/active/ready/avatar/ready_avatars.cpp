/*
 * Routes avatar events between the two slots and reports how each edit ended. A `Prepared` answer
 * takes the pending target and starts a storage state; write answers then advance that state until
 * it finishes, and `stored` makes the document name the picture. The caller must run each returned
 * command, since the next event comes from it.
 */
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

AvatarEditStart ReadyAvatars::edit(const AvatarEditInputs& inputs,
                                   workspace_activity::avatar::AvatarEvent edit) {
    return update_workspace_avatar(
        {inputs.store, pending_, inputs.ring, inputs.identity, inputs.session_id}, std::move(edit));
}

ReadyAvatarUpdate ReadyAvatars::update(
    AvatarEvent event, const effects::storage::files::layout::WorkspaceDirectoryPath& directory,
    workspace_activity::WorkspaceStore& store) {
    if (auto* answer = orvella::get_if<AvatarEvent::Prepared>(&event.value)) {
        return prepared(std::move(answer->response), directory);
    }
    // This can happen in normal use: when one material write fails, the slot is cleared, and the
    // answer of the other write then finds it empty.
    if (!storage_) {
        ORVELLA_LOG_WARN(ready_avatars_log_target,
                         "avatar storage event arrived with no pending avatar storage");
        return {effects::render<AvatarEvent>(), std::nullopt, std::nullopt};
    }
    // `storage_` now holds a moved-from state, so both ways on must write it: the updated state
    // goes back in, or the slot is reset.
    auto updated = update_storage(std::move(*storage_), std::move(event));
    if (!updated.finished) {
        storage_ = std::move(updated.state);
        return {std::move(updated.command), std::nullopt, std::nullopt};
    }
    storage_.reset();
    return stored(std::move(updated.state), std::move(updated.command), store);
}

ReadyAvatarUpdate ReadyAvatars::prepared(
    effects::asset::PrepareAssetResponse response,
    const effects::storage::files::layout::WorkspaceDirectoryPath& directory) {
    // Copied because `response` is moved away below while the settled values still need the trace.
    const auto trace = response.trace;
    auto owner = take_pending_target(pending_, response);
    if (!owner) {
        // A newer edit replaced this one (or the answer came twice): what is kept is the outcome.
        return {effects::render<AvatarEvent>(), std::nullopt,
                AvatarSettled{trace, std::nullopt, std::nullopt}};
    }
    std::optional<std::string> refusal;
    // The error text must be read before `response` is moved. The start returns no state exactly
    // when the result is an error, so `refusal` is filled whenever that branch uses it.
    if (!response.result) {
        refusal = response.result.error().to_string();
    }
    auto started = start_storing_prepared_avatar(std::move(*owner), std::move(response), directory);
    if (!started.state) {
        return {std::move(started.command), std::nullopt,
                AvatarSettled{trace, std::move(refusal), std::nullopt}};
    }
    // A picture still being stored is replaced by this newer one.
    std::optional<AvatarSettled> replaced;
    // The settled value carries the older picture's trace, so it has to be read before the slot is
    // overwritten. The new picture settles when its own storage finishes.
    if (storage_) {
        replaced = AvatarSettled{storage_->trace, std::nullopt, std::nullopt};
    }
    storage_ = std::move(started.state);
    return {std::move(started.command), std::nullopt, std::move(replaced)};
}

ReadyAvatarUpdate ReadyAvatars::stored(AvatarStorageState state,
                                       runtime::Command<AvatarEvent> command,
                                       workspace_activity::WorkspaceStore& store) {
    if (const auto* failed = orvella::get_if<AvatarStorageStep::Failed>(&state.step.value)) {
        ORVELLA_LOG_WARN(ready_avatars_log_target, "avatar storage failed before document update");
        return {std::move(command), std::nullopt,
                AvatarSettled{state.trace, "the picture could not be stored: " + failed->error,
                              failed->kind}};
    }
    // The material is on disk whatever the document says next; a refusal (the owner went away
    // meanwhile) leaves it unnamed, and unnamed material is never uploaded.
    auto named = store.apply_operation(avatar_operation(state.target, state.avatar_reference()));
    std::optional<std::string> refusal;
    if (!named) {
        refusal = domain::error::to_string(named.error());
        ORVELLA_LOG_WARN(ready_avatars_log_target, "avatar set failed: " + *refusal);
    }
    // A refusal by the document leaves the disk reason empty, which tells it apart from the failed
    // write above.
    return {std::move(command), state.material_metadata(),
            AvatarSettled{state.trace, std::move(refusal), std::nullopt}};
}

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
