#pragma once

namespace orvella::model::initialized::authenticated {

// What this state's log records name as their target: its place in the model.
inline constexpr auto log_target = "model::initialized::authenticated";

}  // namespace orvella::model::initialized::authenticated
