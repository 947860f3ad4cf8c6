// For the re-key transition tests: small valid version drafts and submissions.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/core/effects/document/version_draft.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"

namespace orvella::effects::document::files::testing {

using api::ring::RingGeneration;
using api::workspace::asset::WorkspaceAssetBinding;
using api::workspace::versions::Cursor;
using api::workspace::versions::WorkspaceVersionKind;
using storage::files::testing::binding;
using storage::files::testing::encrypted;

// Only the kind, ring and bindings vary, so a test can break one rule and leave the rest valid.
inline WorkspaceVersionDraft draft(WorkspaceVersionKind kind, std::uint32_t ring,
                                   std::vector<WorkspaceAssetBinding> bindings = {}) {
    return {{kind, {RingGeneration(ring), encrypted(4)}, std::move(bindings)},
            DocumentHeads{{std::string(64, 'a')}}};
}

// The ring and cursor given here form the basis, not the draft's own ring: a draft on ring 5 with
// 4 and 9 builds on cursor 9 of ring 4.
inline WorkspaceVersionSubmission submission(WorkspaceVersionDraft draft, std::uint32_t ring,
                                             std::uint32_t cursor) {
    // A new identifier each time: equal arguments do not give equal submissions.
    return {api::id::WorkspaceVersionOperationId::generate(),
            {RingGeneration(ring), Cursor(cursor)},
            std::move(draft)};
}

}  // namespace orvella::effects::document::files::testing
