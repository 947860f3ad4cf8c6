// The case-insensitive substring search of the sidebar's and the tasks screen's search fields.
#pragma once

#include <string_view>

namespace orvella::workspace_activity::task_selection::filter {

// Both sides lower-cased with the full Unicode mapping; the empty search matches every text.
bool contains_ignoring_case(std::string_view text, std::string_view search);

// Whether every text that contains `narrower` (as contains_ignoring_case tests it) also contains
// `wider`: told for ASCII searches, where `narrower` contains `wider`; a search with other
// characters is never said to narrow, as their lower-casing may depend on what surrounds them.
bool narrows_search(std::string_view narrower, std::string_view wider);

}  // namespace orvella::workspace_activity::task_selection::filter
