/*
 * Picks a catalogue key by server environment and translates it into the given locale.
 */
#include "app/core/view/title.hpp"

#include "app/core/strings/common_strings/catalog.hpp"

namespace orvella::view {

std::string title_for_environment(effects::environment::RuntimeKind kind, std::string_view locale) {
    using effects::environment::RuntimeKind;
    // Kinds other than Staging and Development fall through to the plain title, including one
    // added later.
    const std::string_view key = kind == RuntimeKind::Staging       ? "app.title_staging"
                                 : kind == RuntimeKind::Development ? "app.title_local"
                                                                    : "app.title";
    return std::string(common_strings::catalog::translate(key, locale));
}

}  // namespace orvella::view
