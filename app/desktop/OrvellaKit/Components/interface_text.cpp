/*
 * Nothing is kept between calls: each one asks for the device locale, translates the key in the
 * catalog and converts the result.
 */
#include "app/desktop/OrvellaKit/Components/interface_text.hpp"

#include "app/core/strings/common_strings/catalog.hpp"
#include "app/desktop/OrvellaKit/Components/qt_text.hpp"
#include "app/desktop/OrvellaKit/Core/device_locale.hpp"

namespace orvella::kit {

QString interface_text(std::string_view key) {
    return qtext(common_strings::catalog::translate(key, localization::as_ref(device_locale())));
}

}  // namespace orvella::kit
