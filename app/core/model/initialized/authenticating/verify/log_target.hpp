#pragma once

namespace orvella::model::initialized::authenticating::verify {

// What this state's log records name as their target: its place in the model.
inline constexpr auto log_target = "model::initialized::authenticating::verify";

}  // namespace orvella::model::initialized::authenticating::verify
