// The log target of the sync task scheduler and of the headers its state is split into.
#pragma once

namespace orvella::workspace_sync::conductor::scheduler {

inline constexpr auto scheduler_log_target = "workspace_sync::conductor::scheduler";

}  // namespace orvella::workspace_sync::conductor::scheduler
