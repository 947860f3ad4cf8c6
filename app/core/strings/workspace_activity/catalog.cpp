/*
 * Serves the workspace activity's texts from a catalog of one module, handing the module list,
 * locale and key to the common lookup, which does the searching.
 */
#include "app/core/strings/workspace_activity/catalog.hpp"

#include <array>

#include "app/core/strings/catalog/lookup.hpp"
#include "app/core/strings/workspace_activity/modules.hpp"

namespace orvella::workspace_activity::catalog {

namespace {

// Holds the accessor's address, so building the list does not call it.
constexpr std::array<strings::catalog::Module, 1> modules{&texts::backend};

}  // namespace

std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key) {
    return strings::catalog::try_translate(modules, locale, key);
}

}  // namespace orvella::workspace_activity::catalog
