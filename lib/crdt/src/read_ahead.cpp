#include "lib/crdt/src/read_ahead.hpp"

#include <malloc.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>

namespace orvella::crdt::detail {

namespace {

// Changes read and not yet decoded, their fields one after another, in room kept from batch to
// batch.
struct Batch {
    struct Entry {
        ChangeHash hash;
        bool parts = false;  // a chunk's row, else a change whole
        std::size_t bytes = 0;
        std::size_t size = 0;
        std::size_t actors = 0;
        std::size_t actor_count = 0;
        std::size_t dependencies = 0;
        std::size_t dependency_count = 0;
        std::size_t strings = 0;
        std::size_t string_count = 0;
        std::size_t identifiers = 0;
        std::uint64_t sequence = 0;
        std::uint64_t start_counter = 0;
        std::size_t operations_offset = 0;
        std::span<const std::uint8_t> compressed;  // of the save's bytes
        std::vector<std::uint8_t> room;            // a large change's own, in place of `bytes`
    };

    void clear() {
        bytes.clear();
        actors.clear();
        dependencies.clear();
        strings.clear();
        entries.clear();
    }

    std::vector<std::uint8_t> bytes;
    std::vector<ActorId> actors;
    std::vector<ChangeHash> dependencies;
    std::vector<ChangeParts::Text> strings;
    std::vector<Entry> entries;
};

// Enough to keep the decoding thread busy between hand-overs, small enough to stay in cache. The
// batches in flight are held at the load's peak: four of 64 KiB ahead took a megabyte more, and
// batches of 16 KiB as many hand-overs as to slow a load by a twelfth when both threads share a
// core.
constexpr std::size_t batch_bytes = std::size_t{32} << 10;
// Batches read ahead at most, so what waits to be decoded stays small whichever side is faster.
constexpr std::size_t max_ready = 2;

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
            return {};
        }
        Batch batch = std::move(spares_.back());
        spares_.pop_back();
        return batch;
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

    void recycle(Batch batch) {
        batch.clear();
        const std::lock_guard lock(mutex_);
        spares_.push_back(std::move(batch));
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
    std::optional<Ending> ending_;
};

// Copies what reading hands on into batches for the decoding thread.
class Batching final : public ChangeIntake {
  public:
    Batching(Handover& handover, std::stop_token stop)
        : handover_(handover), stop_(std::move(stop)), batch_(handover.spare()) {}

    Result<void, Error> take_parts(const ChangeParts& parts, const ChangeHash& hash) override {
        Batch::Entry entry;
        entry.parts = true;
        entry.actors = batch_.actors.size();
        entry.actor_count = parts.actors.size();
        batch_.actors.insert(batch_.actors.end(), parts.actors.begin(), parts.actors.end());
        entry.dependencies = batch_.dependencies.size();
        entry.dependency_count = parts.dependencies.size();
        batch_.dependencies.insert(batch_.dependencies.end(), parts.dependencies.begin(),
                                   parts.dependencies.end());
        entry.strings = batch_.strings.size();
        entry.string_count = parts.strings.size();
        batch_.strings.insert(batch_.strings.end(), parts.strings.begin(), parts.strings.end());
        entry.identifiers = parts.identifiers;
        entry.sequence = parts.sequence;
        entry.start_counter = parts.start_counter;
        entry.operations_offset = parts.operations_offset;
        add(std::move(entry), hash, parts.bytes);
        return hand_when_full();
    }

    Result<void, Error> take_whole(std::span<const std::uint8_t> bytes,
                                   std::span<const std::uint8_t> compressed, const ChangeHash& hash,
                                   std::vector<std::uint8_t>* room) override {
        Batch::Entry entry;
        entry.compressed = compressed;
        // A large change inflated alone is moved, not copied.
        if (room != nullptr) {
            entry.room = std::move(*room);
            entry.room.resize(bytes.size());
        }
        add(std::move(entry), hash, room != nullptr ? std::span<const std::uint8_t>{} : bytes);
        return hand_when_full();
    }

    // Hands on what is left; false when the decoding thread stopped.
    bool flush() {
        if (batch_.entries.empty()) {
            return true;
        }
        const bool handed = handover_.hand(std::move(batch_), stop_);
        batch_ = handover_.spare();
        return handed;
    }

  private:
    // Last, so a failure on the way leaves no entry naming what was not stored.
    void add(Batch::Entry entry, const ChangeHash& hash, std::span<const std::uint8_t> bytes) {
        entry.hash = hash;
        entry.bytes = batch_.bytes.size();
        entry.size = bytes.size();
        batch_.bytes.insert(batch_.bytes.end(), bytes.begin(), bytes.end());
        batch_.entries.push_back(std::move(entry));
    }

    Result<void, Error> hand_when_full() {
        if (batch_.bytes.size() < batch_bytes && batch_.entries.back().room.empty()) {
            return {};
        }
        // Once the decoding thread stopped, its outcome is the load's: this error is not seen.
        return flush() ? Result<void, Error>{} : Unexpected{Error{Error::Code::corrupt_data}};
    }

    Handover& handover_;
    std::stop_token stop_;
    Batch batch_;
};

// Hands a change read back into `decode`, as reading would have at once.
Result<void, Error> replay(const Batch& batch, Batch::Entry& entry, DecodeAtOnce& decode) {
    if (!entry.parts) {
        if (!entry.room.empty()) {
            return decode.take_whole(entry.room, entry.compressed, entry.hash, &entry.room);
        }
        return decode.take_whole(std::span(batch.bytes).subspan(entry.bytes, entry.size),
                                 entry.compressed, entry.hash, nullptr);
    }
    ChangeParts parts;
    parts.bytes = std::span(batch.bytes).subspan(entry.bytes, entry.size);
    parts.actors = std::span(batch.actors).subspan(entry.actors, entry.actor_count);
    parts.sequence = entry.sequence;
    parts.start_counter = entry.start_counter;
    parts.dependencies =
        std::span(batch.dependencies).subspan(entry.dependencies, entry.dependency_count);
    parts.strings = std::span(batch.strings).subspan(entry.strings, entry.string_count);
    parts.identifiers = entry.identifiers;
    parts.operations_offset = entry.operations_offset;
    return decode.take_parts(parts, entry.hash);
}

}  // namespace

Result<void, Error> read_ahead(const ReadSave& read, DecodeAtOnce& decode) {
    // The reading thread allocates from a heap of its own, which nothing after the load reuses:
    // what it freed (the reader's lists, its batches) stayed resident, 1.7 MB at 1x, unless
    // handed back once the batches are gone too.
    struct HandsBackFreed {
        HandsBackFreed() = default;
        HandsBackFreed(const HandsBackFreed&) = delete;
        HandsBackFreed& operator=(const HandsBackFreed&) = delete;
        ~HandsBackFreed() { malloc_trim(0); }
    } hands_back;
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
    while (auto batch = handover.next()) {
        for (Batch::Entry& entry : batch->entries) {
            if (auto taken = replay(*batch, entry, decode); !taken) {
                return taken;
            }
        }
        handover.recycle(std::move(*batch));
    }
    reader.join();
    Ending ending = handover.ending();
    if (ending.failure) {
        std::rethrow_exception(ending.failure);
    }
    return ending.outcome;
}

}  // namespace orvella::crdt::detail
