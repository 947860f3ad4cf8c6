// The texts a new workspace starts with: the default context of each contact group.
#pragma once

#include <array>
#include <string>

#include "app/core/localization/locale.hpp"

namespace orvella::workspace_activity::workspace_defaults {

// The four default contexts in group order: align, partner, guide, network. The workspace
// catalog has no translations yet, so every locale falls back to the English texts.
inline std::array<std::string, 4> default_group_contexts(localization::Locale /*locale*/) {
    return {"Build stronger relationships with the people whose priorities I support.",
            "Build stronger peer relationships.", "Help these people take their next step.",
            "Grow my broader community."};
}

}  // namespace orvella::workspace_activity::workspace_defaults
