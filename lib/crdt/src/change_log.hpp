// The history of a document: applied changes in causal order, heads, each actor's changes, and
// the changes kept until their dependencies arrive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "lib/crdt/src/block_vector.hpp"
#include "lib/crdt/src/causal_clocks.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/src/object_store.hpp"
#include "lib/crdt/src/position_index.hpp"

namespace orvella::crdt::detail {

class InlineIndexes;

class ChangeLog {
  public:
    // The hash of a change hash in the log's index. A change is looked up, checked and recorded
    // with the one computed for it (the overloads taking it).
    static std::size_t index_hash(const ChangeHash& hash) noexcept { return HashHasher{}(hash); }
    bool holds(const ChangeHash& hash) const { return holds(hash, index_hash(hash)); }
    bool holds(const ChangeHash& hash, std::size_t index_hash) const;  // applied or queued
    // Asks for the memory a look-up or addition of the hash reads first.
    void prefetch(std::size_t index_hash) const noexcept { index_.prefetch(index_hash); }
    std::optional<std::uint32_t> applied_index(const ChangeHash& hash) const;
    std::size_t applied_count() const noexcept { return end_lows_.size(); }
    const ChangeHash& hash_at(std::uint32_t index) const {
        return index < lent_count_ ? lent_blocks_[index / lent_block][index % lent_block]
                                   : own_hashes_[index - lent_count_];
    }
    // One past the counter of the applied change's last operation.
    std::uint64_t end_counter_at(std::uint32_t index) const {
        const std::uint32_t high = end_highs_.empty() ? 0 : end_highs_[index];
        return std::uint64_t{high} << 32 | end_lows_[index];
    }
    // The applied indexes of an applied change's dependencies, in the change's order: one held in
    // place (a change of the first actor's chain names the one before it with no index stored),
    // or several the log lists.
    class Dependencies {
      public:
        Dependencies() = default;
        explicit Dependencies(std::uint32_t one) noexcept : one_(one), single_(true) {}
        explicit Dependencies(std::span<const std::uint32_t> listed) noexcept : listed_(listed) {}
        const std::uint32_t* begin() const noexcept { return single_ ? &one_ : listed_.data(); }
        const std::uint32_t* end() const noexcept { return begin() + size(); }
        std::size_t size() const noexcept { return single_ ? 1 : listed_.size(); }

      private:
        std::span<const std::uint32_t> listed_;
        std::uint32_t one_ = 0;
        bool single_ = false;
    };
    Dependencies dependencies_at(std::uint32_t index) const;
    // The applied change: as recorded, or read again from its chunk when the log let go of it.
    SharedChange change_at(std::uint32_t index) const;
    // Ascending.
    std::vector<ChangeHash> heads() const { return {heads_.begin(), heads_.end()}; }
    std::uint64_t max_counter() const noexcept { return max_counter_; }

    // One past the highest document actor with an applied change.
    std::uint32_t actor_count() const noexcept {
        return static_cast<std::uint32_t>(actor_ranges_.size());
    }
    std::uint64_t last_sequence(std::uint32_t actor) const;
    // One past the last counter of the actor's latest change (0 when it has none).
    std::uint64_t last_end_counter(std::uint32_t actor) const;
    // The applied change with the actor's sequence number.
    std::optional<std::uint32_t> applied_by(std::uint32_t actor, std::uint64_t sequence) const;

    // The applied indexes of the given applied changes, in their order, into `indexes`: a change's
    // dependencies, looked up once for its checks, its causal past and its record.
    void find_applied(std::span<const ChangeHash> hashes, InlineIndexes& indexes) const;
    // The same for the change's dependencies; false when one is not applied.
    bool find_dependencies(const Change& change, InlineIndexes& indexes) const;
    // What the given applied changes (by applied index) and their ancestors hold: a change's
    // causal past.
    CausalClocks::Clock past_of(std::span<const std::uint32_t> dependencies);
    // How many of the actor's changes a past holds.
    std::uint64_t covered(CausalClocks::Clock past, std::uint32_t actor) const {
        return clocks_.covered(past, actor);
    }
    // Whether a change of the past made the operation.
    bool covers(CausalClocks::Clock past, const OpId& id) const;

    // Records a change whose dependencies are all applied, made by the document actor `author`;
    // `dependencies` are their applied indexes (`find_applied`) and `past` their `past_of`. The
    // hash of a change read from `lent_hashes` (see `hold_hashes_of`), in the order of the list,
    // stays where the list holds it.
    void record(SharedChange change, std::uint32_t author, CausalClocks::Clock past,
                std::span<const std::uint32_t> dependencies) {
        const std::size_t hashed = index_hash(change->hash);
        record(std::move(change), author, past, dependencies, hashed);
    }
    // The same, for a change whose `index_hash` is known.
    void record(SharedChange change, std::uint32_t author, CausalClocks::Clock past,
                std::span<const std::uint32_t> dependencies, std::size_t index_hash);
    // Holds the list a load hands its reader (see `KeptRecords::hashes`): a load's hashes, read
    // on another thread, are then held once, not twice at the load's peak. Until `end_lending`,
    // which the load calls once read: a change may outlive its list, and another list made later
    // where it was would take its address.
    void hold_hashes_of(std::shared_ptr<const BlockVector<ChangeHash>> lent_hashes) {
        lent_hashes_ = std::move(lent_hashes);
        lending_ = true;
    }
    void end_lending() noexcept { lending_ = false; }
    // Frees the operations of the change recorded last when the log alone holds it, so no other
    // document or thread can see it change: applied already, they are decoded again from the
    // change's bytes in the rare case they are needed.
    void drop_operations_of_last();
    // Lets go of the change recorded last, a row of a chunk of the save being loaded that kept
    // none of its bytes: the log keeps its hash, dependencies and end counter, and reads the rest
    // again from the chunk `adopt_chunks` names. A loaded change took four times that room.
    void let_go_of_last();
    // Names the chunk of each change the log let go of, `records` holding the applied changes in
    // order: only the rows of chunks view their bytes.
    void adopt_chunks(std::span<const SavedRecord> records);

    // Dependencies of a change that are not applied yet.
    std::vector<ChangeHash> missing_dependencies(const Change& change) const;
    void enqueue(SharedChange change, const std::vector<ChangeHash>& missing);
    // Queued changes whose last missing dependency is `applied`.
    std::vector<SharedChange> release(const ChangeHash& applied);
    std::vector<SharedChange> queued() const;
    std::size_t queued_count() const noexcept { return queued_.size(); }

    // Marks (by applied index) the given heads and everything they depend on; the heads must
    // be applied.
    std::vector<bool> ancestry(std::span<const ChangeHash> heads) const;
    // Applied indexes, ascending, of the changes the given heads do not cover; the heads must be
    // applied. Costs what is new since the heads, not the history before them.
    std::vector<std::uint32_t> since(std::span<const ChangeHash> heads) const;
    // Marks (by applied index) the change and every applied change that depends on it.
    std::vector<bool> descendants(std::uint32_t index) const;

  private:
    // One a change: its start counter in halves, so that three words fit without padding (a
    // 64-bit start padded it to 16 bytes).
    struct Range {
        std::uint32_t start_low = 0;
        std::uint32_t start_high = 0;
        std::uint32_t change = 0;  // applied index, which keeps the end
        static Range of(std::uint64_t start, std::uint32_t change) noexcept {
            return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(start >> 32),
                    change};
        }
        std::uint64_t start() const noexcept { return std::uint64_t{start_high} << 32 | start_low; }
    };
    static_assert(sizeof(Range) == 12);
    struct Queued {
        SharedChange change;
        std::size_t missing = 0;
    };
    static constexpr std::uint32_t no_dependencies = UINT32_MAX;
    static constexpr std::uint32_t listed_apart = 0x8000'0000U;
    static constexpr std::size_t lent_block = BlockVector<ChangeHash>::block_size;
    // The changes of one chunk of a loaded save, from an applied index on.
    struct Chunk {
        std::uint32_t first = 0;
        std::shared_ptr<const SavedRecord> record;
    };
    using HashHasher = DigestHasher<ChangeHash>;

    // The change at the applied index, when the log holds it.
    const SharedChange* held(std::uint32_t index) const;
    // Keeps the hash of the change recorded at `index`.
    void hold_hash(const Change& change, std::uint32_t index);
    void keep_end_counter(std::uint64_t end_counter);

    // The actor's changes so far, and the range of the one at `position` among them (its
    // sequence number less one).
    std::size_t range_count(std::uint32_t actor) const noexcept {
        return chained_of(actor) + actor_ranges_[actor].size();
    }
    Range range_at(std::uint32_t actor, std::size_t position) const noexcept {
        const std::uint32_t chained = chained_of(actor);
        if (position >= chained) {
            return actor_ranges_[actor][position - chained];
        }
        const auto change = static_cast<std::uint32_t>(position);
        return Range::of(change == 0 ? chain_start_ : end_counter_at(change - 1), change);
    }
    std::uint32_t chained_of(std::uint32_t actor) const noexcept {
        return actor == chain_author_ ? chained_ : 0;
    }

    // The applied index of a hash, in place of a list of hashes.
    std::optional<std::uint32_t> find(const ChangeHash& hash) const {
        return find(hash, index_hash(hash));
    }
    std::optional<std::uint32_t> find(const ChangeHash& hash, std::size_t index_hash) const {
        return index_.find(hash, index_hash, [this](std::uint32_t index) -> const ChangeHash& {
            return hash_at(index);
        });
    }

    // One past the counter of each applied change's last operation: its low half, and its high
    // half once an end passes 32 bits, which only a history crafted to does (a document's
    // counters number the operations its devices made). 8 bytes a change were a sixth of what the
    // log kept of a load's changes.
    BlockVector<std::uint32_t> end_lows_;
    BlockVector<std::uint32_t> end_highs_;  // empty while every end fits in 32 bits
    // The dependencies of each applied change past the first actor's chain (`chained_`), from
    // the first after it. Nearly every change has one: its applied index is kept here. Several
    // are listed apart: with `listed_apart`, the position in `more_dependencies_` of their count,
    // their applied indexes following it. No applied index reaches that bit: 2^31 changes would
    // take a hundred gigabytes here alone.
    BlockVector<std::uint32_t> dependencies_;
    // The hashes of the applied changes: the first `lent_count_` in the blocks of
    // `lent_hashes_`, found by the addresses their changes gave (that list grows on the reading
    // thread while the log is built), the rest here.
    std::shared_ptr<const BlockVector<ChangeHash>> lent_hashes_;
    std::vector<const ChangeHash*> lent_blocks_;
    std::uint32_t lent_count_ = 0;
    bool lending_ = false;
    BlockVector<ChangeHash> own_hashes_;
    LargeVector<std::uint32_t> more_dependencies_;
    // The changes the log holds, and their applied indexes, ascending: a load lets go of nearly
    // every change it reads, and a place for each beside its end counter took 4 bytes a change.
    LargeVector<SharedChange> held_;
    BlockVector<std::uint32_t> held_at_;
    std::vector<Chunk> chunks_;  // ascending by `first`
    // By applied index, each hash read from where the log keeps it: 4 bytes a slot.
    PositionIndex<ChangeHash, HashHasher, LargeVector, 6, SlotLayout::positions_in_order> index_;
    std::set<ChangeHash> heads_;  // many concurrent changes must not make each one costlier
    // By document actor, in sequence order, but for the first `chained_` applied changes: one
    // actor's first changes, each after the one before it alone and starting where it ended,
    // whose ranges and dependencies their applied indexes and ends say (16 bytes a change of a
    // lone device's history).
    std::vector<BlockVector<Range>> actor_ranges_;
    std::uint32_t chained_ = 0;
    std::uint32_t chain_author_ = 0;
    std::uint64_t chain_start_ = 0;  // of the first applied change
    CausalClocks clocks_;
    std::uint64_t max_counter_ = 0;
    std::unordered_map<ChangeHash, Queued, HashHasher> queued_;
    std::unordered_map<ChangeHash, std::vector<ChangeHash>, HashHasher> waiting_;
};

}  // namespace orvella::crdt::detail
