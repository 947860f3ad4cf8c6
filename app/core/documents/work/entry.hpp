// A journal entry: what happened at one occurrence and what comes next. Whether it is
// completed is told by its journal task, not by the entry.
#pragma once

#include <compare>
#include <optional>
#include <unordered_map>

#include "app/core/documents/id.hpp"
#include "app/core/documents/shared_text.hpp"
#include "app/core/documents/shared_value.hpp"
#include "app/core/documents/work/next_action.hpp"
#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/workspace/work/entry_update.hpp"

namespace orvella::documents::work::entry {

struct EntryDocument {
    id::OccurrenceId occurrence_id;
    std::optional<SharedText> observations;
    std::optional<reaction::Sentiment> sentiment;
    std::optional<SharedText> comments;
    SharedValue<NextActionDocument> next_action;

    // Replaces each field whose slot is present, in slot order.
    void apply_update(workspace::work::EntryUpdate update);

    friend bool operator==(const EntryDocument&, const EntryDocument&) = default;
};

using Entries = std::unordered_map<id::EntryId, EntryDocument>;

// The order of the ids' texts, which is the order of their bytes: digits before letters.
inline std::strong_ordering canonical_order(const id::EntryId& left, const id::EntryId& right) {
    return left <=> right;
}

}  // namespace orvella::documents::work::entry
