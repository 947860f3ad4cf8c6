// The materialized tree of a document, kept up to date operation by operation: every object with
// the concurrent values of each map key and the elements of each list or text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/flat_index.hpp"
#include "lib/crdt/value.hpp"

namespace orvella::crdt::detail {

// An operation id inside one document: a Lamport counter and an index into its actor table.
struct OpId {
    std::uint64_t counter = 0;
    std::uint32_t actor = 0;

    friend bool operator==(const OpId&, const OpId&) = default;
};

struct OpIdHasher {
    std::size_t operator()(const OpId& id) const noexcept {
        return static_cast<std::size_t>((id.counter * 0x9e3779b97f4a7c15ULL) ^ id.actor);
    }
};

struct TextHasher {
    std::size_t operator()(std::string_view text) const noexcept {
        return std::hash<std::string_view>{}(text);
    }
};

// Hashes are uniform already; their first bytes do.
template <class Bytes>
struct LeadingBytesHasher {
    std::size_t operator()(const Bytes& id) const noexcept {
        std::size_t value = 0;
        for (std::size_t index = 0; index < sizeof(std::size_t); ++index) {
            value = (value << 8) | id.bytes[index];
        }
        return value;
    }
};

// One value written by one operation. Texts view storage of a change the document holds.
struct Slot {
    OpId id;
    ValueKind kind = ValueKind::null;
    std::uint32_t object = 0;  // map, list, text
    std::uint64_t number = 0;
    std::string_view text;
};

// The values at one map key: the winner and the values it conflicts with.
struct KeyEntry {
    std::uint32_t key = 0;
    std::uint32_t count = 0;  // 0: the key is deleted
    Slot winner;
    std::vector<Slot> others;
};

struct Element {
    OpId id;
    Slot value;
    bool deleted = false;
};

struct Object {
    ObjectKind kind = ObjectKind::map;
    OpId id;
    std::vector<KeyEntry> keys;     // maps, ascending by key id
    std::vector<Element> elements;  // lists and texts, in document order
};

// An operation with every reference resolved to this document.
struct ResolvedOp {
    OpAction action = OpAction::put;
    OpId id;
    std::uint32_t object = 0;
    std::uint32_t key = 0;
    OpId element;  // counter 0: the start of the sequence
    Slot value;
    std::span<const OpId> preds;
};

class ObjectStore {
  public:
    ObjectStore();

    std::uint32_t intern_actor(const ActorId& actor);
    const ActorId& actor(std::uint32_t index) const { return actors_[index]; }

    // The text must outlive the store (it views a change the document holds).
    std::uint32_t intern_key(std::string_view text);
    std::optional<std::uint32_t> find_key(std::string_view text) const;
    std::string_view key_text(std::uint32_t key) const { return keys_[key]; }

    const Object* object(std::uint32_t index) const;
    std::optional<std::uint32_t> find_object(const OpId& id) const;

    // Whether `a` beats `b` among concurrent values: higher counter, then higher actor id.
    bool wins(const OpId& a, const OpId& b) const;

    const KeyEntry* find_entry(const Object& map, std::uint32_t key) const;
    std::optional<std::size_t> element_position(const Object& sequence, const OpId& id) const;
    // The position of the element shown at `index` (deleted elements are not shown).
    std::optional<std::size_t> visible_position(const Object& sequence, std::size_t index) const;
    std::size_t visible_count(const Object& sequence) const;

    Value to_value(const Slot& slot) const;

    void apply(const ResolvedOp& op);

  private:
    void apply_to_map(Object& map, const ResolvedOp& op);
    void apply_to_sequence(Object& sequence, const ResolvedOp& op);
    KeyEntry& entry_for(Object& map, std::uint32_t key);
    void add_value(KeyEntry& entry, const Slot& slot) const;
    void remove_value(KeyEntry& entry, const OpId& id) const;

    std::vector<Object> objects_;
    FlatIndex<OpId, OpIdHasher> object_index_;
    std::vector<ActorId> actors_;
    FlatIndex<ActorId, LeadingBytesHasher<ActorId>> actor_index_;
    std::vector<std::string_view> keys_;
    FlatIndex<std::string_view, TextHasher> key_index_;
};

}  // namespace orvella::crdt::detail
