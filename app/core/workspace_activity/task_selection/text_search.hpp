// The case-insensitive substring search of the sidebar's and the tasks screen's search fields.
#pragma once

#include <string_view>

namespace orvella::workspace_activity::task_selection::filter {

// Both sides lower-cased with the full Unicode mapping; the empty search matches every text.
bool contains_ignoring_case(std::string_view text, std::string_view search);

}  // namespace orvella::workspace_activity::task_selection::filter
