// The screen of a signed-in session whose workspace stopped: the reason, restart and sign-out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/view/components/command.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::failed {
enum class StoppedCause : std::uint8_t;
}  // namespace orvella::model::initialized::authenticated::failed

namespace orvella::view::authenticated::failed {

struct FailedActivityViewModel {
    std::string heading;
    // Shown verbatim, even when it is an English message of the model.
    std::string reason;
    components::command::Command restart;
    // Sends the failed state's own sign-out, not the session's.
    components::command::Command logout;

    static FailedActivityViewModel make(std::string_view locale, std::string reason);
    // A workspace that stopped: what stopped it and what the person can do, in their words; the
    // model's own message is for the log.
    static FailedActivityViewModel stopped(
        std::string_view locale, model::initialized::authenticated::failed::StoppedCause cause);
    // The stored workspace is damaged: says so without the file or the decoder's words, and
    // offers the download from the server in place of a restart that would fail the same way.
    static FailedActivityViewModel damaged_workspace(std::string_view locale);
    // The stored workspace is intact but encrypted to keys this client does not hold: says so,
    // never that it is damaged, and offers the same download, or the sign-out beside it.
    static FailedActivityViewModel unreadable_workspace(std::string_view locale);
    friend bool operator==(const FailedActivityViewModel&,
                           const FailedActivityViewModel&) = default;
};

}  // namespace orvella::view::authenticated::failed

ORVELLA_WIRE_DECLARE(orvella::view::authenticated::failed::FailedActivityViewModel);
