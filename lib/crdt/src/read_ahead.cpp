#include "lib/crdt/src/read_ahead.hpp"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

#include "lib/crdt/src/mapped_pages.hpp"

namespace orvella::crdt::detail {

namespace {

// Enough to keep the decoding thread busy between hand-overs, small enough to stay in cache. The
// batches in flight are held at the load's peak: four of 64 KiB ahead took a megabyte more, and
// batches of 16 KiB as many hand-overs as to slow a load by a twelfth when both threads share a
// core.
constexpr std::size_t batch_bytes = std::size_t{32} << 10;
// Batches read ahead at most, so what waits to be decoded stays small whichever side is faster.
constexpr std::size_t max_ready = 2;
// Near the save's end (see `ChangeIntake::nearing_end`) what is ahead is held beside nearly the
// whole document, at the load's peak: half-size batches there took 0.15 to 0.25 MiB off the
// 4.55 MiB a workspace of 3,000 records of ten fields took to open. One waiting at most took 0.1
// MiB more but slowed a warm load of it by a tenth.
constexpr std::size_t end_batch_bytes = batch_bytes / 2;

// Changes read and not yet decoded, their fields one after another, in room kept from batch to
// batch. Its lists are mapped apart from the heap, so the full-size batches' room goes back to the
// kernel once they are dropped near the end: freed on the reading thread's heap, it stayed
// resident there to the load's end.
struct Batch {
    // Where a change's fields start in the batch's lists; each runs to where the next change's
    // start, the last one's to the lists' ends. A change starts in a batch short of
    // `batch_bytes`, and each actor, dependency and string takes a byte of it at least, so every
    // start fits 32 bits, as do a row's counts: a chunk's row is at most 2 GiB.
    struct Entry {
        // In the reading thread's list of hashes, where no hash moves.
        const ChangeHash* hash = nullptr;
        std::uint64_t sequence = 0;
        std::uint64_t start_counter = 0;
        std::uint32_t bytes = 0;
        std::uint32_t actors = 0;
        std::uint32_t dependencies = 0;
        std::uint32_t strings = 0;
        std::uint32_t identifiers = 0;
        std::uint32_t operations_offset = 0;
        std::uint32_t position = 0;  // of the change's hash in that list
        bool parts = false;          // a chunk's row, else a change whole
    };

    void clear() {
        bytes.clear();
        // Past its usual room only for a large change; kept for the next batch, that room would
        // stay held to the load's end.
        if (bytes.capacity() > full) {
            bytes = {};
        }
        actors.clear();
        dependencies.clear();
        strings.clear();
        compressed.clear();
        room = {};
        entries.clear();
        held_texts.clear();
    }

    // The items of `list` that the entry at `index` holds: from its `start` to the next entry's.
    template <class T>
    std::span<const T> of(std::size_t index, const MappedVector<T>& list,
                          std::uint32_t Entry::*start) const {
        const std::size_t begin = entries[index].*start;
        const std::size_t end =
            index + 1 < entries.size() ? entries[index + 1].*start : list.size();
        return std::span(list).subspan(begin, end - begin);
    }

    MappedVector<std::uint8_t> bytes;
    MappedVector<ActorId> actors;
    MappedVector<ChangeHash> dependencies;
    MappedVector<ChangeParts::Text> strings;
    MappedVector<std::span<const std::uint8_t>> compressed;  // of each change whole, in order
    // The last change's own, inflated for it alone, in place of its bytes: a large change hands
    // its batch on at once.
    std::vector<std::uint8_t> room;
    MappedVector<Entry> entries;
    // The blocks of the long texts `strings` name, held until the changes are decoded and applied.
    std::vector<HeldLongText> held_texts;
    // Blocks the decoding thread let go of last, given back by the reading thread, which made
    // them, as it takes the batch again.
    FreedLongTexts freed;
    std::size_t full = batch_bytes;  // bytes it is handed on at
};

// How reading ended.
struct Ending {
    Result<void, Error> outcome;
    std::exception_ptr failure;
};

// The batches passed from the reading thread to the decoding one, and how reading ended.
class Handover {
  public:
    // A batch to fill: one the decoding thread is done with, or a new one.
    Batch spare() {
        const std::lock_guard lock(mutex_);
        if (spares_.empty()) {
            Batch batch;
            batch.full = full_;
            return batch;
        }
        Batch batch = std::move(spares_.back());
        spares_.pop_back();
        return batch;
    }

    // From now on batches are handed on at `full` bytes: larger ones are dropped, not kept.
    void shrink_to(std::size_t full) {
        std::vector<Batch> dropped;
        const std::lock_guard lock(mutex_);
        full_ = full;
        dropped.swap(spares_);
    }

    // Waits while enough is ahead; false when the decoding thread stopped.
    bool hand(Batch batch, std::stop_token stop) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait(lock, stop, [&] { return ready_.size() < max_ready; })) {
            return false;
        }
        ready_.push_back(std::move(batch));
        changed_.notify_all();
        return true;
    }

    void finish(Ending ending) {
        const std::lock_guard lock(mutex_);
        ending_ = std::move(ending);
        changed_.notify_all();
    }

    // The next batch read, or nothing once reading ended and every batch was taken.
    std::optional<Batch> next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !ready_.empty() || ending_.has_value(); });
        if (ready_.empty()) {
            return std::nullopt;
        }
        Batch batch = std::move(ready_.front());
        ready_.pop_front();
        changed_.notify_all();
        return batch;
    }

    // A batch larger than they are now handed on at is dropped, once the lock is left. It takes
    // `freed` back to the reading thread.
    void recycle(Batch batch, FreedLongTexts& freed) {
        batch.clear();
        batch.freed = std::move(freed);
        const std::lock_guard lock(mutex_);
        if (batch.full <= full_) {
            spares_.push_back(std::move(batch));
        }
    }

    // Once `next` gave nothing.
    Ending ending() {
        const std::lock_guard lock(mutex_);
        return std::move(*ending_);
    }

  private:
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::deque<Batch> ready_;
    std::vector<Batch> spares_;
    std::size_t full_ = batch_bytes;
    std::optional<Ending> ending_;
};

// Copies what reading hands on into batches for the decoding thread.
class Batching final : public ChangeIntake {
  public:
    Batching(Handover& handover, std::stop_token stop)
        : handover_(handover), stop_(std::move(stop)), batch_(spare()) {}

    Result<void, Error> take_parts(const ChangeParts& parts, const ChangeHash& hash,
                                   std::uint32_t position) override {
        if (auto handed = hand_unless_room_for(parts.bytes.size()); !handed) {
            return handed;
        }
        make_room(batch_.actors, parts.actors.size());
        make_room(batch_.dependencies, parts.dependencies.size());
        make_room(batch_.strings, parts.strings.size());
        make_room(batch_.held_texts,
                  static_cast<std::size_t>(std::count_if(
                      parts.strings.begin(), parts.strings.end(),
                      [](const ChangeParts::Text& text) { return text.shared != nullptr; })));
        make_room_for_entry(parts.bytes.size());
        Batch::Entry entry = started(hash, position, true);
        entry.sequence = parts.sequence;
        entry.start_counter = parts.start_counter;
        entry.identifiers = static_cast<std::uint32_t>(parts.identifiers);
        entry.operations_offset = static_cast<std::uint32_t>(parts.operations_offset);
        batch_.actors.insert(batch_.actors.end(), parts.actors.begin(), parts.actors.end());
        batch_.dependencies.insert(batch_.dependencies.end(), parts.dependencies.begin(),
                                   parts.dependencies.end());
        batch_.strings.insert(batch_.strings.end(), parts.strings.begin(), parts.strings.end());
        for (const ChangeParts::Text& text : parts.strings) {
            if (text.shared != nullptr) {
                text.shared->hold();
                batch_.held_texts.emplace_back(text.shared);
            }
        }
        add(entry, parts.bytes);
        return hand_when_full();
    }

    Result<void, Error> take_whole(std::span<const std::uint8_t> bytes,
                                   std::span<const std::uint8_t> compressed, const ChangeHash& hash,
                                   std::uint32_t position,
                                   std::vector<std::uint8_t>* room) override {
        // A large change inflated alone is moved, not copied.
        const auto copied = room != nullptr ? std::span<const std::uint8_t>{} : bytes;
        if (auto handed = hand_unless_room_for(copied.size()); !handed) {
            return handed;
        }
        make_room(batch_.compressed, 1);
        make_room_for_entry(copied.size());
        const Batch::Entry entry = started(hash, position, false);
        batch_.compressed.push_back(compressed);
        if (room != nullptr) {
            batch_.room = std::move(*room);
            batch_.room.resize(bytes.size());
        }
        add(entry, copied);
        return hand_when_full();
    }

    void nearing_end() override { handover_.shrink_to(end_batch_bytes); }

    // Hands on what is left; false when the decoding thread stopped.
    bool flush() {
        if (batch_.entries.empty()) {
            return true;
        }
        const bool handed = handover_.hand(std::move(batch_), stop_);
        batch_ = spare();
        return handed;
    }

  private:
    Batch spare() {
        Batch batch = handover_.spare();
        batch.freed.give_back();
        batch.bytes.reserve(batch.full);
        return batch;
    }

    // An entry for the change of `hash`, its fields starting where the lists end.
    Batch::Entry started(const ChangeHash& hash, std::uint32_t position, bool parts) const {
        Batch::Entry entry;
        entry.hash = &hash;
        entry.position = position;
        entry.parts = parts;
        entry.bytes = static_cast<std::uint32_t>(batch_.bytes.size());
        entry.actors = static_cast<std::uint32_t>(batch_.actors.size());
        entry.dependencies = static_cast<std::uint32_t>(batch_.dependencies.size());
        entry.strings = static_cast<std::uint32_t>(batch_.strings.size());
        return entry;
    }

    // Room for `more` items past the list's end, grown as the list would grow: a change's fields
    // are added once there is room for all of them, so running out of memory leaves the batch
    // holding whole changes only.
    template <class List>
    static void make_room(List& list, std::size_t more) {
        if (list.capacity() - list.size() < more) {
            list.reserve(std::max(list.size() + more, list.capacity() * 2));
        }
    }

    void make_room_for_entry(std::size_t bytes) {
        make_room(batch_.bytes, bytes);
        make_room(batch_.entries, 1);
    }

    void add(const Batch::Entry& entry, std::span<const std::uint8_t> bytes) {
        batch_.bytes.insert(batch_.bytes.end(), bytes.begin(), bytes.end());
        batch_.entries.push_back(entry);
    }

    // Hands the batch on before `size` more bytes take it past its room, so its bytes never
    // grow into room twice as large.
    Result<void, Error> hand_unless_room_for(std::size_t size) {
        if (batch_.entries.empty() || batch_.bytes.size() + size <= batch_.full) {
            return {};
        }
        return handed();
    }

    Result<void, Error> hand_when_full() {
        if (batch_.bytes.size() < batch_.full && batch_.room.empty()) {
            return {};
        }
        return handed();
    }

    // Once the decoding thread stopped, its outcome is the load's: this error is not seen.
    Result<void, Error> handed() {
        return flush() ? Result<void, Error>{} : Unexpected{Error{Error::Code::corrupt_data}};
    }

    Handover& handover_;
    std::stop_token stop_;
    Batch batch_;
};

// Hands the changes read back into `decode`, as reading would have at once.
Result<void, Error> replay(Batch& batch, DecodeAtOnce& decode) {
    std::size_t wholes = 0;
    for (std::size_t index = 0; index < batch.entries.size(); ++index) {
        const Batch::Entry& entry = batch.entries[index];
        const auto bytes = batch.of(index, batch.bytes, &Batch::Entry::bytes);
        Result<void, Error> taken;
        if (!entry.parts) {
            const auto compressed = batch.compressed[wholes++];
            const bool in_room = index + 1 == batch.entries.size() && !batch.room.empty();
            taken = in_room ? decode.take_whole(batch.room, compressed, *entry.hash, entry.position,
                                                &batch.room)
                            : decode.take_whole(bytes, compressed, *entry.hash, entry.position,
                                                nullptr);
        } else {
            ChangeParts parts;
            parts.bytes = bytes;
            parts.actors = batch.of(index, batch.actors, &Batch::Entry::actors);
            parts.sequence = entry.sequence;
            parts.start_counter = entry.start_counter;
            parts.dependencies = batch.of(index, batch.dependencies, &Batch::Entry::dependencies);
            parts.strings = batch.of(index, batch.strings, &Batch::Entry::strings);
            parts.identifiers = entry.identifiers;
            parts.operations_offset = entry.operations_offset;
            taken = decode.take_parts(parts, *entry.hash, entry.position);
        }
        if (!taken) {
            return taken;
        }
    }
    return {};
}

}  // namespace

Result<void, Error> read_ahead(const ReadSave& read, DecodeAtOnce& decode) {
    Handover handover;
    // Joined before `handover` ends, however this returns: asked to stop first, so a reader
    // waiting to hand on more ends at once.
    std::jthread reader([&](std::stop_token stop) {
        Ending ending;
        std::optional<Batching> batching;
        try {
            batching.emplace(handover, stop);
            ending.outcome = read(*batching);
        } catch (...) {
            ending.failure = std::current_exception();
        }
        try {
            // The changes read before reading failed come before its failure.
            if (batching) {
                batching->flush();
            }
        } catch (...) {
            if (!ending.failure) {
                ending.failure = std::current_exception();
            }
        }
        handover.finish(std::move(ending));
    });
    FreedLongTexts freed;
    const CollectedLongTexts collecting(freed);
    decode.in_batches();
    while (auto batch = handover.next()) {
        if (auto taken = replay(*batch, decode); !taken) {
            return taken;
        }
        // The changes held back view the batch's bytes and texts.
        if (auto released = decode.release_held(); !released) {
            return released;
        }
        handover.recycle(std::move(*batch), freed);
    }
    reader.join();
    Ending ending = handover.ending();
    if (ending.failure) {
        std::rethrow_exception(ending.failure);
    }
    return ending.outcome;
}

}  // namespace orvella::crdt::detail
