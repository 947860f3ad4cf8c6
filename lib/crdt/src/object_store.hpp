// The materialized tree of a document, kept up to date operation by operation: every object with
// the concurrent values of each map key and the elements of each list or text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/element_sequence.hpp"
#include "lib/crdt/src/flat_index.hpp"
#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/src/load_arena.hpp"
#include "lib/crdt/src/position_index.hpp"
#include "lib/crdt/src/repeated_texts.hpp"
#include "lib/crdt/src/tree_texts.hpp"
#include "lib/crdt/src/tree_values.hpp"
#include "lib/crdt/value.hpp"

namespace orvella::crdt::detail {

// The values that map keys' winners conflict with. Almost no key has any, so a map keeps them
// apart from its keys, which then stay small: an empty set is one null pointer, and a set is one
// allocation, its size and room first.
class Conflicts {
  public:
    Conflicts() = default;
    Conflicts(const Conflicts& other);
    Conflicts(Conflicts&& other) noexcept : room_(std::exchange(other.room_, nullptr)) {}
    Conflicts& operator=(const Conflicts& other) {
        Conflicts copy(other);
        std::swap(room_, copy.room_);
        return *this;
    }
    Conflicts& operator=(Conflicts&& other) noexcept {
        std::swap(room_, other.room_);
        return *this;
    }
    ~Conflicts();

    bool any(std::uint32_t key) const noexcept;
    // The values at `key` its winner conflicts with, in no particular order.
    std::vector<Slot> of(std::uint32_t key) const;
    void add(std::uint32_t key, const Slot& value);
    // Removes the value with this id at `key`; the value, when there was one.
    std::optional<Slot> remove(std::uint32_t key, const OpId& id);
    // Removes the value at `key` that beats all others there (`beats(a, b)`: whether the id `a`
    // beats `b`); the value, when there was one.
    template <class Beats>
    std::optional<Slot> remove_best(std::uint32_t key, const Beats& beats) {
        const Conflict* best = nullptr;
        for (const Conflict& conflict : values()) {
            if (conflict.key == key &&
                (best == nullptr || beats(conflict.value.id, best->value.id))) {
                best = &conflict;
            }
        }
        if (best == nullptr) {
            return std::nullopt;
        }
        const Slot removed = best->value;
        erase(static_cast<std::size_t>(best - values().data()));
        return removed;
    }

  private:
    struct Conflict {
        std::uint32_t key = 0;
        Slot value;
    };
    // The head of a set's allocation, its conflicts following it.
    struct Room {
        std::uint32_t size = 0;
        std::uint32_t capacity = 0;
    };
    static_assert(std::is_trivially_copyable_v<Conflict> && alignof(Conflict) <= sizeof(Room));

    // Room for `capacity` conflicts, none made yet.
    static Room* make_room(std::uint32_t capacity);
    // Where the set's conflicts are made: right after its head.
    Conflict* first() const noexcept {
        return reinterpret_cast<Conflict*>(reinterpret_cast<std::byte*>(room_) + sizeof(Room));
    }
    std::span<Conflict> values() const noexcept {
        return room_ == nullptr ? std::span<Conflict>()
                                : std::span(std::launder(first()), room_->size);
    }
    void erase(std::size_t at) noexcept;

    Room* room_ = nullptr;
};

// The current value at one map key. A loaded workspace holds one per field, so the winner's
// fields are laid out here rather than held as a `Slot`: a text's size is kept before the text
// (`kept_size`), and the kind and whether the key is present share the key's 32 bits.
class KeyEntry {
  public:
    // Keys a tree can name: each takes tens of bytes, so memory runs out long before.
    static constexpr std::uint32_t max_keys = std::uint32_t{1} << 28;

    explicit KeyEntry(std::uint32_t key) noexcept : packed_(key) {}

    std::uint32_t key() const noexcept { return packed_ & key_mask; }
    bool present() const noexcept { return (packed_ & present_bit) != 0; }
    // false: the key is deleted.
    void set_present(bool present) noexcept {
        packed_ = present ? packed_ | present_bit : packed_ & ~present_bit;
    }
    OpId winner_id() const noexcept { return OpId{counter_, actor_}; }
    Slot winner() const noexcept;
    // `slot`'s text, if any, is one the tree kept.
    void set_winner(const Slot& slot) noexcept;

  private:
    static constexpr unsigned kind_shift = 28;
    static constexpr std::uint32_t key_mask = max_keys - 1;
    static constexpr std::uint32_t kind_mask = std::uint32_t{7} << kind_shift;
    static constexpr std::uint32_t present_bit = std::uint32_t{1} << 31;
    static_assert(static_cast<std::uint32_t>(ValueKind::null) < 8);

    std::uint64_t counter_ = 0;  // of the winner's id
    union {                      // as in `Slot`
        std::uint64_t number_ = 0;
        std::uint32_t object_;
        const char* text_data_;
    };
    std::uint32_t actor_ = 0;  // of the winner's id
    std::uint32_t packed_;     // the key, the winner's kind, present
};
static_assert(sizeof(KeyEntry) == 24);

// The elements of a list or text: a word, none until the first element is inserted (most objects
// are maps, and an empty sequence in each took a fifth of a loaded record's objects).
class Elements {
  public:
    using Handle = ElementSequence::Handle;

    std::size_t visible_count() const noexcept { return sequence_.visible_count(); }
    std::optional<Handle> find(const OpId& id) const { return sequence_.find(id); }
    // Handles come from `find` and `visible_at`, so the sequence holds elements.
    Element element(Handle handle) const { return sequence_.element(handle); }
    std::optional<Handle> visible_at(std::size_t index) const {
        return sequence_.visible_at(index);
    }
    void insert(std::optional<Handle> after, const Element& element,
                std::span<const ActorId> actors) {
        sequence_.insert(after, element, actors);
    }
    void mark_deleted(Handle handle) { sequence_.mark_deleted(handle); }
    // Asks for the sequence's own fields, then (`prefetch_nodes`) for the nodes a look-up and an
    // insert read first.
    void prefetch() const noexcept { sequence_.prefetch(); }
    void prefetch_nodes() const noexcept { sequence_.prefetch_nodes(); }
    template <class Visit>
    void for_each(Visit visit) const {
        sequence_.for_each(visit);
    }

  private:
    ElementSequence sequence_;
};
static_assert(sizeof(Elements) == sizeof(void*));

// Objects are made only at map keys: every object but the root sits under one key of one map.
struct Placement {
    static constexpr std::uint32_t nowhere = UINT32_MAX;

    std::uint32_t map = nowhere;  // nowhere: the root, or a placeholder while rebuilding
    std::uint32_t key = 0;
};

struct Object {
    Object(ObjectKind made, const OpId& made_by,
           std::pmr::memory_resource* resource = large_block_resource())
        : id(made_by), kind(made), keys(resource) {}
    // A copy whose keys are stored in `resource`.
    Object(const Object& other, std::pmr::memory_resource* resource)
        : id(other.id),
          kind(other.kind),
          placed(other.placed),
          keys(other.keys, resource),
          conflicts(other.conflicts),
          elements(other.elements) {}

    // The fields after it fill the id's padding: 8 bytes of each of a loaded workspace's
    // thousands of objects.
    [[no_unique_address]] OpId id;
    ObjectKind kind = ObjectKind::map;
    // Whether its keys, held in a load's arena, outgrew their first room there.
    bool grown_in_arena = false;
    Placement placed;
    std::pmr::vector<KeyEntry> keys;  // maps, ascending by key id
    Conflicts conflicts;              // maps
    Elements elements;                // lists and texts
};
static_assert(sizeof(Object) == 72);

// An operation with every reference resolved to this document.
struct ResolvedOp {
    OpAction action = OpAction::put;
    OpId id;
    std::uint32_t object = 0;
    std::uint32_t key = 0;
    OpId element;  // counter 0: the start of the sequence
    Slot value;
    // The block the value's text views, which the tree may hold instead of a copy; or null.
    SharedLongText* shared_text = nullptr;
    std::span<const OpId> preds;
};

// Where one operation wrote: a key of a map, or a list or text (key `none`).
struct EditPlace {
    static constexpr std::uint32_t none = UINT32_MAX;

    std::uint32_t object = 0;
    std::uint32_t key = none;

    friend bool operator==(const EditPlace&, const EditPlace&) = default;
};

// The places operations wrote to while tracked; `whole_tree` when the tree was rebuilt meanwhile,
// which may have changed any of it.
struct EditLog {
    std::vector<EditPlace> places;
    bool whole_tree = false;
};

class ObjectStore {
  public:
    ObjectStore();
    // An empty tree under the same actor table, for rebuilding this one: an object made again
    // gets back its index here, so handles keep naming it; an object not made again stays an
    // empty placeholder of its kind.
    ObjectStore emptied() const;
    // Ends a rebuild: objects made from now on get new indices.
    void release_reservations();

    std::uint32_t intern_actor(const ActorId& actor);
    std::optional<std::uint32_t> find_actor(const ActorId& actor) const {
        return actor_index_.find(actor);
    }
    const ActorId& actor(std::uint32_t index) const { return actors_[index]; }

    // A new key's text is copied.
    std::uint32_t intern_key(std::string_view text) { return intern_key(text, TextHasher{}(text)); }
    // The same, for a text whose `TextHasher` hash is known.
    std::uint32_t intern_key(std::string_view text, std::size_t hash);
    // The same, for the text at `position` in a change's strings: changes that write records of
    // one kind list their field names at the same positions, so the key found there for the
    // change before is tried first, with no hashing.
    std::uint32_t intern_key_at(std::size_t position, std::string_view text);
    std::optional<std::uint32_t> find_key(std::string_view text) const;
    // String values at most this long may share the text of a key: an identifier (in canonical
    // form) that is a key, as records refer to one another by the identifiers that key them in
    // their collections; and a value the tree meets again, kept as keys are from then on, as
    // records repeat the few values of their fields.
    static constexpr std::size_t max_shared_text = 64;
    std::string_view key_text(std::uint32_t key) const { return keys_[key]; }

    const Object* object(std::uint32_t index) const;
    std::optional<std::uint32_t> find_object(const OpId& id) const {
        return find_object(id, OpIdHasher{}(id));
    }
    // The same, for an id whose `OpIdHasher` hash is known.
    std::optional<std::uint32_t> find_object(const OpId& id, std::size_t hash) const;
    // An object found before: an object keeps its index while the tree lives.
    struct FoundObject {
        OpId id;
        std::uint32_t index = 0;
    };
    // The same, trying first the index found before for the same id: a change is checked and
    // applied with the objects it writes looked up once.
    std::optional<std::uint32_t> find_object(const OpId& id,
                                             const std::optional<FoundObject>& found) const {
        if (found && found->id == id && found->index < objects_.size() &&
            made_by(found->index) == id) {
            return found->index;
        }
        return find_object(id);
    }
    // Asks for the memory that looking up the object of the change's first operation reads
    // first, a slot of an index far larger than the cache, ahead of applying the change. The
    // hash of that object's id, when its maker is an actor here.
    std::optional<std::size_t> prefetch_first_object(const Change& change) const noexcept;
    // How far asking ahead for the memory that applying a change to an object reads has got (see
    // `look_further`).
    struct ObjectAhead {
        OpId id;
        std::size_t hash = 0;  // of `id`, as `OpIdHasher` hashes it
        std::uint32_t index = 0;
        std::uint8_t step = 0;
        bool found = false;  // at `index`, once a step read the object there

        std::optional<FoundObject> found_object() const {
            return found ? std::optional(FoundObject{id, index}) : std::nullopt;
        }
    };
    // Starts asking ahead for the object the change's first operation writes, as
    // `prefetch_first_object` does; nothing when its maker is no actor here.
    std::optional<ObjectAhead> look_ahead_at_first_object(const Change& change) const noexcept;
    // Asks for the next memory on the way to the object's contents: its place in the list of
    // objects, the object, its elements or keys, their nodes. Each step reads what the one before
    // asked for, so a change received a few steps later finds it all in the cache; the tree may
    // change between steps, and a step that finds nothing ends them.
    void look_further(ObjectAhead& ahead) const noexcept;

    // Whether `a` beats `b` among concurrent values: higher counter, then higher actor id.
    bool wins(const OpId& a, const OpId& b) const;

    const KeyEntry* find_entry(const Object& map, std::uint32_t key) const;

    Value to_value(const Slot& slot) const;

    void apply(const ResolvedOp& op);
    // From now on, every operation applied records where it wrote, until `take_edits`.
    void track_edits() { edits_.emplace(); }
    // What was recorded since `track_edits`; nothing when no tracking was started. Tracking ends.
    std::optional<EditLog> take_edits() { return std::exchange(edits_, std::nullopt); }
    // Room for those of `keys` that a map does not hold yet, about to be written; growing stays
    // geometric.
    void reserve_keys(std::uint32_t object, std::span<const std::uint32_t> keys);

    // Objects made from now on are stored in `arena` (none: on the heap). A load stores what it
    // makes there, and ends with none, so no later change or copy of the store allocates from it.
    void store_in(std::shared_ptr<LoadArena> arena) { arena_ = std::move(arena); }

  private:
    const OpId& made_by(std::uint32_t object) const { return objects_[object]->id; }
    std::string_view key_at(std::uint32_t key) const { return keys_[key]; }

    // The object, copied first when another copy of the store shares it.
    Object& writable(std::uint32_t index);
    std::shared_ptr<Object> make_object(ObjectKind kind, const OpId& id) const;
    // `outgrown` made again in the load's arena, with room for `room` keys.
    std::shared_ptr<Object> made_again(Object&& outgrown, std::size_t room) const;
    void apply_to_map(Object& map, const ResolvedOp& op);
    void apply_to_sequence(Object& sequence, const ResolvedOp& op);
    KeyEntry& entry_for(Object& map, std::uint32_t key);
    // `value` with its text kept in the tree's texts, or the key's of the same text; a long one
    // in `shared` is held rather than copied.
    Slot kept(Slot value, SharedLongText* shared);
    // Lets the tree's texts reuse the room of a text no value shows any more.
    void release(std::string_view text);
    void add_value(Object& map, KeyEntry& entry, const Slot& slot) const;
    // Releases the text of the value removed.
    void remove_value(Object& map, KeyEntry& entry, const OpId& id);

    // Shared between copies of the store until one of them changes an object, so a fork copies
    // pointers, not the tree.
    LargeVector<std::shared_ptr<Object>> objects_;
    // A made object's id read from `objects_`: a slot holding the id took three times the room.
    PositionIndex<OpId, OpIdHasher> object_index_;
    FlatIndex<OpId, OpIdHasher> reserved_;  // while rebuilding: the index each object had
    std::vector<ActorId> actors_;
    FlatIndex<ActorId, IdBytesHasher<ActorId>> actor_index_;
    std::array<std::uint32_t, 2> recent_actors_{UINT32_MAX, UINT32_MAX};  // interned last
    LargeVector<std::string_view> keys_;                                  // in `texts_`
    PositionIndex<std::string_view, TextHasher> key_index_;               // into `keys_`
    std::vector<std::uint32_t> keys_at_;  // by position in a change's strings
    std::shared_ptr<LoadArena> arena_;
    std::optional<EditLog> edits_;
    TreeTexts texts_;  // keys and string values
    RepeatedTexts repeated_;
};

}  // namespace orvella::crdt::detail
