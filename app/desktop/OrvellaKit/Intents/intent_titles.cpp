/*
 * Finds the text of a title by trying the core's string catalogs one after another, and falls back
 * to the English text carried by the title.
 */
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"

#include <optional>
#include <string_view>

#include "app/core/strings/action_strings/catalog.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/contact_strings/catalog.hpp"
#include "app/core/strings/onboarding_strings/catalog.hpp"
#include "app/core/strings/task_strings/catalog.hpp"

namespace orvella::kit::intents {

std::string title_text(const catalog::Title& title, localization::Locale locale) {
    const auto language = localization::as_ref(locale);
    // The order matters only for a key present in several catalogs: the first one that has it wins
    // and the rest are not asked.
    for (const auto lookup :
         {&common_strings::catalog::try_translate, &action_strings::catalog::try_translate,
          &contact_strings::catalog::try_translate, &onboarding_strings::catalog::try_translate,
          &task_strings::catalog::try_translate}) {
        if (const auto found = lookup(language, title.key)) {
            return std::string(*found);
        }
    }
    return std::string(title.english);
}

}  // namespace orvella::kit::intents
