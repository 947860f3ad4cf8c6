// Where an upload stands: prepared and waiting, or being pushed (its copy then never changes).
#pragma once

#include <cstdint>

namespace orvella::effects::storage::files {

enum class WorkspaceUploadPhase : std::uint8_t { Pending, Inflight };

}  // namespace orvella::effects::storage::files
