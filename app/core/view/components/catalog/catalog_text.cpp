/*
 * Looks up a key's text in the given locale and returns it as an owned string, after filling in
 * any named arguments.
 */
#include "app/core/view/components/catalog/catalog_text.hpp"

#include <span>

#include "app/core/view/strings/translate.hpp"

namespace orvella::view::components {

std::string catalog_text(std::string_view key, localization::Locale locale) {
    return std::string(strings::translate(key, localization::as_ref(locale)));
}

std::string catalog_text_with(
    std::string_view key, localization::Locale locale,
    std::initializer_list<orvella::strings::catalog::Argument> arguments) {
    // The span copies no arguments; it views the array behind the initializer list for this call.
    return orvella::strings::catalog::fill_placeholders(
        strings::translate(key, localization::as_ref(locale)),
        std::span<const orvella::strings::catalog::Argument>(arguments.begin(), arguments.size()));
}

}  // namespace orvella::view::components
