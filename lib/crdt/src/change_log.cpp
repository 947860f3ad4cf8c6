#include "lib/crdt/src/change_log.hpp"

#include <algorithm>
#include <numeric>
#include <queue>
#include <ranges>
#include <unordered_map>
#include <utility>

#include "lib/crdt/src/inline_indexes.hpp"
#include "lib/crdt/src/save_format.hpp"

namespace orvella::crdt::detail {

bool ChangeLog::holds(const ChangeHash& hash, std::size_t index_hash) const {
    return find(hash, index_hash).has_value() || queued_.contains(hash);
}

std::optional<std::uint32_t> ChangeLog::applied_index(const ChangeHash& hash) const {
    return find(hash);
}

std::uint64_t ChangeLog::last_sequence(std::uint32_t actor) const {
    return actor < actor_ranges_.size() ? range_count(actor) : 0;
}

std::uint64_t ChangeLog::last_end_counter(std::uint32_t actor) const {
    if (actor >= actor_ranges_.size() || range_count(actor) == 0) {
        return 0;
    }
    return end_counter_at(range_at(actor, range_count(actor) - 1).change);
}

std::optional<std::uint32_t> ChangeLog::applied_by(std::uint32_t actor,
                                                   std::uint64_t sequence) const {
    if (actor >= actor_ranges_.size() || sequence == 0 || sequence > range_count(actor)) {
        return std::nullopt;
    }
    return range_at(actor, static_cast<std::size_t>(sequence - 1)).change;
}

void ChangeLog::find_applied(std::span<const ChangeHash> hashes, InlineIndexes& indexes) const {
    indexes.reserve(hashes.size());
    for (const ChangeHash& hash : hashes) {
        indexes.push_back(*find(hash));
    }
}

bool ChangeLog::find_dependencies(const Change& change, InlineIndexes& indexes) const {
    indexes.reserve(change.dependencies.size());
    for (const ChangeHash& dependency : change.dependencies) {
        const auto index = find(dependency);
        if (!index) {
            return false;
        }
        indexes.push_back(*index);
    }
    return true;
}

CausalClocks::Clock ChangeLog::past_of(std::span<const std::uint32_t> dependencies) {
    CausalClocks::Clock past = CausalClocks::empty;
    for (const std::uint32_t dependency : dependencies) {
        past = clocks_.joined(past, clocks_.of_change(dependency));
    }
    return past;
}

bool ChangeLog::covers(CausalClocks::Clock past, const OpId& id) const {
    if (id.actor >= actor_ranges_.size()) {
        return false;
    }
    // The chain's ranges follow one another without a gap, so a counter within them is one of its
    // changes' operations, and a past covering the whole chain covers it: a lone device's changes
    // each have such a past, and the search through the chain's ends was a sixteenth of its load.
    if (id.actor == chain_author_ && chained_ > 0 && id.counter >= chain_start_ &&
        id.counter < end_counter_at(chained_ - 1)) {
        const std::uint64_t covered = clocks_.covered(past, id.actor);
        if (covered >= chained_) {
            return true;
        }
    }
    // The actor's ranges are in sequence order: the n-th holds the operations of sequence n.
    // How many of them start at or before the counter.
    std::size_t sequence = 0;
    for (std::size_t count = range_count(id.actor); count > 0;) {
        const std::size_t half = count / 2;
        if (range_at(id.actor, sequence + half).start() <= id.counter) {
            sequence += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    if (sequence == 0 || id.counter >= end_counter_at(range_at(id.actor, sequence - 1).change)) {
        return false;
    }
    return sequence <= clocks_.covered(past, id.actor);
}

ChangeLog::Dependencies ChangeLog::dependencies_at(std::uint32_t index) const {
    if (index < chained_) {
        return index == 0 ? Dependencies() : Dependencies(index - 1);
    }
    const std::uint32_t dependencies = dependencies_[index - chained_];
    if (dependencies == no_dependencies) {
        return {};
    }
    if ((dependencies & listed_apart) == 0) {
        return Dependencies(dependencies);
    }
    const std::uint32_t count_at = dependencies & ~listed_apart;
    return Dependencies(
        std::span(more_dependencies_).subspan(count_at + 1, more_dependencies_[count_at]));
}

SharedChange ChangeLog::change_at(std::uint32_t index) const {
    if (const SharedChange* const kept = held(index)) {
        return *kept;
    }
    const auto chunk = std::prev(std::upper_bound(
        chunks_.begin(), chunks_.end(), index,
        [](std::uint32_t at, const Chunk& candidate) { return at < candidate.first; }));
    // Nearly always one, kept in place: reading a chunk's changes again allocates none for them.
    InlineIds<ChangeHash> dependencies;
    for (const std::uint32_t dependency : dependencies_at(index)) {
        dependencies.push_back(hash_at(dependency));
    }
    return read_saved_change(chunk->record, index - chunk->first, std::move(dependencies),
                             hash_at(index));
}

void ChangeLog::record(SharedChange change, std::uint32_t author, CausalClocks::Clock past,
                       std::span<const std::uint32_t> dependencies, std::size_t index_hash) {
    const auto index = static_cast<std::uint32_t>(applied_count());
    index_.insert(change->hash, index, index_hash,
                  [this](std::uint32_t earlier) -> const ChangeHash& { return hash_at(earlier); });
    const std::size_t count = change->dependencies.size();
    // Every change so far was the author's, each after the one before it alone and starting where
    // it ended.
    const bool chained =
        index == chained_ &&
        (index == 0 || (author == chain_author_ && count == 1 && dependencies[0] + 1 == index &&
                        change->start_counter == end_counter_at(index - 1)));
    std::uint32_t listed = no_dependencies;
    if (count > 1) {
        listed = static_cast<std::uint32_t>(more_dependencies_.size()) | listed_apart;
        more_dependencies_.push_back(static_cast<std::uint32_t>(count));
    }
    // Applied in causal order: no applied change depends on this one yet. A change nearly always
    // follows a head, whose node it takes over.
    std::set<ChangeHash>::node_type former_head;
    for (std::size_t at = 0; at < count; ++at) {
        if (auto head = heads_.extract(change->dependencies[at])) {
            former_head = std::move(head);
        }
        const std::uint32_t earlier = dependencies[at];
        if (count == 1) {
            listed = earlier;
        } else {
            more_dependencies_.push_back(earlier);
        }
    }
    if (former_head) {
        former_head.value() = change->hash;
        heads_.insert(std::move(former_head));
    } else {
        heads_.insert(change->hash);
    }
    if (author >= actor_ranges_.size()) {
        actor_ranges_.resize(author + 1);
    }
    if (chained) {
        if (index == 0) {
            chain_author_ = author;
            chain_start_ = change->start_counter;
        }
        ++chained_;
    } else {
        actor_ranges_[author].push_back(Range::of(change->start_counter, index));
        dependencies_.push_back(listed);
    }
    clocks_.add_change(clocks_.raised(past, author, range_count(author)));
    max_counter_ = std::max(max_counter_, change->end_counter() - 1);
    hold_hash(*change, index);
    keep_end_counter(change->end_counter());
    held_.push_back(std::move(change));
    held_at_.push_back(index);
}

const SharedChange* ChangeLog::held(std::uint32_t index) const {
    // Where the log holds every change, as one a document made, at once.
    if (index < held_at_.size() && held_at_[index] == index) {
        return &held_[index];
    }
    // The first of them at or past the index.
    const std::size_t first =
        *std::ranges::partition_point(std::views::iota(std::size_t{0}, held_at_.size()),
                                      [&](std::size_t at) { return held_at_[at] < index; });
    return first < held_at_.size() && held_at_[first] == index ? &held_[first] : nullptr;
}

void ChangeLog::hold_hash(const Change& change, std::uint32_t index) {
    const ReadHash& read = change.read_hash;
    // Lent while every change before it was: the change at a block's start gives its block.
    if (lending_ && read.list != nullptr && read.list == lent_hashes_.get() &&
        read.position == index && own_hashes_.empty()) {
        if (index % lent_block == 0) {
            lent_blocks_.push_back(read.at);
        }
        ++lent_count_;
    } else {
        own_hashes_.push_back(change.hash);
    }
}

void ChangeLog::keep_end_counter(std::uint64_t end_counter) {
    const auto high = static_cast<std::uint32_t>(end_counter >> 32);
    if (high != 0 || !end_highs_.empty()) {
        // The first end past 32 bits gives every earlier one its high half.
        while (end_highs_.size() < end_lows_.size()) {
            end_highs_.push_back(0);
        }
        end_highs_.push_back(high);
    }
    end_lows_.push_back(static_cast<std::uint32_t>(end_counter));
}

void ChangeLog::drop_operations_of_last() {
    if (!held_at_.empty() && held_at_.back() + 1 == applied_count() &&
        held_.back().use_count() == 1) {
        // Changes are made mutable and shared as const, so this one may be changed.
        drop_operations(const_cast<Change&>(*held_.back()));
    }
}

void ChangeLog::let_go_of_last() {
    held_.pop_back();
    held_at_.pop_back();
}

void ChangeLog::adopt_chunks(std::span<const SavedRecord> records) {
    std::uint32_t first = 0;
    for (const SavedRecord& record : records) {
        if (is_chunk(record)) {
            chunks_.push_back(Chunk{first, std::make_shared<const SavedRecord>(record)});
        }
        first += static_cast<std::uint32_t>(record.change_count);
    }
}

std::vector<ChangeHash> ChangeLog::missing_dependencies(const Change& change) const {
    std::vector<ChangeHash> missing;
    for (const ChangeHash& dependency : change.dependencies) {
        if (!find(dependency)) {
            missing.push_back(dependency);
        }
    }
    return missing;
}

void ChangeLog::enqueue(SharedChange change, const std::vector<ChangeHash>& missing) {
    for (const ChangeHash& dependency : missing) {
        waiting_[dependency].push_back(change->hash);
    }
    const ChangeHash hash = change->hash;
    queued_.emplace(hash, Queued{std::move(change), missing.size()});
}

std::vector<SharedChange> ChangeLog::release(const ChangeHash& applied) {
    std::vector<SharedChange> ready;
    const auto waiting = waiting_.find(applied);
    if (waiting == waiting_.end()) {
        return ready;
    }
    for (const ChangeHash& hash : waiting->second) {
        const auto queued = queued_.find(hash);
        if (queued != queued_.end() && --queued->second.missing == 0) {
            ready.push_back(std::move(queued->second.change));
            queued_.erase(queued);
        }
    }
    waiting_.erase(waiting);
    return ready;
}

std::vector<SharedChange> ChangeLog::queued() const {
    std::vector<SharedChange> changes;
    changes.reserve(queued_.size());
    for (const auto& [hash, queued] : queued_) {
        changes.push_back(queued.change);
    }
    // A stable order keeps saves of equal documents equal.
    std::sort(changes.begin(), changes.end(),
              [](const SharedChange& a, const SharedChange& b) { return a->hash < b->hash; });
    return changes;
}

std::vector<bool> ChangeLog::ancestry(std::span<const ChangeHash> heads) const {
    std::vector<bool> marked(applied_count(), false);
    std::vector<std::uint32_t> pending;
    const auto visit = [&](std::uint32_t index) {
        if (!marked[index]) {
            marked[index] = true;
            pending.push_back(index);
        }
    };
    for (const ChangeHash& head : heads) {
        if (const auto index = find(head)) {
            visit(*index);
        }
    }
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        for (const std::uint32_t dependency : dependencies_at(index)) {
            visit(dependency);
        }
    }
    return marked;
}

std::vector<std::uint32_t> ChangeLog::since(std::span<const ChangeHash> heads) const {
    std::vector<std::uint32_t> fresh;
    if (heads.empty()) {
        fresh.resize(applied_count());
        std::iota(fresh.begin(), fresh.end(), std::uint32_t{0});
        return fresh;
    }
    // Walks back from this log's heads and the given ones at once, latest applied first. Applied
    // changes are in causal order, so a change is taken only after every change that depends on
    // it, and by then it is known whether the given heads reach it. The walk ends once every
    // change left to take is reached from them.
    std::unordered_map<std::uint32_t, bool> reached;  // applied index: covered by `heads`
    std::priority_queue<std::uint32_t> pending;
    std::size_t uncovered = 0;  // pending changes not covered
    const auto reach = [&](std::uint32_t index, bool covered) {
        const auto [slot, added] = reached.try_emplace(index, covered);
        if (added) {
            pending.push(index);
            uncovered += covered ? 0 : 1;
        } else if (covered && !slot->second) {
            slot->second = true;
            --uncovered;
        }
    };
    for (const ChangeHash& head : heads_) {
        reach(*find(head), false);
    }
    for (const ChangeHash& head : heads) {
        reach(*find(head), true);
    }
    while (uncovered > 0) {
        const std::uint32_t index = pending.top();
        pending.pop();
        const bool covered = reached.at(index);
        if (!covered) {
            --uncovered;
            fresh.push_back(index);
        }
        for (const std::uint32_t dependency : dependencies_at(index)) {
            reach(dependency, covered);
        }
    }
    std::reverse(fresh.begin(), fresh.end());
    return fresh;
}

std::vector<bool> ChangeLog::descendants(std::uint32_t index) const {
    std::vector<bool> marked(applied_count(), false);
    marked[index] = true;
    // Applied changes are in causal order: a descendant comes after all it depends on.
    for (std::size_t later = index + 1; later < applied_count(); ++later) {
        const auto dependencies = dependencies_at(static_cast<std::uint32_t>(later));
        marked[later] = std::any_of(dependencies.begin(), dependencies.end(),
                                    [&](std::uint32_t dependency) { return marked[dependency]; });
    }
    return marked;
}

}  // namespace orvella::crdt::detail
