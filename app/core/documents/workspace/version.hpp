// The schema version of a stored workspace and its onboarding stage.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "app/core/documents/text_table.hpp"

namespace orvella::documents::workspace {

struct WorkspaceDocumentVersion {
    std::uint64_t value = 0;

    friend constexpr auto operator<=>(WorkspaceDocumentVersion, WorkspaceDocumentVersion) = default;
};

// The version new workspaces are written with, and the newest this program reads.
inline constexpr WorkspaceDocumentVersion kCurrentSchemaVersion{1};

// Display: the number in decimal.
std::string to_string(WorkspaceDocumentVersion version);
// Debug: "WorkspaceDocumentVersion(" the number ")".
std::string debug_string(WorkspaceDocumentVersion version);

enum class Stage { Onboarding, Active };

inline constexpr TextTable<Stage, 2> kStageTexts{{
    {Stage::Onboarding, "Onboarding"},
    {Stage::Active, "Active"},
}};

}  // namespace orvella::documents::workspace
