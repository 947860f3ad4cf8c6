#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <optional>

#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/deflate.hpp"
#include "lib/crdt/src/flat_index.hpp"
#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/src/sha256.hpp"
#include "lib/crdt/src/uuid_text.hpp"

namespace orvella::crdt::detail {

namespace {

// Large changes are deflated once, when first saved, and kept so; smaller ones are deflated
// together with their neighbours whenever a save is written.
constexpr std::size_t compress_threshold = 16 * 1024;
// The room for writing changes a thread keeps between them; a larger change gives its room back.
constexpr std::size_t kept_scratch_size = 64 * 1024;
// Counters stay far from overflow whatever a change claims.
constexpr std::uint64_t max_counter = std::uint64_t{1} << 62;
constexpr std::uint8_t action_count = 7;

// Room reserved up front for a claimed count. Past it, storage grows with the items really read,
// so a false claim costs no more memory than the bytes that follow it.
constexpr std::size_t max_reserved_items = 4096;

std::size_t initial_room(std::uint64_t claimed) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(claimed, max_reserved_items));
}

// The decoded operations and strings of a change live only until it is applied: their room is
// handed on to the next change this thread decodes, so loading many small changes allocates it
// once. Room for more items than this is freed instead.
struct SpareOperations {
    LargeVector<ChangeOp> ops;
    LargeVector<ChangeRef> preds;
    LargeVector<std::string_view> strings;
};

thread_local SpareOperations spare_operations;

template <class Item>
void take_spare(LargeVector<Item>& into, LargeVector<Item>& spare) {
    if (into.capacity() == 0) {
        into.swap(spare);
    }
}

template <class Item>
void give_spare(LargeVector<Item>& from, LargeVector<Item>& spare) {
    from.clear();
    if (from.capacity() <= max_reserved_items && from.capacity() > spare.capacity()) {
        from.swap(spare);
    }
    // Assigning an empty list would keep the room.
    LargeVector<Item>().swap(from);
}

enum class ScalarCode : std::uint8_t { null, string, unsigned_integer, signed_integer };

constexpr std::uint64_t same_object_code = 1;

// The lowest string index not referenced yet, tracked alike by the writer and the reader.
// Strings are listed in order of first use, so a reference is either the next fresh one or one
// used before.
struct FreshStrings {
    std::uint64_t next = 0;

    void used(std::uint32_t index) { next = std::max(next, std::uint64_t{index} + 1); }
};

class ChangeWriter {
  public:
    // Writes into `out`, which it empties first.
    ChangeWriter(const Change& change, ByteWriter& out) : change_(change), out_(out) {}

    void write() {
        out_.clear();
        out_.varint(change_.actors.size());
        for (const ActorId& actor : change_.actors) {
            out_.bytes(actor.bytes);
        }
        out_.varint(change_.sequence);
        out_.varint(change_.start_counter);
        out_.varint(change_.dependencies.size());
        for (const ChangeHash& dependency : change_.dependencies) {
            out_.bytes(dependency.bytes);
        }
        out_.varint(change_.strings.size());
        for (const std::string_view text : change_.strings) {
            write_string_entry(text);
        }
        out_.varint(change_.ops.size());
        std::uint64_t counter = change_.start_counter;
        for (const ChangeOp& op : change_.ops) {
            write_op(op, counter++);
        }
    }

  private:
    // 0 for the root or the start; otherwise the actor index + 1 and the distance back.
    void write_ref(const ChangeRef& ref, std::uint64_t counter) {
        if (ref.counter == 0) {
            out_.varint(0);
            return;
        }
        out_.varint(std::uint64_t{ref.actor} + 1);
        out_.varint(counter - ref.counter);
    }

    void write_string_entry(std::string_view text) { write_change_string(out_, text); }

    // Runs of operations on one object are the rule: 1 says "the previous operation's object".
    void write_object(const ChangeRef& object, std::uint64_t counter) {
        const bool same = previous_object_ && previous_object_->counter == object.counter &&
                          previous_object_->actor == object.actor;
        previous_object_ = object;
        if (same) {
            out_.varint(same_object_code);
        } else if (object.counter == 0) {
            out_.varint(0);
        } else {
            out_.varint(std::uint64_t{object.actor} + same_object_code + 1);
            out_.varint(counter - object.counter);
        }
    }

    // Strings are listed in order of first use: 0 says "the next string not used yet".
    void write_string(std::uint32_t index) {
        out_.varint(index == fresh_strings_.next ? 0 : std::uint64_t{index} + 1);
        fresh_strings_.used(index);
    }

    void write_op(const ChangeOp& op, std::uint64_t counter) {
        out_.byte(static_cast<std::uint8_t>(op.action));
        write_object(op.object, counter);
        if (is_map_action(op.action)) {
            write_string(op.key);
            out_.varint(op.pred_count);
            for (const ChangeRef& pred : change_.preds_of(op)) {
                write_ref(pred, counter);
            }
        } else {
            write_ref(op.element, counter);
        }
        if (op.action == OpAction::put || op.action == OpAction::insert) {
            write_scalar(op.value);
        }
    }

    void write_scalar(const ChangeScalar& value) {
        switch (value.kind) {
            case ValueKind::string: {
                out_.byte(static_cast<std::uint8_t>(ScalarCode::string));
                write_string(value.string_index);
                return;
            }
            case ValueKind::unsigned_integer:
                out_.byte(static_cast<std::uint8_t>(ScalarCode::unsigned_integer));
                out_.varint(value.number);
                return;
            case ValueKind::signed_integer:
                out_.byte(static_cast<std::uint8_t>(ScalarCode::signed_integer));
                out_.varint(zigzag(static_cast<std::int64_t>(value.number)));
                return;
            default:
                out_.byte(static_cast<std::uint8_t>(ScalarCode::null));
                return;
        }
    }

    const Change& change_;
    ByteWriter& out_;
    std::optional<ChangeRef> previous_object_;
    FreshStrings fresh_strings_;
};

class ChangeReader {
  public:
    ChangeReader(std::span<const std::uint8_t> bytes, Change& change)
        : in_(bytes), change_(change) {}
    // Reads bytes decoded before, whose identifier texts are spelled, in order, in `identifiers`.
    ChangeReader(std::span<const std::uint8_t> bytes, Change& change, std::string_view identifiers)
        : in_(bytes), change_(change), spelled_identifiers_(identifiers) {}

    // Every field has one encoding, so a change has one byte form and one hash: actors and
    // strings are listed once each, in order of first use, and all are used.
    bool read() {
        return read_through_strings() && read_ops() && in_.at_end() &&
               next_actor_ == change_.actors.size() &&
               fresh_strings_.next == change_.strings.size();
    }

    // Everything but the operations.
    bool read_through_strings() {
        return read_actors() && read_counters() && read_dependencies() && read_strings();
    }

  private:
    // A count of items each at least `item_size` bytes long, bounded by what is left.
    std::optional<std::uint64_t> count(std::size_t item_size) {
        const auto value = in_.varint();
        if (!value || *value > in_.remaining() / item_size) {
            return std::nullopt;
        }
        return value;
    }

    bool read_actors() {
        const auto actors = count(16);
        if (!actors || *actors == 0) {
            return false;
        }
        change_.actors.resize(static_cast<std::size_t>(*actors));
        for (ActorId& actor : change_.actors) {
            const auto bytes = in_.bytes(actor.bytes.size());
            std::copy(bytes->begin(), bytes->end(), actor.bytes.begin());
        }
        if (change_.actors.size() == 1) {
            return true;
        }
        std::vector<ActorId> sorted(change_.actors.begin(), change_.actors.end());
        std::sort(sorted.begin(), sorted.end());
        return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
    }

    bool read_counters() {
        const auto sequence = in_.varint();
        const auto start = in_.varint();
        if (!sequence || !start || *sequence == 0 || *sequence >= max_counter || *start == 0 ||
            *start >= max_counter) {
            return false;
        }
        change_.sequence = *sequence;
        change_.start_counter = *start;
        return true;
    }

    bool read_dependencies() {
        const auto dependencies = count(32);
        if (!dependencies) {
            return false;
        }
        change_.dependencies.resize(static_cast<std::size_t>(*dependencies));
        for (ChangeHash& hash : change_.dependencies) {
            const auto bytes = in_.bytes(hash.bytes.size());
            std::copy(bytes->begin(), bytes->end(), hash.bytes.begin());
        }
        // Canonical order: strictly ascending, so a set has exactly one encoding.
        return std::adjacent_find(change_.dependencies.begin(), change_.dependencies.end(),
                                  [](const ChangeHash& a, const ChangeHash& b) {
                                      return !(a < b);
                                  }) == change_.dependencies.end();
    }

    bool read_strings() {
        const auto strings = count(1);
        if (!strings) {
            return false;
        }
        take_spare(change_.strings, spare_operations.strings);
        change_.strings.reserve(initial_room(*strings));
        // Identifier texts are written out once all are counted, into room of just their size.
        ByteReader section = in_;
        std::size_t identifiers = 0;
        for (std::uint64_t index = 0; index < *strings; ++index) {
            const auto text = read_string_entry();
            if (!text) {
                return false;
            }
            identifiers += text->data() == nullptr ? 1 : 0;
            change_.strings.push_back(*text);
        }
        constexpr std::size_t spelled_size = UuidText{}.size();
        if (!spelled_identifiers_) {
            change_.texts.reserve(identifiers * spelled_size);
        }
        std::size_t identifier = 0;
        for (std::string_view& text : change_.strings) {
            const auto header = section.varint();
            const auto bytes = section.bytes(*header == 0 ? UuidBytes{}.size() : *header - 1);
            if (text.data() != nullptr) {
                continue;
            }
            if (spelled_identifiers_) {
                text = spelled_identifiers_->substr(identifier++ * spelled_size, spelled_size);
            } else {
                UuidBytes uuid{};
                std::copy(bytes->begin(), bytes->end(), uuid.begin());
                const UuidText spelled = uuid_text(uuid);
                text = change_.texts.append(std::string_view(spelled.data(), spelled.size()));
            }
        }
        return all_distinct(change_.strings);
    }

    // The length and first bytes of a text in one word: texts that differ there differ.
    static std::uint64_t head_of(std::string_view text) {
        std::uint64_t head = 0;
        if (text.size() >= sizeof head) {
            std::memcpy(&head, text.data(), sizeof head);
        } else {
            for (std::size_t index = 0; index < text.size(); ++index) {
                head |= std::uint64_t{static_cast<std::uint8_t>(text[index])} << (8 * index);
            }
        }
        return head ^ text.size();
    }

    // Most changes list a dozen strings or so: comparing each pair, by their heads first, beats
    // hashing them all.
    static bool all_distinct(std::span<const std::string_view> strings) {
        constexpr std::size_t compared_pairwise = 16;
        if (strings.size() <= compared_pairwise) {
            std::array<std::uint64_t, compared_pairwise> heads{};
            for (std::size_t index = 0; index < strings.size(); ++index) {
                heads[index] = head_of(strings[index]);
                for (std::size_t before = 0; before < index; ++before) {
                    if (heads[before] == heads[index] && strings[before] == strings[index]) {
                        return false;
                    }
                }
            }
            return true;
        }
        FlatIndex<std::string_view, TextHasher> listed;
        for (const std::string_view text : strings) {
            const auto next = static_cast<std::uint32_t>(listed.size());
            if (listed.insert(text, next) != next) {
                return false;
            }
        }
        return true;
    }

    std::optional<std::string_view> read_string_entry() {
        const auto header = in_.varint();
        if (!header) {
            return std::nullopt;
        }
        if (*header == 0) {
            // Spelled out by the caller; a null view marks it meanwhile.
            return in_.bytes(UuidBytes{}.size()) ? std::optional(std::string_view()) : std::nullopt;
        }
        const auto bytes = in_.bytes(*header - 1);
        if (!bytes) {
            return std::nullopt;
        }
        const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        // An identifier text spelled out would be a second encoding of the same change.
        if (canonical_uuid(text)) {
            return std::nullopt;
        }
        return text;
    }

    bool read_ops() {
        // An operation takes at least three bytes: action, object and key or element.
        const auto ops = count(3);
        if (!ops || *ops == 0 || *ops > max_counter - change_.start_counter) {
            return false;
        }
        take_spare(change_.ops, spare_operations.ops);
        take_spare(change_.preds, spare_operations.preds);
        change_.ops.reserve(initial_room(*ops));
        std::uint64_t counter = change_.start_counter;
        for (std::uint64_t index = 0; index < *ops; ++index) {
            if (!read_op(change_.ops.emplace_back(), counter++)) {
                return false;
            }
        }
        change_.op_count = change_.ops.size();
        return true;
    }

    bool read_ref(ChangeRef& ref, std::uint64_t counter) {
        const auto actor = in_.varint();
        if (!actor) {
            return false;
        }
        if (*actor == 0) {
            ref = ChangeRef{};
            return true;
        }
        return read_distance(ref, *actor, counter);
    }

    // `actor_code` is the actor index + 1; the distance back to the operation follows.
    bool read_distance(ChangeRef& ref, std::uint64_t actor_code, std::uint64_t counter) {
        const auto distance = in_.varint();
        // A reference always points back to an earlier operation with a counter of at least 1.
        if (actor_code > change_.actors.size() || actor_code > next_actor_ + 1 || !distance ||
            *distance == 0 || *distance >= counter) {
            return false;
        }
        if (actor_code == next_actor_ + 1) {
            ++next_actor_;
        }
        ref = ChangeRef{counter - *distance, static_cast<std::uint32_t>(actor_code - 1)};
        return true;
    }

    bool read_op(ChangeOp& op, std::uint64_t counter) {
        const auto action = in_.byte();
        if (!action || *action >= action_count) {
            return false;
        }
        op.action = static_cast<OpAction>(*action);
        if (!read_object(op.object, counter)) {
            return false;
        }
        if (is_map_action(op.action)) {
            if (!read_key(op) || !read_preds(op, counter)) {
                return false;
            }
        } else if (!read_ref(op.element, counter) ||
                   (op.action == OpAction::remove_element && op.element.counter == 0)) {
            return false;
        }
        if (op.action == OpAction::put || op.action == OpAction::insert) {
            return read_scalar(op.value);
        }
        return true;
    }

    bool read_object(ChangeRef& object, std::uint64_t counter) {
        const auto code = in_.varint();
        if (!code) {
            return false;
        }
        if (*code == same_object_code) {
            if (!previous_object_) {
                return false;
            }
            object = *previous_object_;
            return true;
        }
        if (*code == 0) {
            object = ChangeRef{};
        } else if (!read_distance(object, *code - same_object_code, counter)) {
            return false;
        }
        // The previous operation's object has its own short code.
        if (previous_object_ && previous_object_->counter == object.counter &&
            previous_object_->actor == object.actor) {
            return false;
        }
        previous_object_ = object;
        return true;
    }

    std::optional<std::uint32_t> read_string() {
        const auto code = in_.varint();
        if (!code) {
            return std::nullopt;
        }
        const std::uint64_t index = *code == 0 ? fresh_strings_.next : *code - 1;
        if (index >= change_.strings.size() || (*code != 0 && index >= fresh_strings_.next)) {
            return std::nullopt;
        }
        const auto string_index = static_cast<std::uint32_t>(index);
        fresh_strings_.used(string_index);
        return string_index;
    }

    bool read_key(ChangeOp& op) {
        const auto key = read_string();
        op.key = key.value_or(0);
        return key.has_value();
    }

    bool read_preds(ChangeOp& op, std::uint64_t counter) {
        const auto preds = count(1);
        if (!preds) {
            return false;
        }
        op.pred_begin = static_cast<std::uint32_t>(change_.preds.size());
        op.pred_count = static_cast<std::uint32_t>(*preds);
        for (std::uint64_t index = 0; index < *preds; ++index) {
            ChangeRef pred;
            if (!read_ref(pred, counter) || pred.counter == 0) {
                return false;
            }
            change_.preds.push_back(pred);
        }
        return true;
    }

    bool read_scalar(ChangeScalar& value) {
        const auto code = in_.byte();
        if (!code) {
            return false;
        }
        switch (static_cast<ScalarCode>(*code)) {
            case ScalarCode::null:
                value = ChangeScalar{};
                return true;
            case ScalarCode::string: {
                const auto index = read_string();
                if (!index) {
                    return false;
                }
                value = ChangeScalar{ValueKind::string, 0, *index};
                return true;
            }
            case ScalarCode::unsigned_integer: {
                const auto number = in_.varint();
                value = ChangeScalar{ValueKind::unsigned_integer, number.value_or(0), 0};
                return number.has_value();
            }
            case ScalarCode::signed_integer: {
                const auto number = in_.varint();
                value = ChangeScalar{ValueKind::signed_integer,
                                     static_cast<std::uint64_t>(unzigzag(number.value_or(0))), 0};
                return number.has_value();
            }
        }
        return false;
    }

    ByteReader in_;
    Change& change_;
    std::optional<std::string_view> spelled_identifiers_;
    std::optional<ChangeRef> previous_object_;
    FreshStrings fresh_strings_;
    std::size_t next_actor_ = 1;  // the author needs no first use
};

}  // namespace

bool is_map_action(OpAction action) noexcept {
    return action == OpAction::put || action == OpAction::remove || is_make_action(action);
}

bool is_make_action(OpAction action) noexcept {
    return action == OpAction::make_map || action == OpAction::make_list ||
           action == OpAction::make_text;
}

ObjectKind made_kind(OpAction action) noexcept {
    switch (action) {
        case OpAction::make_list:
            return ObjectKind::list;
        case OpAction::make_text:
            return ObjectKind::text;
        default:
            return ObjectKind::map;
    }
}

void write_change_string(ByteWriter& out, std::string_view text) {
    if (const auto uuid = canonical_uuid(text)) {
        out.varint(0);
        out.bytes(*uuid);
        return;
    }
    out.varint(text.size() + 1);
    out.bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::size_t operations_offset(const Change& change) {
    std::size_t offset = varint_size(change.actors.size()) + change.actors.size() * 16 +
                         varint_size(change.sequence) + varint_size(change.start_counter) +
                         varint_size(change.dependencies.size()) + change.dependencies.size() * 32 +
                         varint_size(change.strings.size());
    for (const std::string_view text : change.strings) {
        offset += canonical_uuid(text) ? 1 + UuidBytes{}.size()
                                       : varint_size(text.size() + 1) + text.size();
    }
    return offset;
}

ChangeHash hash_change_bytes(std::span<const std::uint8_t> bytes) {
    ChangeHash hash;
    hash.bytes = sha256(bytes);
    return hash;
}

void seal_change(Change& change) {
    change.op_count = change.ops.size();
    // Written in one buffer kept for the thread's next change, then copied out at their exact
    // size: a document keeps every change's bytes, and one edit makes one change.
    thread_local ByteWriter scratch;
    // Room for about the whole change up front: a large change would otherwise copy its bytes
    // over and over as they grow. Texts are counted as spelled, a little over their encoding.
    constexpr std::size_t usual_operation_size = 8;
    std::size_t estimate = 64 + change.actors.size() * 16 + change.dependencies.size() * 32 +
                           change.ops.size() * usual_operation_size;
    for (const std::string_view text : change.strings) {
        estimate += text.size() + 2;
    }
    scratch.reserve(estimate);
    ChangeWriter(change, scratch).write();
    change.bytes.assign(scratch.written().begin(), scratch.written().end());
    if (change.bytes.size() > kept_scratch_size) {
        scratch = ByteWriter{};
    }
    change.hash = hash_change_bytes(change.bytes);
    change.compressed.clear();
    change.deflate_tried = false;
}

std::span<const std::uint8_t> deflated_form(const Change& change) {
    if (change.bytes.size() < compress_threshold) {
        return {};
    }
    // Large changes are few and a save deflates each once: one lock for all of them is enough.
    static std::mutex deflating;
    {
        const std::lock_guard lock(deflating);
        if (change.deflate_tried) {
            return change.compressed;
        }
    }
    auto compressed = deflate_bytes(change.bytes, DeflateEffort::fast);
    const std::lock_guard lock(deflating);
    if (!change.deflate_tried) {
        if (!compressed.empty() && compressed.size() < change.bytes.size()) {
            change.compressed = std::move(compressed);
        }
        change.deflate_tried = true;
    }
    // Never changed again once tried.
    return change.compressed;
}

void drop_operations(Change& change) {
    give_spare(change.ops, spare_operations.ops);
    give_spare(change.preds, spare_operations.preds);
    if (change.decoded) {
        give_spare(change.strings, spare_operations.strings);
    }
}

const Change& with_operations(const Change& change, std::optional<Change>& storage) {
    if (change.has_operations()) {
        return change;
    }
    storage.emplace();
    // The bytes were checked when the change was first decoded.
    if (change.decoded) {
        ChangeReader(change.bytes, *storage, change.texts.contiguous_texts()).read();
    } else {
        ChangeReader(change.bytes, *storage).read();
        storage->strings = change.strings;
    }
    storage->hash = change.hash;
    return *storage;
}

const Change& with_strings(const Change& change, std::optional<Change>& storage) {
    if (!change.decoded || change.has_operations()) {
        return change;
    }
    storage.emplace();
    // The bytes were checked when the change was first decoded; the operations are not needed.
    ChangeReader(change.bytes, *storage, change.texts.contiguous_texts()).read_through_strings();
    storage->hash = change.hash;
    storage->op_count = change.op_count;
    return *storage;
}

Result<SharedChange, Error> decode_change(std::span<const std::uint8_t> bytes,
                                          std::vector<std::uint8_t> compressed,
                                          const ChangeHash& hash,
                                          const std::shared_ptr<LoadArena>& arena) {
    auto change =
        arena ? std::allocate_shared<Change>(ArenaAllocator<Change>(arena), arena->resource())
              : std::make_shared<Change>();
    change->bytes.assign(bytes.begin(), bytes.end());
    change->compressed = std::move(compressed);
    change->deflate_tried = true;
    if (!ChangeReader(change->bytes, *change).read()) {
        return Unexpected{Error{Error::Code::corrupt_data}};
    }
    change->hash = hash;
    change->decoded = true;
    return SharedChange(std::move(change));
}

}  // namespace orvella::crdt::detail
