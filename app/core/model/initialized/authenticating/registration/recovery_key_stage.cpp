/*
 * Wraps the recovery key screen so that the finished registration waits beside it and is released
 * only when the user confirms the key is saved.
 */
#include "app/core/model/initialized/authenticating/registration/recovery_key_stage.hpp"

#include <utility>

namespace orvella::model::initialized::authenticating::registration::recovery_key {

RecoveryKeyStage::Started RecoveryKeyStage::start(encryption::SecretBytes recovery_key,
                                                  RecoveryKeyStageTransition registered) {
    auto started = RecoveryKeyScreen::start(std::move(recovery_key));
    return Started{RecoveryKeyStage{std::move(started.state), std::move(registered)},
                   std::move(started.command)};
}

// The screen decides whether to go on, and this method only swaps the values in its outcome: a
// kept screen is paired with the registration again, and RecoveryKeySaved is replaced by the
// registration itself.
RecoveryKeyStage::Outcome RecoveryKeyStage::update(RecoveryKeyStage stage, RecoveryKeyEvent event) {
    auto screen = RecoveryKeyScreen::update(std::move(stage.screen), std::move(event));
    auto registered = std::move(stage.registered);
    // An outcome is either continuing or completing, so just one of the two lambdas moves from
    // registered.
    return std::move(screen).map_value(
        [&registered](RecoveryKeyScreen kept) {
            return RecoveryKeyStage{std::move(kept), std::move(registered)};
        },
        [&registered](RecoveryKeySaved) { return std::move(registered); });
}

}  // namespace orvella::model::initialized::authenticating::registration::recovery_key
