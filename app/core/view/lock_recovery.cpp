/*
 * Translates the notice for the running or the failed state, chosen only by whether a retry event
 * came, so message and command cannot disagree.
 */
#include "app/core/view/lock_recovery.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/strings/security_strings/catalog.hpp"

namespace orvella::view::lock_recovery {

LockRecoveryViewModel LockRecoveryViewModel::make(std::string_view locale,
                                                  std::optional<wire::Boxed<model::Event>> retry) {
    using security_strings::catalog::translate;
    if (!retry) {
        return {std::string(translate("lock_recovery.recovering", locale)), std::nullopt};
    }
    // Dereferencing `retry` relies on the check above; the boxed event is moved into the command,
    // which owns it from here.
    return {std::string(translate("lock_recovery.failed", locale)),
            components::command::Command{std::string(translate("lock_recovery.retry", locale)),
                                         std::nullopt, components::command::CommandAction::Retry,
                                         std::move(*retry), true}};
}

}  // namespace orvella::view::lock_recovery
