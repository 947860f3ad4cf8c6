// Reading a change back from its canonical bytes, with every check that keeps one byte form per
// change.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>

#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/change_encoding.hpp"
#include "lib/crdt/src/flat_index.hpp"
#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/src/operation_reader.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/src/uuid_text.hpp"

namespace orvella::crdt::detail {

namespace {

// Room reserved up front for a claimed count. Past it, storage grows with the items really read,
// so a false claim costs no more memory than the bytes that follow it.
constexpr std::size_t max_reserved_items = 4096;

std::size_t initial_room(std::uint64_t claimed) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(claimed, max_reserved_items));
}

// The decoded operations and strings of a change live only until it is applied: their room is
// handed on to the next changes this thread decodes, so loading many small changes allocates it
// once. A load holds a few changes decoded ahead of the one it applies (see `ReceivedAhead`), so
// the room of as many is kept, all but one of them small. Room for more items than this is freed
// instead.
template <class Item>
struct SpareRoom {
    static constexpr std::size_t most = 8;
    static constexpr std::size_t small = 256;  // items
    std::array<LargeVector<Item>, most> lists;
    std::size_t count = 0;
};

struct SpareOperations {
    SpareRoom<ChangeOp> ops;
    SpareRoom<ChangeRef> preds;
    SpareRoom<std::string_view> strings;
    SpareRoom<SharedLongText*> shared_texts;
};

thread_local SpareOperations spare_operations;

template <class Item>
void take_spare(LargeVector<Item>& into, SpareRoom<Item>& spare) {
    if (into.capacity() == 0 && spare.count > 0) {
        into.swap(spare.lists[--spare.count]);
    }
}

template <class Item>
void give_spare(LargeVector<Item>& from, SpareRoom<Item>& spare) {
    from.clear();
    if (from.capacity() > 0 && from.capacity() <= max_reserved_items &&
        spare.count < SpareRoom<Item>::most &&
        (spare.count == 0 || from.capacity() <= SpareRoom<Item>::small)) {
        from.swap(spare.lists[spare.count++]);
        return;
    }
    // Assigning an empty list would keep the room.
    LargeVector<Item>().swap(from);
}

// The checks of the fields before the operations, whichever form they were read from: each holds
// exactly when the fields' canonical bytes decode.

bool distinct_actors(std::span<const ActorId> actors) {
    // A change names an actor or two (its author, the makers of the objects it writes): pairs
    // are compared without sorting a copy, whose allocation cost more.
    constexpr std::size_t compared_pairwise = 8;
    if (actors.size() <= compared_pairwise) {
        for (std::size_t index = 1; index < actors.size(); ++index) {
            if (std::find(actors.begin(), actors.begin() + static_cast<std::ptrdiff_t>(index),
                          actors[index]) != actors.begin() + static_cast<std::ptrdiff_t>(index)) {
                return false;
            }
        }
        return true;
    }
    std::vector<ActorId> sorted(actors.begin(), actors.end());
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

bool valid_counters(std::uint64_t sequence, std::uint64_t start_counter) {
    return sequence != 0 && sequence < max_counter && start_counter != 0 &&
           start_counter < max_counter;
}

// Canonical order: strictly ascending, so a set has exactly one encoding.
bool strictly_ascending(std::span<const ChangeHash> dependencies) {
    return std::adjacent_find(dependencies.begin(), dependencies.end(),
                              [](const ChangeHash& a, const ChangeHash& b) { return !(a < b); }) ==
           dependencies.end();
}

// The length and a few bytes of a text in one word, without a loop: texts that differ there
// differ.
std::uint64_t head_of(std::string_view text) {
    std::uint64_t head = 0;
    if (text.size() >= sizeof head) {
        std::memcpy(&head, text.data(), sizeof head);
    } else if (!text.empty()) {
        head = std::uint64_t{static_cast<std::uint8_t>(text.front())} |
               std::uint64_t{static_cast<std::uint8_t>(text[text.size() / 2])} << 8 |
               std::uint64_t{static_cast<std::uint8_t>(text.back())} << 16;
    }
    return head ^ text.size();
}

// Most changes list a dozen strings or so: comparing each pair, by their heads first, beats
// hashing them all.
bool all_distinct(std::span<const std::string_view> strings) {
    constexpr std::size_t compared_pairwise = 16;
    if (strings.size() <= compared_pairwise) {
        std::array<std::uint64_t, compared_pairwise> heads{};
        for (std::size_t index = 0; index < strings.size(); ++index) {
            heads[index] = head_of(strings[index]);
            // Without a branch per pair: heads rarely match, and the texts are compared only then.
            bool matched = false;
            for (std::size_t before = 0; before < index; ++before) {
                matched |= heads[before] == heads[index];
            }
            for (std::size_t before = 0; matched && before < index; ++before) {
                if (heads[before] == heads[index] && strings[before] == strings[index]) {
                    return false;
                }
            }
        }
        return true;
    }
    // A record written whole lists a few dozen: its strings' heads sorted beside their places
    // bring equal heads together, without an index's room or a hash each.
    constexpr std::size_t sorted_in_place = 64;
    if (strings.size() <= sorted_in_place) {
        std::array<std::pair<std::uint64_t, std::uint32_t>, sorted_in_place> heads;
        for (std::size_t index = 0; index < strings.size(); ++index) {
            heads[index] = {head_of(strings[index]), static_cast<std::uint32_t>(index)};
        }
        const auto end = heads.begin() + static_cast<std::ptrdiff_t>(strings.size());
        std::sort(heads.begin(), end);
        for (auto at = heads.begin(); at != end; ++at) {
            for (auto before = at; before != heads.begin() && (before - 1)->first == at->first;
                 --before) {
                if (strings[(before - 1)->second] == strings[at->second]) {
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

// The canonical text of the identifier whose 16 bytes start at `uuid`, kept in the change's texts.
std::string_view spell_identifier(Change& change, const std::uint8_t* uuid) {
    UuidBytes bytes{};
    std::copy_n(uuid, bytes.size(), bytes.begin());
    const UuidText spelled = uuid_text(bytes);
    return change.texts().append(std::string_view(spelled.data(), spelled.size()));
}

class ChangeReader {
  public:
    ChangeReader(std::span<const std::uint8_t> bytes, Change& change)
        : in_(bytes), change_(change) {}
    // Reads bytes decoded before, whose identifier texts are spelled, in order, in `identifiers`.
    ChangeReader(std::span<const std::uint8_t> bytes, Change& change, std::string_view identifiers)
        : in_(bytes), change_(change), spelled_identifiers_(identifiers) {}

    // Every field has one encoding, so a change has one byte form and one hash: actors and
    // strings are listed once each, in order of first use, and all are used.
    bool read(Operations operations = Operations::kept) {
        return read_through_strings() && read_operations(operations);
    }

    // Reads the operations, which begin at `offset`, of a change whose other fields are set.
    bool read_operations_at(std::size_t offset) {
        return in_.bytes(offset) && read_operations(Operations::kept);
    }

    // Everything but the operations.
    bool read_through_strings() {
        return read_actors() && read_counters() && read_dependencies() && read_strings();
    }

    // Reads the operations of a change whose other fields are set, passing over the bytes of
    // those fields unread.
    bool read_operations_after_strings() {
        return skip_through_strings(in_) && read_operations(Operations::kept);
    }

  private:
    bool read_operations(Operations operations) {
        std::uint64_t ops = 0;
        if (!read_operation_count(in_, change_.start_counter, ops)) {
            return false;
        }
        std::uint64_t counter = change_.start_counter;
        if (operations == Operations::kept_when_few && ops > operation_window) {
            // One operation at a time, each forgotten once checked.
            std::vector<bool> used_again(change_.strings().size(), false);
            OperationReader reader(in_, change_.actors.size(), change_.strings().size(),
                                   &used_again);
            ChangeOp op;
            LargeVector<ChangeRef> preds;
            for (std::uint64_t index = 0; index < ops; ++index) {
                preds.clear();
                if (!reader.read(op, counter++, preds)) {
                    return false;
                }
            }
            change_.op_count = ops;
            copy_out_used_again(used_again);
            return reader.complete();
        }
        OperationReader reader(in_, change_.actors.size(), change_.strings().size());
        {
            take_spare(change_.ops(), spare_operations.ops);
            take_spare(change_.preds(), spare_operations.preds);
            change_.ops().reserve(initial_room(ops));
            for (std::uint64_t index = 0; index < ops; ++index) {
                if (!reader.read(change_.ops().emplace_back(), counter++, change_.preds())) {
                    return false;
                }
            }
        }
        change_.op_count = ops;
        return reader.complete();
    }

    // Each string viewing the bytes that an operation uses again goes to the change's texts, so
    // that an apply reading the operations again in order is done with the bytes of every string
    // it used (see `Change::read_once`).
    void copy_out_used_again(const std::vector<bool>& used_again) {
        const std::span<const std::uint8_t> bytes = change_.bytes();
        const std::less_equal<const char*> not_after;
        const auto* const first = reinterpret_cast<const char*>(bytes.data());
        for (std::size_t index = 0; index < used_again.size(); ++index) {
            std::string_view& text = change_.strings()[index];
            if (used_again[index] && !text.empty() && not_after(first, text.data()) &&
                not_after(text.data() + text.size(), first + bytes.size())) {
                text = change_.texts().append(text);
            }
        }
    }

    // A list of fixed-size ids (actors, hashes): their count, then their bytes.
    template <class Id>
    bool read_ids(InlineIds<Id>& ids) {
        std::uint64_t listed = 0;
        if (!read_count(in_, Id{}.bytes.size(), listed)) {
            return false;
        }
        ids.resize(static_cast<std::size_t>(listed));
        for (Id& id : ids) {
            const auto bytes = in_.bytes(id.bytes.size());
            std::copy(bytes->begin(), bytes->end(), id.bytes.begin());
        }
        return true;
    }

    bool read_actors() {
        return read_ids(change_.actors) && !change_.actors.empty() &&
               distinct_actors(change_.actors);
    }

    bool read_counters() {
        const auto sequence = in_.varint();
        const auto start = in_.varint();
        if (!sequence || !start || !valid_counters(*sequence, *start)) {
            return false;
        }
        change_.sequence = *sequence;
        change_.start_counter = *start;
        return true;
    }

    bool read_dependencies() {
        return read_ids(change_.dependencies) && strictly_ascending(change_.dependencies);
    }

    bool read_strings() {
        std::uint64_t strings = 0;
        if (!read_count(in_, 1, strings)) {
            return false;
        }
        take_spare(change_.strings(), spare_operations.strings);
        change_.strings().reserve(initial_room(strings));
        // Identifier texts are written out once all are counted, into room of just their size.
        ByteReader section = in_;
        std::size_t identifiers = 0;
        for (std::uint64_t index = 0; index < strings; ++index) {
            const auto text = read_string_entry();
            if (!text) {
                return false;
            }
            identifiers += text->data() == nullptr ? 1 : 0;
            change_.strings().push_back(*text);
        }
        constexpr std::size_t spelled_size = UuidText{}.size();
        if (!spelled_identifiers_) {
            change_.texts().reserve(identifiers * spelled_size);
        }
        std::size_t identifier = 0;
        for (std::string_view& text : change_.strings()) {
            const auto header = section.varint();
            const auto bytes = section.bytes(*header == 0 ? UuidBytes{}.size() : *header - 1);
            if (text.data() != nullptr) {
                continue;
            }
            if (spelled_identifiers_) {
                text = spelled_identifiers_->substr(identifier++ * spelled_size, spelled_size);
            } else {
                text = spell_identifier(change_, bytes->data());
            }
        }
        return all_distinct(change_.strings());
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

    ByteReader in_;
    Change& change_;
    std::optional<std::string_view> spelled_identifiers_;
};

}  // namespace

void drop_operations(Change& change) {
    give_spare(change.ops(), spare_operations.ops);
    give_spare(change.preds(), spare_operations.preds);
    if (change.decoded) {
        give_spare(change.strings(), spare_operations.strings);
    }
    // A change that only viewed its bytes keeps nothing of its body.
    if (std::as_const(change).bytes().empty()) {
        give_spare(change.shared_texts(), spare_operations.shared_texts);
        change.drop_body();
    }
}

void let_go_of_bytes(Change& change, std::shared_ptr<const SavedRecord> record) {
    change.saved_size = static_cast<std::uint32_t>(change.canonical_size());
    change.saved_in = std::move(record);
    change.drop_body();
}

namespace {

// A reader of the bytes of a decoded change into `storage`, which takes the identifiers' texts
// from the change while they lie in one block: they do but where texts used again were copied
// after them (see `copy_out_used_again`).
ChangeReader reader_of_decoded(const Change& change, Change& storage) {
    const std::string_view spelled = change.texts().contiguous_texts();
    return spelled.empty() ? ChangeReader(change.bytes(), storage)
                           : ChangeReader(change.bytes(), storage, spelled);
}

// Reads the bytes of a change that dropped them again from its record, into `storage`.
void read_again(const Change& change, Change& storage) {
    read_saved_change_bytes(change, storage);
}

}  // namespace

const Change& with_operations(const Change& change, std::optional<Change>& storage) {
    if (change.has_operations()) {
        return change;
    }
    storage.emplace();
    // The bytes were checked when the change was first decoded.
    if (change.bytes().empty()) {
        read_again(change, *storage);
        ChangeReader(storage->bytes(), *storage).read();
    } else if (change.decoded) {
        reader_of_decoded(change, *storage).read();
    } else {
        // A change made here kept its fields and strings, which the bytes hold as they are: only
        // the operations are read again, as a merge of another document's edits does for each.
        storage->actors = change.actors;
        storage->sequence = change.sequence;
        storage->start_counter = change.start_counter;
        storage->dependencies = change.dependencies;
        take_spare(storage->strings(), spare_operations.strings);
        storage->strings().assign(change.strings().begin(), change.strings().end());
        ChangeReader(change.bytes(), *storage).read_operations_after_strings();
    }
    storage->hash = change.hash;
    return *storage;
}

void release_decoded(std::optional<Change>& storage) {
    if (storage) {
        give_spare(storage->ops(), spare_operations.ops);
        give_spare(storage->preds(), spare_operations.preds);
        give_spare(storage->strings(), spare_operations.strings);
        storage.reset();
    }
}

const Change& with_strings(const Change& change, std::optional<Change>& storage) {
    if (!change.decoded || change.has_operations() || operations_read_in_windows(change)) {
        return change;
    }
    storage.emplace();
    // The bytes were checked when the change was first decoded; the operations are not needed.
    if (change.bytes().empty()) {
        read_again(change, *storage);
        ChangeReader(storage->bytes(), *storage).read_through_strings();
    } else {
        reader_of_decoded(change, *storage).read_through_strings();
    }
    storage->hash = change.hash;
    storage->op_count = change.op_count;
    return *storage;
}

namespace {

std::shared_ptr<Change> new_change(const std::shared_ptr<LoadArena>& arena) {
    return arena ? std::allocate_shared<Change>(ArenaAllocator<Change>(arena), arena->resource())
                 : std::make_shared<Change>();
}

}  // namespace

Result<SharedChange, Error> decode_change(std::span<const std::uint8_t> bytes, Deflation compressed,
                                          const ChangeHash& hash,
                                          const std::shared_ptr<LoadArena>& arena,
                                          Operations operations, std::vector<std::uint8_t>* room) {
    auto change = new_change(arena);
    change->copy_bytes(bytes);
    if (room != nullptr) {
        std::vector<std::uint8_t>().swap(*room);
    }
    change->deflation() = std::move(compressed);
    change->deflation().tried = true;
    if (!ChangeReader(change->bytes(), *change).read(operations)) {
        return Unexpected{Error{Error::Code::corrupt_data}};
    }
    change->hash = hash;
    change->decoded = true;
    return SharedChange(std::move(change));
}

Result<SharedChange, Error> decode_change_parts(const ChangeParts& parts, const ChangeHash& hash,
                                                const std::shared_ptr<LoadArena>& arena,
                                                RowBytes row_bytes) {
    // A change that views its row is freed once applied, the log keeping what it needs: from the
    // heap, not the arena, which frees nothing.
    auto change = new_change(row_bytes == RowBytes::copied ? arena : nullptr);
    std::span<const std::uint8_t> canonical = parts.bytes;
    if (row_bytes == RowBytes::copied) {
        change->copy_bytes(parts.bytes);
        canonical = change->bytes();
    } else {
        change->saved_size = static_cast<std::uint32_t>(parts.bytes.size());
    }
    change->deflation().tried = true;
    change->actors.assign(parts.actors.begin(), parts.actors.end());
    change->sequence = parts.sequence;
    change->start_counter = parts.start_counter;
    change->dependencies.assign(parts.dependencies.begin(), parts.dependencies.end());
    take_spare(change->strings(), spare_operations.strings);
    change->strings().reserve(parts.strings.size());
    change->texts().reserve(parts.identifiers * UuidText{}.size());
    const auto* const bytes = reinterpret_cast<const char*>(canonical.data());
    for (const ChangeParts::Text& text : parts.strings) {
        if (text.identifier) {
            change->strings().push_back(spell_identifier(*change, canonical.data() + text.offset));
        } else if (text.shared != nullptr && row_bytes == RowBytes::viewed) {
            // Viewed while the row is, as its bytes are: whoever hands the row holds the block.
            auto& shared = change->shared_texts();
            if (shared.empty()) {
                take_spare(shared, spare_operations.shared_texts);
                shared.resize(parts.strings.size());
            }
            shared[change->strings().size()] = text.shared;
            change->strings().push_back(text.shared->text());
        } else {
            change->strings().emplace_back(bytes + text.offset, text.size);
        }
    }
    if (!distinct_actors(change->actors) ||
        !valid_counters(change->sequence, change->start_counter) ||
        !strictly_ascending(change->dependencies) || !all_distinct(change->strings()) ||
        !ChangeReader(canonical, *change).read_operations_at(parts.operations_offset)) {
        return Unexpected{Error{Error::Code::corrupt_data}};
    }
    change->hash = hash;
    change->decoded = true;
    return SharedChange(std::move(change));
}

}  // namespace orvella::crdt::detail
