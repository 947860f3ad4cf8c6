// The texts a new workspace starts with, from the workspace activity's catalog: the default name
// of the first check-in and the default context of each contact group.
#pragma once

#include <array>
#include <string>

#include "app/core/documents/people/group.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/primitives/string.hpp"

namespace orvella::workspace_activity::workspace_defaults {

// The key itself when no catalog holds it; a translated empty text stays empty.
std::string default_check_in_name(localization::Locale locale);

primitives::string::NonEmptyString default_group_context_non_empty(
    documents::people::group::ContactGroup group, localization::Locale locale);

// The four default contexts in group order: align, partner, guide, network.
std::array<std::string, 4> default_group_contexts(localization::Locale locale);

}  // namespace orvella::workspace_activity::workspace_defaults
