#include "lib/crdt/src/saved_history.hpp"

#include <algorithm>
#include <iterator>

namespace orvella::crdt::detail {

std::span<const SavedRecord> SavedHistory::records(const ChangeLog& log) {
    const auto applied = static_cast<std::uint32_t>(log.applied_count());
    // Displacing a change rebuilds the applied list; records of a prefix it kept stay valid.
    if (covered_ > applied ||
        (covered_ > 0 && log.hash_at(static_cast<std::uint32_t>(covered_ - 1)) != last_)) {
        records_.clear();
        covered_ = 0;
    }
    // A save that compacts nothing but the trailing chunk deflates one chunk thoroughly: a
    // device's save of a few edits pays no more, and a save compacting a whole history no more
    // than a quick deflate of each chunk.
    if (covered_ == applied || !encode_since(log, applied)) {
        settle_one();
    }
    return records_;
}

bool SavedHistory::encode_since(const ChangeLog& log, std::uint32_t applied) {
    // A small trailing record is encoded again with the new changes, so chunks stay large.
    while (!records_.empty() && records_.back().canonical_size < chunk_size) {
        covered_ -= records_.back().change_count;
        records_.pop_back();
    }
    const RowOf row_of = [&](const ChangeHash& hash) -> std::optional<std::uint64_t> {
        return log.applied_index(hash);
    };
    std::vector<SharedChange> changes;
    changes.reserve(applied - covered_);
    for (auto index = static_cast<std::uint32_t>(covered_); index < applied; ++index) {
        changes.push_back(log.change_at(index));
    }
    auto fresh = encode_records(changes, covered_, row_of);
    const bool compacted =
        fresh.size() > 1 || (!fresh.empty() && fresh.back().canonical_size >= chunk_size);
    records_.insert(records_.end(), std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    covered_ = applied;
    last_ = log.hash_at(applied - 1);
    return compacted;
}

void SavedHistory::settle_one() {
    const std::size_t settled = !records_.empty() && records_.back().canonical_size < chunk_size
                                    ? records_.size() - 1
                                    : records_.size();
    const auto quick =
        std::ranges::find_if(records_.begin(), records_.begin() + settled,
                             [](const SavedRecord& record) { return is_quick_chunk(record); });
    if (quick == records_.begin() + settled) {
        return;
    }
    if (auto thorough = settled_chunk(*quick)) {
        *quick = std::move(*thorough);
    }
}

void SavedHistory::adopt(std::vector<SavedRecord> records, const ChangeLog& log) {
    std::size_t held = 0;
    for (const SavedRecord& record : records) {
        held += record.change_count;
    }
    if (log.applied_count() == 0 || held != log.applied_count()) {
        return;
    }
    records_ = std::move(records);
    covered_ = log.applied_count();
    last_ = log.hash_at(static_cast<std::uint32_t>(covered_ - 1));
    // A large change's bytes are in its record deflated, which these records keep.
    std::uint32_t first = 0;
    for (const SavedRecord& record : records_) {
        if (is_deflated_change(record)) {
            const SharedChange change = log.change_at(first);
            if (!change->bytes().empty()) {
                // Made by the load and held by its log alone, so it may be changed.
                let_go_of_bytes(const_cast<Change&>(*change),
                                std::make_shared<const SavedRecord>(record));
            }
        }
        first += static_cast<std::uint32_t>(record.change_count);
    }
}

}  // namespace orvella::crdt::detail
