#pragma once

namespace orvella::model::initialized::authenticating {

// What this state's log records name as their target: its place in the model.
inline constexpr auto log_target = "model::initialized::authenticating";

}  // namespace orvella::model::initialized::authenticating
