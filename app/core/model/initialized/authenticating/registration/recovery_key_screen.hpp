// Shows a new recovery key until the user confirms having saved it, copying it to the clipboard
// at once and again on request. Also shown for the replacement key of a rotation.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/core/encryption/secret_bytes.hpp"
#include "app/core/model/initialized/authenticating/registration/recovery_key.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "app/core/state_machine/outcome/dual.hpp"

namespace orvella::model::initialized::authenticating::registration::recovery_key {

// Where the clipboard copy stands: a write outstanding, the last write done, or the last write
// failed (the copy command is offered again).
enum class CopyState : std::uint8_t { Copying, Copied, Ready };

// The user confirmed that the key is saved.
struct RecoveryKeySaved {};

class RecoveryKeyScreen {
  public:
    using Started =
        state_machine::outcome::continuing::ContinuingOutcome<RecoveryKeyScreen, RecoveryKeyEvent>;
    using Outcome = state_machine::outcome::dual::Outcome<RecoveryKeyScreen, RecoveryKeySaved,
                                                          RecoveryKeyEvent>;

    static Started start(encryption::SecretBytes recovery_key);
    static Outcome update(RecoveryKeyScreen screen, RecoveryKeyEvent event);

    // The key's text, for the view only: never logged.
    std::string_view recovery_key() const { return recovery_key_.as_text(); }
    CopyState copy_state() const { return copy_state_; }

  private:
    explicit RecoveryKeyScreen(encryption::SecretBytes recovery_key)
        : recovery_key_(std::move(recovery_key)) {}

    runtime::Command<RecoveryKeyEvent> copy() const;

    encryption::SecretBytes recovery_key_;
    CopyState copy_state_ = CopyState::Copying;
};

}  // namespace orvella::model::initialized::authenticating::registration::recovery_key
