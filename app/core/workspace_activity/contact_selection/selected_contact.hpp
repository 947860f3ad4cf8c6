// The contacts a list shows, as selected from the individual summaries, and one page of them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/domain/profile/summary.hpp"

namespace orvella::workspace_activity::contact_selection {

struct SelectedContact {
    documents::id::ContactId id;
    // Borrowed from the summary list, which outlives the selection.
    const domain::profile::IndividualSummary* summary;
    documents::people::group::ContactGroup group;
    documents::people::contact::ContactLifecycle lifecycle;

    // None for the user's own summary and for a summary without a group or a lifecycle.
    static std::optional<SelectedContact> from_summary(
        const domain::profile::IndividualSummary& summary);
};

// Skips `offset` entries and keeps at most `limit` of the rest, in order.
std::vector<SelectedContact> page(const std::vector<SelectedContact>& selection,
                                  std::uint64_t offset, std::uint64_t limit);

}  // namespace orvella::workspace_activity::contact_selection
