// A signed-in device: the session's sign-out and its connection label. The signed-in record's
// fields arrive with the account status.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/view/authenticated/cloud_session.hpp"
#include "app/core/view/components/command.hpp"

namespace orvella::view::authenticated {

struct AuthenticatedViewModel {
    friend bool operator==(const AuthenticatedViewModel&, const AuthenticatedViewModel&) = default;
};

// The sidebar's status line uses the same label.
std::optional<std::string> session_label(std::string_view locale,
                                         cloud_session::ConnectionStatusViewModel status);

components::command::Command logout_command(std::string_view locale);

}  // namespace orvella::view::authenticated
