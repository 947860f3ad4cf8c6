// The text of a title of the intents' catalog in a language: the core's catalogs hold every key;
// a key without a text there shows its English default.
#pragma once

#include <string>

#include "app/core/localization/locale.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::kit::intents {

std::string title_text(const catalog::Title& title, localization::Locale locale);

}  // namespace orvella::kit::intents
