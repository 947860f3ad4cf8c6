// The components' texts: any catalog's key in the model's locale, with its fallback.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "app/core/localization/locale.hpp"
#include "app/core/strings/catalog/placeholders.hpp"

namespace orvella::view::components {

std::string catalog_text(std::string_view key, localization::Locale locale);
// With each argument filled into the "%{name}" placeholder of its name.
std::string catalog_text_with(std::string_view key, localization::Locale locale,
                              std::initializer_list<strings::catalog::Argument> arguments);

}  // namespace orvella::view::components
