// Changes of some fields of the user and of a task: an absent slot keeps the field; for an
// optional field a present slot holding none clears it.
#pragma once

#include <optional>
#include <string>

#include "app/core/documents/assets/asset_reference.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::documents::workspace {

struct UserUpdate {
    std::optional<std::string> first_name{};
    std::optional<std::string> last_name{};
    std::optional<std::string> context{};
    std::optional<std::optional<assets::WorkspaceAssetReference>> avatar{};
};

// A task's kind and creation date never change.
struct TaskUpdate {
    std::optional<temporal::date::Date> due{};
    std::optional<std::optional<temporal::time::Instant>> completed_at{};
};

}  // namespace orvella::documents::workspace
