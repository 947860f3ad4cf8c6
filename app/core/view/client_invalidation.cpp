/*
 * Fills the three texts of the client invalidation screen from the account catalogue in the given
 * locale.
 */
#include "app/core/view/client_invalidation.hpp"

#include "app/core/strings/account_strings/catalog.hpp"

namespace orvella::view::client_invalidation {

ClientInvalidationViewModel ClientInvalidationViewModel::make(std::string_view locale) {
    using account_strings::catalog::translate;
    // All three are strings, so a changed order would still compile.
    return {std::string(translate("client.invalidation.heading", locale)),
            std::string(translate("client.invalidation.message", locale)),
            std::string(translate("client.invalidation.accessibility_label", locale))};
}

}  // namespace orvella::view::client_invalidation
