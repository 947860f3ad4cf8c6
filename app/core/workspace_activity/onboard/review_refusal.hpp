// Why the rules refused the review step's last way out, kept to be shown where the person acted.
#pragma once

#include <optional>

#include "app/core/documents/people/group.hpp"
#include "app/core/domain/error/error.hpp"

namespace orvella::workspace_activity::onboard::review {

// Storing the context of `group` was refused, or the finish itself when there is no group.
struct ReviewRefusal {
    std::optional<documents::people::group::ContactGroup> group;
    domain::error::Error error;
};

}  // namespace orvella::workspace_activity::onboard::review
