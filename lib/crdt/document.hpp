// A mergeable document: a tree of maps, lists, texts and scalars recorded as a log of changes.
//
// Every edit joins the open transaction; `commit` turns it into one change (author, sequence
// number, Lamport counter, dependencies) named by the SHA-256 of its canonical bytes. Operations
// that look at or exchange history (heads, save, fork, merge, load_incremental) commit first.
// Documents converge whatever order their changes arrive in: concurrent writes to one key all
// stay readable and every replica designates the same winner (the write with the highest
// Lamport counter, ties broken by actor id). Changes whose dependencies are missing are kept,
// also in saves, and applied once the dependencies arrive.
//
// Every replica reaches the same verdict on a received change whatever the order: a change may
// only name operations of its own causal past, each change has exactly one byte form, and of two
// changes claiming one actor's sequence number every replica keeps the one with the smaller hash
// (the other, and what depends on it, is never applied). Loading costs time and memory in
// proportion to the bytes given; a save that would expand far beyond them is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/crdt/error.hpp"
#include "lib/crdt/ids.hpp"
#include "lib/crdt/value.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt {

// What `Document::change` tells about one change of the history.
struct ChangeInfo {
    ChangeHash hash;
    ActorId actor;
    std::uint64_t sequence = 0;
    std::uint64_t start_counter = 0;
    std::vector<ChangeHash> dependencies;
    std::size_t operation_count = 0;
};

class DocumentState;

class Document {
  public:
    // An empty document (an empty root map) under a fresh actor.
    Document();
    // A document holding every change of a save, under a fresh actor.
    static Result<Document, Error> load(std::span<const std::uint8_t> bytes);
    // The same, keeping `bytes` for later saves to copy from: a copy of them is not made, so a
    // device handing over the file it read holds it once.
    static Result<Document, Error> load(std::vector<std::uint8_t>&& bytes);

    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    ~Document();

    const ActorId& actor() const noexcept;

    // --- Reading (sees the open transaction) ---
    Result<ObjectKind, Error> object_kind(ObjectId object) const;
    // The current value at a key, or nothing when the key is absent.
    Result<std::optional<Value>, Error> get(ObjectId map, std::string_view key) const;
    // Every concurrent value at a key, the current one first; empty when the key is absent.
    Result<std::vector<Value>, Error> get_all(ObjectId map, std::string_view key) const;
    // The keys of a map in byte order, each with its current value.
    Result<std::vector<MapEntry>, Error> entries(ObjectId map) const;
    // Keys of a map, elements of a list or fragments of a text.
    Result<std::size_t, Error> length(ObjectId object) const;
    // The elements of a list (or the fragments of a text), in order.
    Result<std::vector<Value>, Error> elements(ObjectId sequence) const;
    // The content of a text object.
    Result<std::string, Error> text(ObjectId text) const;

    // --- Writing (joins the open transaction) ---
    Result<void, Error> put(ObjectId map, std::string_view key, Scalar value);
    // Puts only when the current value differs (kind or content) or conflicts with others;
    // returns whether it put. Writing a typed record this way records only what changed.
    Result<bool, Error> put_if_changed(ObjectId map, std::string_view key, Scalar value);
    // A new empty object at a key, replacing what was there.
    Result<ObjectId, Error> put_object(ObjectId map, std::string_view key, ObjectKind kind);
    // The map currently at a key, edited in place; a new map when the key holds anything else.
    Result<ObjectId, Error> ensure_map(ObjectId map, std::string_view key);
    // Removes a key; nothing is recorded when the key is absent.
    Result<void, Error> remove(ObjectId map, std::string_view key);
    // Inserts before `index` (== length appends). A text takes strings only.
    Result<void, Error> insert(ObjectId sequence, std::size_t index, Scalar value);
    Result<void, Error> remove_at(ObjectId sequence, std::size_t index);

    // Closes the open transaction into a change; nothing when it holds no operation.
    std::optional<ChangeHash> commit();

    // --- Edits ---
    // From now on, records where the changes applied here write (received, loaded, merged or
    // committed ones alike), until `take_edits`.
    void track_edits();
    // The places written since `track_edits`: for each operation, the keys leading from the root
    // map to the key it wrote (or to the list or text it changed), cut to at most `depth` keys;
    // distinct, in no particular order. Nothing when the whole tree may have changed meanwhile (a
    // change displaced an applied one) or no tracking was started. Tracking ends.
    std::optional<std::vector<std::vector<std::string>>> take_edits(std::size_t depth);

    // --- History ---
    // Changes no other applied change depends on, in ascending byte order.
    std::vector<ChangeHash> heads();
    std::optional<ChangeInfo> change(const ChangeHash& hash) const;
    // Changes kept until their dependencies arrive.
    std::size_t queued_change_count() const noexcept;

    // Every change, applied and queued.
    std::vector<std::uint8_t> save();
    // `save`, refused as oversized_data when `load` would refuse it for inflating past the budget
    // it gives a save of its size: a writer that stores only these can always load what it wrote.
    Result<std::vector<std::uint8_t>, Error> loadable_save();
    // The applied changes that the given heads do not already cover; refused as oversized_data,
    // like `loadable_save`, when `load_incremental` would refuse them.
    Result<std::vector<std::uint8_t>, Error> save_since(std::span<const ChangeHash> heads);
    // Adds the changes of a save (full or incremental); changes already held are skipped
    // before they are decoded. A save that does not read leaves the document as it was.
    Result<void, Error> load_incremental(std::span<const std::uint8_t> bytes);

    // A copy under a fresh actor (also the way to copy a document).
    Document fork();
    // A copy holding only the given heads and what they depend on, under a fresh actor.
    Result<Document, Error> fork_at(std::span<const ChangeHash> heads);
    // Adds every change of `other` this document lacks (commits `other`'s open transaction).
    Result<void, Error> merge(Document& other);
    // Adds the changes `other` keeps until their dependencies arrive, none of its applied ones:
    // a copy cut back by `fork_at` then waits for what its origin waits for.
    Result<void, Error> merge_queued(const Document& other);

  private:
    explicit Document(std::unique_ptr<DocumentState> state);
    // With `kept_save`, the save's bytes in `bytes`, which later saves may copy from.
    static Result<Document, Error> load(std::span<const std::uint8_t> bytes,
                                        std::shared_ptr<const std::vector<std::uint8_t>> kept_save);

    std::unique_ptr<DocumentState> state_;
};

}  // namespace orvella::crdt
