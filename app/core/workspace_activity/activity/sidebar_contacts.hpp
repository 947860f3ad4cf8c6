// The sidebar's contact list selected through its filter: a group, an activation state and a
// search over display names and contexts. The ready model keeps the filter.
#pragma once

#include <string_view>

#include "app/core/domain/profile/summary.hpp"
#include "app/core/primitives/string.hpp"
#include "app/core/workspace_activity/activity/sidebar_contacts_event.hpp"
#include "app/core/workspace_activity/contact_selection/selected_contact.hpp"

namespace orvella::workspace_activity::activity {

// Whether the text contains the query, both lower-cased in full Unicode; an empty query matches.
bool search_matches(std::string_view query, std::string_view text);

}  // namespace orvella::workspace_activity::activity
