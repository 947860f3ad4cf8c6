// The screen of a signed-in session whose workspace stopped: the reason, restart and sign-out.
#pragma once

#include <string>
#include <string_view>

#include "app/core/view/components/command.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticated::failed {

struct FailedActivityViewModel {
    std::string heading;
    // Shown verbatim, even when it is an English message of the model.
    std::string reason;
    components::command::Command restart;
    // Sends the failed state's own sign-out, not the session's.
    components::command::Command logout;

    static FailedActivityViewModel make(std::string_view locale, std::string reason);
    friend bool operator==(const FailedActivityViewModel&,
                           const FailedActivityViewModel&) = default;
};

}  // namespace orvella::view::authenticated::failed

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::failed::FailedActivityViewModel);
