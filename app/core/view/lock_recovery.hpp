// The notice shown while start-up completes an interrupted lock or passphrase change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/view/components/command.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::lock_recovery {

struct LockRecoveryViewModel {
    std::string message;
    // Absent while the completion runs; after a failure, the command that runs it again.
    std::optional<components::command::Command> retry;

    // With a retry event the replay has failed, and the notice offers to run it again.
    static LockRecoveryViewModel make(std::string_view locale,
                                      std::optional<wire::Boxed<model::Event>> retry);
    friend bool operator==(const LockRecoveryViewModel&, const LockRecoveryViewModel&) = default;
};

}  // namespace orvella::view::lock_recovery

ORVELLA_WIRE_DECLARE(orvella::view::lock_recovery::LockRecoveryViewModel);
