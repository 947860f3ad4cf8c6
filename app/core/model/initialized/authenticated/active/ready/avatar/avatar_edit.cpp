/*
 * Starts a workspace avatar edit and later matches the prepared picture to its owner. A removal
 * goes to the store at once, while a set only starts a preparation and leaves its owner and trace
 * in the single pending slot. The prepared answer takes the owner out of that slot, if the traces
 * agree.
 */
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_edit.hpp"

#include <utility>

#include "app/core/domain/error/error.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticated/active/ready/avatar/avatar_storage.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active::ready::avatar {

namespace {
constexpr auto avatar_edit_log_target = "model::initialized::authenticated::active::ready::avatar";
}  // namespace

AvatarEditStart update_workspace_avatar(const AvatarEditContext& context,
                                        workspace_activity::avatar::AvatarEvent edit) {
    using Edit = workspace_activity::avatar::AvatarEvent;
    // Nothing needs preparing here, so no trace is returned; edit_picture then looks at the
    // document's edit generation to see whether anything changed.
    if (auto* removal = orvella::get_if<Edit::Remove>(&edit.value)) {
        if (const auto owner = resolve_avatar_target(context.store.reader(), removal->target)) {
            auto applied = context.store.apply_operation(avatar_operation(*owner, std::nullopt));
            if (!applied) {
                ORVELLA_LOG_WARN(
                    avatar_edit_log_target,
                    "avatar remove failed: " + domain::error::to_string(applied.error()));
            }
        }
        return {effects::render<AvatarEvent>(), std::nullopt};
    }
    auto& set = orvella::get<Edit::Set>(edit.value);
    const auto owner = resolve_avatar_target(context.store.reader(), set.target);
    if (!owner) {
        return {effects::render<AvatarEvent>(), std::nullopt};
    }
    auto preparation =
        start_set_avatar(set.content, context.ring, context.identity, context.session_id);
    // Overwrites the target of an earlier set still being prepared. The trace is copied here
    // because the return below moves it out.
    context.pending_target = PendingAvatarTarget{*owner, preparation.trace};
    return {std::move(preparation.command), std::move(preparation.trace)};
}

std::optional<AvatarOwner> take_pending_target(
    std::optional<PendingAvatarTarget>& slot,
    const effects::asset::PrepareAssetResponse& prepared) {
    if (!slot) {
        ORVELLA_LOG_WARN(avatar_edit_log_target,
                         "prepared avatar response arrived with no pending avatar target");
        return std::nullopt;
    }
    // The slot stays filled: if set B replaced set A, A's late answer is dropped and B's can still
    // claim its owner.
    if (slot->trace != prepared.trace) {
        ORVELLA_LOG_WARN(avatar_edit_log_target, "ignoring prepared avatar of a replaced edit");
        return std::nullopt;
    }
    // Moved out before the reset destroys it; a second answer with the same trace then finds no
    // target.
    auto owner = std::move(slot->owner);
    slot.reset();
    return owner;
}

}  // namespace orvella::model::initialized::authenticated::active::ready::avatar
