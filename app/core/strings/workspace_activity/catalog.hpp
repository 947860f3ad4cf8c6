// The workspace activity's own small catalog.
#pragma once

#include <optional>
#include <string_view>

namespace orvella::workspace_activity::catalog {

// The text of `key` in `locale` (a localization::as_ref tag), else in its parents, else in
// English; none when no table holds it.
std::optional<std::string_view> try_translate(std::string_view locale, std::string_view key);

}  // namespace orvella::workspace_activity::catalog
