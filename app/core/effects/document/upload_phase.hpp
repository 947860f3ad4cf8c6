// Where a stored upload stands: prepared and waiting, or being pushed (its copy then never
// changes). Workspace and asset uploads share it.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvella::effects::document {

enum class WorkspaceUploadPhase : std::uint8_t { Pending, Inflight };

// "pending" or "inflight", also the phase's value in TOML.
constexpr std::string_view to_string(WorkspaceUploadPhase phase) {
    return phase == WorkspaceUploadPhase::Pending ? "pending" : "inflight";
}

// "Pending" or "Inflight".
constexpr std::string_view debug_string(WorkspaceUploadPhase phase) {
    return phase == WorkspaceUploadPhase::Pending ? "Pending" : "Inflight";
}

}  // namespace orvella::effects::document
