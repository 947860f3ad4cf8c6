// The core's locale from the device's: language, then region and script rules, then a table of
// languages, else English. Codes compare exactly as the platform reports them (lower-case
// language, title-case script, upper-case region).
#pragma once

#include <string_view>

#include "app/core/localization/locale.hpp"

namespace orvella::kit {

struct DeviceLocale {
    // Empty where the platform reports none.
    std::string_view language;
    std::string_view script;
    std::string_view region;
};

localization::Locale locale_from_device(const DeviceLocale& device);

// The locale of the user's current system locale.
localization::Locale device_locale();

}  // namespace orvella::kit
