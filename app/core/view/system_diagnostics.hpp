// Facts about the running system for the diagnostics panel; empty until the core is initialized.
#pragma once

#include <string>

#include "lib/wire/wire.hpp"

namespace orvella::view {

struct SystemDiagnosticsViewModel {
    // "production", "staging" or "local".
    std::string runtime_environment;
    std::string api_base_url;
    // Lower-case hyphenated UUID text.
    std::string device_id;
    std::string device_name;
    friend bool operator==(const SystemDiagnosticsViewModel&,
                           const SystemDiagnosticsViewModel&) = default;
};

}  // namespace orvella::view

ORVELLA_WIRE_DECLARE(orvella::view::SystemDiagnosticsViewModel);
