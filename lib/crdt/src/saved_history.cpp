#include "lib/crdt/src/saved_history.hpp"

#include <iterator>

namespace orvella::crdt::detail {

std::span<const SavedRecord> SavedHistory::records(const ChangeLog& log) {
    const auto& applied = log.applied();
    // Displacing a change rebuilds the applied list; records of a prefix it kept stay valid.
    if (covered_ > applied.size() || (covered_ > 0 && applied[covered_ - 1]->hash != last_)) {
        records_.clear();
        covered_ = 0;
    }
    if (covered_ == applied.size()) {
        return records_;
    }
    // A small trailing record is encoded again with the new changes, so chunks stay large.
    while (!records_.empty() && records_.back().canonical_size < chunk_size) {
        covered_ -= records_.back().change_count;
        records_.pop_back();
    }
    const RowOf row_of = [&](const ChangeHash& hash) -> std::optional<std::uint64_t> {
        return log.applied_index(hash);
    };
    auto fresh = encode_records(std::span(applied).subspan(covered_), covered_, row_of);
    records_.insert(records_.end(), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    covered_ = applied.size();
    last_ = applied.back()->hash;
    return records_;
}

void SavedHistory::adopt(std::vector<SavedRecord> records, const ChangeLog& log) {
    const auto& applied = log.applied();
    std::size_t held = 0;
    for (const SavedRecord& record : records) {
        held += record.change_count;
    }
    if (applied.empty() || held != applied.size()) {
        return;
    }
    records_ = std::move(records);
    covered_ = applied.size();
    last_ = applied.back()->hash;
}

}  // namespace orvella::crdt::detail
