// The application's identifier: journald's SYSLOG_IDENTIFIER, the Secret Service "service"
// attribute and the name of the storage folder under $XDG_DATA_HOME.
#pragma once

#include <string_view>

namespace orvella::shared {

inline constexpr std::string_view application_id = "app.orvella.Orvella";

}  // namespace orvella::shared
