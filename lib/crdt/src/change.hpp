// One change of a document's history as it travels: the author's actor table, sequence number,
// first Lamport counter, dependencies and operations, with its canonical bytes and hash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/crdt/error.hpp"
#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/block_vector.hpp"
#include "lib/crdt/src/inline_ids.hpp"
#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/src/load_arena.hpp"
#include "lib/crdt/src/shared_long_text.hpp"
#include "lib/crdt/src/text_arena.hpp"
#include "lib/crdt/value.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt::detail {

enum class OpAction : std::uint8_t {
    put,       // a scalar at a map key
    make_map,  // a new object at a map key
    make_list,
    make_text,
    remove,          // deletes a map key
    insert,          // a scalar after an element of a list or text
    remove_element,  // deletes an element of a list or text
};

// Inline: every operation read or applied asks them.
constexpr bool is_make_action(OpAction action) noexcept {
    return action == OpAction::make_map || action == OpAction::make_list ||
           action == OpAction::make_text;
}

constexpr bool is_map_action(OpAction action) noexcept {
    return action == OpAction::put || action == OpAction::remove || is_make_action(action);
}

constexpr ObjectKind made_kind(OpAction action) noexcept {
    switch (action) {
        case OpAction::make_list:
            return ObjectKind::list;
        case OpAction::make_text:
            return ObjectKind::text;
        default:
            return ObjectKind::map;
    }
}

// An operation id inside a change: a counter and an index into the change's actor table.
// Counter 0 names the root map (as an object) or the start of a sequence (as an element).
// Packed, as is the scalar: a large change decodes hundreds of thousands of operations at once,
// and their padding would be a third of that memory.
struct [[gnu::packed]] ChangeRef {
    std::uint64_t counter = 0;
    std::uint32_t actor = 0;
};

// A scalar inside a change.
struct [[gnu::packed]] ChangeScalar {
    ValueKind kind = ValueKind::null;
    std::uint64_t number = 0;        // unsigned, or the two's complement bits of a signed integer
    std::uint32_t string_index = 0;  // into the change's strings
};

// Packed too, for the same reason: aligned, it took 56 bytes where its fields take 50.
struct [[gnu::packed]] ChangeOp {
    OpAction action = OpAction::put;
    ChangeRef object;
    std::uint32_t key = 0;  // index into the change's strings (map actions)
    ChangeRef element;      // insert: predecessor; remove_element: the element
    ChangeScalar value;     // put and insert
    std::uint32_t pred_begin = 0;
    std::uint32_t pred_count = 0;
};
static_assert(sizeof(ChangeOp) == 50);

struct SavedRecord;

// The deflated form of a large change when that is smaller, else empty: read with the change, or
// made by the first save that writes it (see `deflated_form`) rather than on the edit's path.
struct Deflation {
    std::vector<std::uint8_t> bytes;
    // In place of `bytes`, the form a save that the document keeps holds, kept alive with it: a
    // copy was as large as the save for a workspace written in one change.
    std::shared_ptr<const std::uint8_t> viewed;
    std::size_t viewed_size = 0;
    bool tried = false;  // final

    std::span<const std::uint8_t> form() const noexcept {
        return viewed ? std::span<const std::uint8_t>(viewed.get(), viewed_size)
                      : std::span<const std::uint8_t>(bytes);
    }
};

// What a change holds while it is made, decoded, written or read again. An applied change of a
// save's chunk frees all of it (see `Change::saved_in`): empty, it took half of the change's room.
struct ChangeBody {
    explicit ChangeBody(std::pmr::memory_resource* resource) : bytes(resource), texts(resource) {}

    // Views of `bytes`, or of `texts` for identifiers. A decoded change drops them with its
    // operations: they were a sixth of what a loaded change kept.
    LargeVector<std::string_view> strings;
    LargeVector<ChangeOp> ops;
    LargeVector<ChangeRef> preds;
    std::pmr::vector<std::uint8_t> bytes;  // canonical form, hashed
    TextArena texts;  // texts of a local change; identifier texts decoded from their bytes
    // By string, the block a string views, of a change viewing its row (see `ChangeParts`): the
    // tree adopts it. Empty when it views none.
    LargeVector<SharedLongText*> shared_texts;
    // Of `bytes`, so a change without them has none.
    mutable Deflation deflation;
};

// Where the reader of a large save keeps a change's hash while the save is read: the change log
// holds the hashes of a load there instead of copies of its own (see `ChangeLog::record`).
struct ReadHash {
    const BlockVector<ChangeHash>* list = nullptr;  // the distinct changes read, none moving
    const ChangeHash* at = nullptr;                 // in `list`
    std::uint32_t position = 0;                     // of `at` in `list`
};

struct Change {
    Change() : Change(large_block_resource()) {}
    // A change whose bytes and texts are stored in `resource`, which must outlive it.
    explicit Change(std::pmr::memory_resource* resource) : resource_(resource) {}

    ChangeHash hash;
    InlineIds<ActorId> actors;  // the author first
    std::uint64_t sequence = 0;
    std::uint64_t start_counter = 0;
    InlineIds<ChangeHash> dependencies;  // ascending, no duplicates
    std::uint64_t op_count = 0;          // also once the operations are dropped

    // Decoded from its bytes: its texts are the identifier texts, in order of their strings, so
    // its strings can be found again from its bytes once dropped.
    bool decoded = false;
    // Its bytes serve its apply alone, which reads them once, in order: a load that takes the
    // change's bytes from its record afterwards (see `let_go_of_bytes`). The apply gives back the
    // pages it has read as it goes (see `OperationWindows::give_back_read`).
    bool read_once = false;
    // A change of a chunk of a loaded save, read again for whoever needs it whole (see
    // `ChangeLog::change_at`), keeps no body: the save's chunk, which the document keeps for its
    // later saves, holds its bytes. The change is the chunk's row `saved_row`. So does a change
    // of the save deflated alone, once loaded (see `let_go_of_bytes`).
    std::uint32_t saved_row = 0;
    std::uint32_t saved_size = 0;  // of its canonical bytes
    std::shared_ptr<const SavedRecord> saved_in;
    ReadHash read_hash;  // of a change read from a large save, while it is loaded

    // The body's fields; reading those of a change without a body finds them empty.
    LargeVector<std::string_view>& strings() { return body().strings; }
    LargeVector<SharedLongText*>& shared_texts() { return body().shared_texts; }
    const LargeVector<std::string_view>& strings() const { return held().strings; }
    LargeVector<ChangeOp>& ops() { return body().ops; }
    const LargeVector<ChangeOp>& ops() const { return held().ops; }
    LargeVector<ChangeRef>& preds() { return body().preds; }
    const LargeVector<ChangeRef>& preds() const { return held().preds; }
    // Empty for a change read again from `saved_in` when needed.
    std::pmr::vector<std::uint8_t>& bytes() { return body().bytes; }
    const std::pmr::vector<std::uint8_t>& bytes() const { return held().bytes; }
    TextArena& texts() { return body().texts; }
    const TextArena& texts() const { return held().texts; }
    Deflation& deflation() { return body().deflation; }
    // Made through a shared change by `deflated_form`, which asks only a change with bytes.
    Deflation& deflation() const { return held().deflation; }
    void drop_body() noexcept { body_.reset(); }
    // Makes the canonical bytes a copy of `canonical`.
    void copy_bytes(std::span<const std::uint8_t> canonical);

    std::size_t canonical_size() const noexcept {
        return bytes().empty() ? saved_size : bytes().size();
    }
    // One past the counter of the last operation.
    std::uint64_t end_counter() const noexcept { return start_counter + op_count; }
    // Every change has an operation: a change without any has dropped them.
    bool has_operations() const noexcept { return !ops().empty(); }
    std::string_view text_of(const ChangeScalar& value) const {
        return value.kind == ValueKind::string ? strings()[value.string_index] : std::string_view{};
    }
    // The block the text of `value` views, which the tree may hold instead of a copy; or null.
    SharedLongText* shared_text_of(const ChangeScalar& value) const {
        const auto& shared = held().shared_texts;
        return value.kind == ValueKind::string && value.string_index < shared.size()
                   ? shared[value.string_index]
                   : nullptr;
    }
    std::span<const ChangeRef> preds_of(const ChangeOp& op) const {
        return std::span(preds()).subspan(op.pred_begin, op.pred_count);
    }

  private:
    // Made on the first write, with the change's storage.
    ChangeBody& body() {
        if (!body_) {
            body_ = std::make_unique<ChangeBody>(resource_);
        }
        return *body_;
    }
    const ChangeBody& held() const noexcept {
        static const ChangeBody none(std::pmr::new_delete_resource());
        return body_ ? *body_ : none;
    }

    std::pmr::memory_resource* resource_;
    std::unique_ptr<ChangeBody> body_;
};

using SharedChange = std::shared_ptr<const Change>;

class ByteWriter;

// Writes one string of a change's list as the change's bytes hold it: 0 and 16 bytes for an
// identifier text in canonical form, otherwise the length + 1 and the bytes. Exactly one encoding
// per text, so the hash of a change is well defined. True when written as an identifier.
bool write_change_string(ByteWriter& out, std::string_view text);

// The bytes `write_change_string` takes for a text, given whether it writes it as an identifier.
std::size_t change_string_size(std::string_view text, bool identifier);

// Where the dependencies' hashes begin in a change's canonical bytes.
std::size_t dependencies_offset(const Change& change);

// Where the operations (their count first) begin in a change's canonical bytes, its strings
// taking `strings_size` bytes there.
std::size_t operations_offset(const Change& change, std::size_t strings_size);

// Writes `bytes`, `hash` and `op_count` from the other fields.
void seal_change(Change& change);

// The deflated form of a large change, made the first time any thread asks for it; empty for a
// small change and when deflating does not make it smaller.
std::span<const std::uint8_t> deflated_form(const Change& change);

// The hash that names a change with these canonical bytes.
ChangeHash hash_change_bytes(std::span<const std::uint8_t> bytes);

// Frees the decoded operations of an applied change the document keeps for its history, and the
// strings of a decoded one; for a change that only viewed its bytes (`RowBytes::viewed`), its
// whole body.
void drop_operations(Change& change);

// Frees the body of a loaded change whose bytes `record`, the one the document keeps for its later
// saves, holds deflated: a workspace saved in one change kept its canonical bytes, a quarter of
// what the document held, beside their deflated form. They are read again from `record` when
// needed (see `with_operations`).
void let_go_of_bytes(Change& change, std::shared_ptr<const SavedRecord> record);

// `change` with its operations and strings: itself when it has them, else a copy decoded again
// from its bytes into `storage`, whose strings view `change`'s bytes and texts, or `storage`'s
// own bytes read again from the change's chunk.
const Change& with_operations(const Change& change, std::optional<Change>& storage);

// Frees what `with_operations` or `with_strings` decoded into `storage`, keeping its room for the
// thread's next change: a merge decodes one change after another.
void release_decoded(std::optional<Change>& storage);

// `change` with its strings: itself when it has them, else a copy of all but its operations
// decoded again into `storage`, as `with_operations` does.
const Change& with_strings(const Change& change, std::optional<Change>& storage);

// The canonical bytes of `change`: its own, or those `with_strings` or `with_operations` read
// again into `whole`, the change they gave for it.
inline std::span<const std::uint8_t> canonical_bytes(const Change& change, const Change& whole) {
    return change.bytes().empty() ? std::span<const std::uint8_t>(whole.bytes())
                                  : std::span<const std::uint8_t>(change.bytes());
}

// A change's canonical bytes with the fields before its operations, as read from another form of
// the change that spells them apart (a chunk's row). Each text is at `offset` in `bytes`, as the
// identifier's 16 bytes or the text itself.
struct ChangeParts {
    struct Text {
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
        bool identifier = false;
        // The text's block, held while the parts are, for a long text the reader keeps too.
        SharedLongText* shared = nullptr;
    };

    std::span<const std::uint8_t> bytes;
    std::span<const ActorId> actors;
    std::uint64_t sequence = 0;
    std::uint64_t start_counter = 0;
    std::span<const ChangeHash> dependencies;
    std::span<const Text> strings;
    std::size_t identifiers = 0;  // of `strings`
    std::size_t operations_offset = 0;
};

// Whether a change decoded from a chunk's row copies the row's canonical bytes, or views them
// until it is applied and then drops them: a load that can read its save's chunks again.
enum class RowBytes : bool { copied, viewed };

// The change of `parts`, whose hash is `hash`, as `decode_change` makes it from `parts.bytes`:
// the same checks refuse the same changes, but only the operations are read from the bytes.
Result<SharedChange, Error> decode_change_parts(const ChangeParts& parts, const ChangeHash& hash,
                                                const std::shared_ptr<LoadArena>& arena,
                                                RowBytes row_bytes = RowBytes::copied);

// Whether decoding a change keeps its operations, or keeps them only for a change of a window's
// worth at most and otherwise checks them and keeps its strings alone: a load applies a large
// change as it decodes its operations again, a window at a time (see `OperationWindows`), rather
// than holding all of them (five times the bytes they are read from).
enum class Operations : bool { kept, kept_when_few };

// The operations `OperationWindows` reads at a time.
inline constexpr std::size_t operation_window = 4096;

// Parses canonical bytes, whose hash is `hash`, into a change (its texts view its copy of
// `bytes`). The change and what it keeps are stored in `arena` when there is one. With `room`, the
// room `bytes` were inflated into alone, freed once they are copied: a large change's bytes were
// otherwise held twice while it was checked.
Result<SharedChange, Error> decode_change(std::span<const std::uint8_t> bytes, Deflation compressed,
                                          const ChangeHash& hash,
                                          const std::shared_ptr<LoadArena>& arena = nullptr,
                                          Operations operations = Operations::kept,
                                          std::vector<std::uint8_t>* room = nullptr);

// The operations of a decoded change that holds its bytes and strings but not its operations
// (`Operations::kept_when_few`), read again in order a window at a time: the change was checked
// when decoded, so reading fails nowhere.
class OperationWindows {
  public:
    explicit OperationWindows(const Change& change);
    OperationWindows(const OperationWindows&) = delete;
    OperationWindows& operator=(const OperationWindows&) = delete;
    ~OperationWindows();

    // Reads the next window, of `operation_window` operations at most; false once all are read.
    bool next();
    // The window's operations, whose `pred_begin` count from the window's first pred.
    std::span<const ChangeOp> ops() const noexcept { return ops_; }
    std::span<const ChangeRef> preds() const noexcept { return preds_; }
    // The counter of the window's first operation.
    std::uint64_t first_counter() const noexcept { return first_counter_; }
    // Gives back the pages of the change's bytes that no window to come reads: the strings used so
    // far (each text used again later was copied out when the change was decoded) and the
    // operations read. For a change `read_once`.
    void give_back_read();

  private:
    class Reader;

    const Change& change_;
    std::unique_ptr<Reader> reader_;
    LargeVector<ChangeOp> ops_;
    LargeVector<ChangeRef> preds_;
    std::uint64_t first_counter_ = 0;
    std::uint64_t next_counter_ = 0;
    std::uint64_t end_counter_ = 0;
    std::size_t live_string_ = 0;  // the first string that may view the bytes still read
};

// Whether `change` holds its strings but not its operations, which `OperationWindows` reads.
bool operations_read_in_windows(const Change& change) noexcept;

}  // namespace orvella::crdt::detail
