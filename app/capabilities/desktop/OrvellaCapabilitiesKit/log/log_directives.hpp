// $ORVELLA_LOG is read leniently (a directive that cannot be read is skipped); the shell says which
// ones were skipped, once at start-up, so a mistyped setting does not pass unnoticed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvella::capabilities {

// The directives of `directives` the log filter skips: neither a level ("off" included) nor
// `target=level` with a module path as the target.
std::vector<std::string> unreadable_log_directives(std::string_view directives);

}  // namespace orvella::capabilities
