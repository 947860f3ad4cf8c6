#pragma once

namespace orvella::model::initializing::encrypted {

// What this state's log records name as their target: its place in the model.
inline constexpr auto log_target = "model::initializing::encrypted";

}  // namespace orvella::model::initializing::encrypted
