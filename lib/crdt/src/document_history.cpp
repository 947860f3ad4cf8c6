// The history of a document: heads, saves, loads, forks and merges.
#include <algorithm>
#include <array>
#include <new>
#include <numeric>
#include <optional>
#include <tuple>
#include <utility>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/change_applier.hpp"
#include "lib/crdt/src/document_state.hpp"
#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/src/save_format.hpp"

namespace orvella::crdt {

namespace {

// Changes of one batch that claim the same actor's sequence number are tried smallest hash first:
// the one every replica keeps then usually comes first, and the others are refused without the
// rebuild that displacing an applied change takes. The rest of the batch keeps its order.
std::vector<detail::SharedChange> smaller_hash_first(std::vector<detail::SharedChange> batch) {
    // A change received alone, as a device sends each edit, has no rival in its batch.
    if (batch.size() < 2) {
        return batch;
    }
    // Positions ordered by claim, then by position: each run of one claim is a group.
    std::vector<std::size_t> order(batch.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const detail::Change& left = *batch[a];
        const detail::Change& right = *batch[b];
        return std::tie(left.actors.front(), left.sequence, a) <
               std::tie(right.actors.front(), right.sequence, b);
    });
    std::vector<detail::SharedChange> claimants;
    for (auto first = order.begin(); first != order.end();) {
        const auto same_claim = [&](std::size_t index) {
            return batch[index]->actors.front() == batch[*first]->actors.front() &&
                   batch[index]->sequence == batch[*first]->sequence;
        };
        const auto last = std::find_if_not(first + 1, order.end(), same_claim);
        if (last - first > 1) {
            claimants.clear();
            for (auto position = first; position != last; ++position) {
                claimants.push_back(std::move(batch[*position]));
            }
            std::sort(claimants.begin(), claimants.end(),
                      [](const auto& a, const auto& b) { return a->hash < b->hash; });
            for (auto position = first; position != last; ++position) {
                batch[*position] = std::move(claimants[static_cast<std::size_t>(position - first)]);
            }
        }
        first = last;
    }
    return batch;
}

// The first kibibyte at most: past it, reading streams and the processor reads ahead itself.
void prefetch_lines(const void* start, std::size_t size) {
    constexpr std::size_t line = 64;
    constexpr std::size_t most = 1024;
    const auto* const first = static_cast<const char*>(start);
    for (std::size_t offset = 0; offset < std::min(size, most); offset += line) {
        __builtin_prefetch(first + offset);
    }
}

// Asks for the memory the changes after `at` will be read from, a step further for each
// pointer on the way to it: a merge reads the changes of another document, long out of the cache,
// and would otherwise wait on each pointer in turn.
void prefetch_ahead(std::span<const detail::SharedChange> batch, std::size_t at) {
    if (at + 3 < batch.size()) {
        prefetch_lines(batch[at + 3].get(), sizeof(detail::Change));
    }
    if (at + 2 < batch.size()) {
        const detail::Change& change = *batch[at + 2];
        __builtin_prefetch(&change.bytes());
        __builtin_prefetch(&change.strings());
    }
    if (at + 1 < batch.size()) {
        const detail::Change& change = *batch[at + 1];
        prefetch_lines(change.bytes().data(), change.bytes().size());
        prefetch_lines(change.strings().data(), change.strings().size() * sizeof(std::string_view));
    }
}

// Takes the batch, so that a change the document alone holds once applied can drop what it no
// longer needs. Changes another document applied claim each sequence number once, so they need no
// ordering among rivals.
Result<void, Error> receive_all(DocumentState& state, std::vector<detail::SharedChange> batch,
                                detail::Origin origin = detail::Origin::received) {
    if (origin == detail::Origin::received) {
        batch = smaller_hash_first(std::move(batch));
    }
    Result<void, Error> outcome;
    // Each change is hashed and, when small, decoded a change ahead: the memory its look-up in
    // the log and of the object it writes read first, slots of indexes far larger than the cache,
    // is asked for while the change before it is applied. A large change is decoded as it is
    // applied, so that no two are held decoded at once: those look-ups are a small part of it.
    constexpr std::uint64_t most_decoded_ahead = 256;      // operations
    std::array<std::optional<detail::Change>, 2> decoded;  // the change's and the next one's
    // The change is taken later: the next is worked out before it is received.
    const auto ahead = [&](std::size_t at) {
        detail::Incoming incoming;
        incoming.index_hash = detail::ChangeLog::index_hash(batch[at]->hash);
        state.log.prefetch(incoming.index_hash);
        if (batch[at]->op_count <= most_decoded_ahead) {
            incoming.whole = &detail::with_operations(*batch[at], decoded[at % 2]);
            incoming.first_object_hash = state.store.prefetch_first_object(*incoming.whole);
        }
        return incoming;
    };
    detail::Incoming next = batch.empty() ? detail::Incoming{} : ahead(0);
    for (std::size_t at = 0; at < batch.size(); ++at) {
        detail::Incoming incoming = std::move(next);
        if (at + 1 < batch.size()) {
            next = ahead(at + 1);
        }
        prefetch_ahead(batch, at + 1);
        incoming.change = std::move(batch[at]);
        auto received = detail::receive_change(state.store, state.log, std::move(incoming),
                                               detail::RivalClaim::keep_smaller_hash, origin);
        detail::release_decoded(decoded[at % 2]);
        if (!received && outcome) {
            outcome = std::move(received);
        }
    }
    return outcome;
}

// Reading allocates for what the bytes claim. A save too large for memory is refused like any
// other bad input: the caller may be a worker that must keep serving.
Result<std::vector<detail::SharedChange>, Error> read_changes(std::span<const std::uint8_t> bytes,
                                                              const detail::HeldChange& held) {
    try {
        return detail::read_save(bytes, held);
    } catch (const std::bad_alloc&) {
        return Unexpected{Error{Error::Code::oversized_data}};
    }
}

// The row each change takes in a save that writes them in order from `first_row`.
detail::FlatIndex<ChangeHash, detail::IdBytesHasher<ChangeHash>> rows_of(
    std::span<const detail::SharedChange> changes, std::size_t first_row) {
    detail::FlatIndex<ChangeHash, detail::IdBytesHasher<ChangeHash>> rows;
    for (std::size_t index = 0; index < changes.size(); ++index) {
        rows.insert(changes[index]->hash, static_cast<std::uint32_t>(first_row + index));
    }
    return rows;
}

// How many of the actor's first changes in `from` `into` applied too. A change's hash covers its
// dependencies, and each change of an actor descends from the actor's previous one, so two logs
// holding the same change for a sequence number hold the same ones before it: the count is found
// by halving, and is nearly always the shorter side's whole count.
std::uint64_t shared_sequences(const DocumentState& into, const DocumentState& from,
                               std::uint32_t actor) {
    const auto here = into.store.find_actor(from.store.actor(actor));
    if (!here) {
        return 0;
    }
    const auto same_at = [&](std::uint64_t sequence) {
        return into.log.hash_at(*into.log.applied_by(*here, sequence)) ==
               from.log.hash_at(*from.log.applied_by(actor, sequence));
    };
    std::uint64_t high = std::min(into.log.last_sequence(*here), from.log.last_sequence(actor));
    if (high == 0 || same_at(high)) {
        return high;
    }
    // Same up to `low`, parted after `high`.
    std::uint64_t low = 0;
    --high;
    while (low < high) {
        const std::uint64_t middle = high - (high - low) / 2;
        if (same_at(middle)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

// The applied changes of `from` that `into` has not applied, in `from`'s order: each actor's
// changes past those both sides share. Merging a fork back costs what the fork added and a look
// at each actor, not a look-up of each change.
std::vector<detail::SharedChange> missing_here(const DocumentState& into,
                                               const DocumentState& from) {
    std::vector<std::uint32_t> missing;
    for (std::uint32_t actor = 0; actor < from.log.actor_count(); ++actor) {
        const std::uint64_t last = from.log.last_sequence(actor);
        for (std::uint64_t sequence = shared_sequences(into, from, actor) + 1; sequence <= last;
             ++sequence) {
            missing.push_back(*from.log.applied_by(actor, sequence));
        }
    }
    std::sort(missing.begin(), missing.end());
    std::vector<detail::SharedChange> changes;
    changes.reserve(missing.size());
    for (const std::uint32_t index : missing) {
        changes.push_back(from.log.change_at(index));
    }
    return changes;
}

bool all_applied(const DocumentState& state, std::span<const ChangeHash> heads) {
    return std::all_of(heads.begin(), heads.end(), [&](const ChangeHash& head) {
        return state.log.applied_index(head).has_value();
    });
}

// A document holding the changes of a save. With `RowBytes::viewed`, the log lets go of the
// changes of the save's chunks once applied, and reads them again from the chunk, which the
// document keeps for its later saves, when needed: that takes every change applied as it is read,
// in the save's order, and the save's records kept. Nothing when the save does not give that (a
// copy of a change, a rival claim, a change waiting on a later one): it is then loaded with
// `RowBytes::copied`, every change keeping its bytes.
std::optional<Result<std::unique_ptr<DocumentState>, Error>> load_state(
    std::span<const std::uint8_t> bytes, std::shared_ptr<const std::vector<std::uint8_t>> kept_save,
    detail::RowBytes row_bytes) {
    const bool viewed = row_bytes == detail::RowBytes::viewed;
    auto state = std::make_unique<DocumentState>();
    // Whether each change read was applied at once, alone, and let go of what it read: the log
    // then holds the save's changes in the save's order.
    bool in_order = true;
    const auto received = [&](const detail::Change* read, std::uint32_t before,
                              Result<void, Error> outcome) -> Result<void, Error> {
        in_order = in_order && state->log.applied_count() == before + 1 &&
                   state->log.hash_at(before) == read->hash && !read->has_operations();
        if (viewed && !in_order) {
            // Changes read so far may view bytes that are gone once they are released.
            return Unexpected{Error{Error::Code::corrupt_data}};
        }
        // A row of a chunk that viewed its bytes: read again from the chunk when needed.
        if (viewed && read->bytes().empty()) {
            state->log.let_go_of_last();
        }
        return outcome;
    };
    // A change that fails fails the load, so what it applied before is discarded with it.
    detail::ReceivedAhead ahead(state->store, state->log, detail::RivalClaim::refuse,
                                detail::OnFailure::discarded, received);
    const detail::ChangeSink apply = [&](detail::SharedChange change) {
        return ahead.take(std::move(change));
    };
    const detail::ChangeRelease release = [&] { return ahead.release(); };
    // A save read back keeps its records, so the next save copies them instead of compacting the
    // whole history again.
    detail::KeptRecords kept{
        std::move(kept_save), {}, std::make_shared<detail::BlockVector<ChangeHash>>()};
    state->log.hold_hashes_of(kept.hashes);
    const auto arena = detail::LoadArena::for_save(bytes.size());
    state->store.store_in(arena);
    // Nothing is held, so the save may be read ahead on a second thread.
    const auto read = detail::read_save_each(
        bytes, [](const ChangeHash&) { return false; }, apply, &kept, arena,
        detail::ReadAhead::when_large, row_bytes, detail::Operations::kept_when_few, &release);
    state->log.end_lending();
    std::size_t kept_changes = 0;
    for (const detail::SavedRecord& record : kept.records) {
        kept_changes += record.change_count;
    }
    const bool covered = kept_changes == state->log.applied_count();
    if (viewed && (!in_order || (read && !covered))) {
        return std::nullopt;
    }
    if (!read) {
        return Unexpected{read.error()};
    }
    state->store.store_in(nullptr);
    if (viewed) {
        detail::link_extending_chunks(kept.records);
        state->log.adopt_chunks(kept.records);
    }
    if (in_order) {
        state->saved.adopt(std::move(kept.records), state->log);
    }
    return state;
}

}  // namespace

Result<Document, Error> Document::load(std::span<const std::uint8_t> bytes) {
    return load(bytes, nullptr);
}

Result<Document, Error> Document::load(std::vector<std::uint8_t>&& bytes) {
    auto kept_save = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const std::span<const std::uint8_t> view(*kept_save);
    return load(view, std::move(kept_save));
}

Result<Document, Error> Document::load(std::span<const std::uint8_t> bytes,
                                       std::shared_ptr<const std::vector<std::uint8_t>> kept_save) {
    try {
        // Each change is applied as it is read, so its operations are decoded once and freed
        // before the next one's. Nothing outlives a failed load, so stopping halfway is safe.
        const detail::LoadInProgress loading(
            bytes.size() >= detail::read_ahead_min_save
                ? detail::LoadInProgress::FreedHeap::given_back_when_fresh
                : detail::LoadInProgress::FreedHeap::kept);
        const auto document = [](std::unique_ptr<DocumentState> state) {
            return Document(std::move(state));
        };
        if (auto loaded = load_state(bytes, kept_save, detail::RowBytes::viewed)) {
            return std::move(*loaded).transform(document);
        }
        return (*load_state(bytes, std::move(kept_save), detail::RowBytes::copied))
            .transform(document);
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading or applying is a refusal like any other.
        return Unexpected{Error{Error::Code::oversized_data}};
    }
}

std::vector<ChangeHash> Document::heads() {
    commit();
    return state_->log.heads();
}

std::optional<ChangeInfo> Document::change(const ChangeHash& hash) const {
    const auto index = state_->log.applied_index(hash);
    if (!index) {
        return std::nullopt;
    }
    const detail::SharedChange change = state_->log.change_at(*index);
    const detail::Change& found = *change;
    return ChangeInfo{found.hash,
                      found.actors.front(),
                      found.sequence,
                      found.start_counter,
                      {found.dependencies.begin(), found.dependencies.end()},
                      found.op_count};
}

std::size_t Document::queued_change_count() const noexcept {
    return state_->log.queued_count();
}

namespace {

// The records of a save of every change, applied and queued.
std::vector<detail::SavedRecord> every_record(DocumentState& state) {
    std::vector<detail::SavedRecord> records;
    const auto applied = state.saved.records(state.log);
    records.assign(applied.begin(), applied.end());
    const auto queued = state.log.queued();
    if (!queued.empty()) {
        const auto rows = rows_of(queued, state.log.applied_count());
        const detail::RowOf row_of = [&](const ChangeHash& hash) -> std::optional<std::uint64_t> {
            if (const auto applied_row = state.log.applied_index(hash)) {
                return applied_row;
            }
            return rows.find(hash);
        };
        auto queued_records = detail::encode_records(queued, state.log.applied_count(), row_of);
        records.insert(records.end(), queued_records.begin(), queued_records.end());
    }
    return records;
}

}  // namespace

std::vector<std::uint8_t> Document::save() {
    commit();
    return detail::write_save(every_record(*state_));
}

Result<std::vector<std::uint8_t>, Error> Document::loadable_save() {
    commit();
    return detail::write_loadable_save(every_record(*state_));
}

Result<std::vector<std::uint8_t>, Error> Document::save_since(std::span<const ChangeHash> heads) {
    commit();
    if (!all_applied(*state_, heads)) {
        return Unexpected{Error{Error::Code::unknown_heads}};
    }
    std::vector<detail::SharedChange> changes;
    for (const std::uint32_t index : state_->log.since(heads)) {
        changes.push_back(state_->log.change_at(index));
    }
    const auto rows = rows_of(changes, 0);
    const detail::RowOf row_of = [&](const ChangeHash& hash) -> std::optional<std::uint64_t> {
        return rows.find(hash);
    };
    return detail::write_loadable_save(detail::encode_records(changes, 0, row_of));
}

Result<void, Error> Document::load_incremental(std::span<const std::uint8_t> bytes) {
    commit();
    return read_changes(bytes, [&](const ChangeHash& hash) { return state_->log.holds(hash); })
        .and_then([&](std::vector<detail::SharedChange> changes) {
            return receive_all(*state_, std::move(changes));
        });
}

Document Document::fork() {
    commit();
    return Document(state_->fork());
}

Result<Document, Error> Document::fork_at(std::span<const ChangeHash> heads) {
    commit();
    if (!all_applied(*state_, heads)) {
        return Unexpected{Error{Error::Code::unknown_heads}};
    }
    if (same_heads(heads, state_->log.heads())) {
        return fork();
    }
    const std::vector<bool> kept = state_->log.ancestry(heads);
    std::vector<detail::SharedChange> changes;
    for (std::uint32_t index = 0; index < state_->log.applied_count(); ++index) {
        if (kept[index]) {
            changes.push_back(state_->log.change_at(index));
        }
    }
    auto state = std::make_unique<DocumentState>();
    if (auto received = receive_all(*state, std::move(changes), detail::Origin::applied_elsewhere);
        !received) {
        return Unexpected{received.error()};
    }
    return Document(std::move(state));
}

Result<void, Error> Document::merge(Document& other) {
    commit();
    if (&other == this) {
        return {};
    }
    other.commit();
    auto outcome = receive_all(*state_, missing_here(*state_, *other.state_),
                               detail::Origin::applied_elsewhere);
    auto queued = receive_all(*state_, other.state_->log.queued());
    return outcome ? queued : outcome;
}

Result<void, Error> Document::merge_queued(const Document& other) {
    commit();
    if (&other == this) {
        return {};
    }
    return receive_all(*state_, other.state_->log.queued());
}

}  // namespace orvella::crdt
