// The screen of a start-up that stopped: what happened in a person's words, and the ways on.
// The cause itself reaches only the log, since it names files and parser details.
#pragma once

#include <string_view>

#include "app/core/view/stage.hpp"

namespace orvella::view::startup_failure {

// The failed stage with "try again" and "sign in again"; a keyring that could not be read offers
// only to try again, since signing in again would set aside a sign-in it still keeps.
Stage stage(std::string_view locale, bool keyring = false);

}  // namespace orvella::view::startup_failure
