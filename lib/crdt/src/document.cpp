// Reading and writing the tree of a document.
#include "lib/crdt/document.hpp"

#include <algorithm>
#include <cstdint>

#include "lib/crdt/src/document_state.hpp"

namespace orvella::crdt {

using detail::KeyEntry;
using detail::LocalOp;
using detail::Object;
using detail::OpAction;
using detail::OpId;

namespace {

// The key's text is looked up first, then its id within this map. A text the store does not know,
// a key this map lacks and an entry that is not present all give null, so callers treat the three
// alike.
const KeyEntry* live_entry(const DocumentState& state, const Object& map, std::string_view key) {
    const auto id = state.store.find_key(key);
    if (!id) {
        return nullptr;
    }
    const KeyEntry* entry = state.store.find_entry(map, *id);
    return entry != nullptr && entry->present() ? entry : nullptr;
}

// The kind must match as well as the value: a stored unsigned 5 against a wanted signed 5 reaches
// the signed branch, fails on the kind and counts as different.
bool same_value(const Value& current, const Scalar& wanted) {
    if (const auto* text = orvella::get_if<std::string_view>(&wanted)) {
        return current.kind == ValueKind::string && current.string == *text;
    }
    if (const auto* number = orvella::get_if<std::uint64_t>(&wanted)) {
        return current.kind == ValueKind::unsigned_integer && current.unsigned_integer == *number;
    }
    if (const auto* number = orvella::get_if<std::int64_t>(&wanted)) {
        return current.kind == ValueKind::signed_integer && current.signed_integer == *number;
    }
    // Reached when the wanted scalar is neither a text nor a number, so only a stored null equals
    // it.
    return current.kind == ValueKind::null;
}

OpAction make_action(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::list:
            return OpAction::make_list;
        case ObjectKind::text:
            return OpAction::make_text;
        case ObjectKind::map:
            break;
    }
    return OpAction::make_map;
}

// The values a write at a key of `map` replaces: every value there, concurrent ones included.
std::vector<OpId> overwritten(const Object& map, const KeyEntry* entry) {
    // The winner comes first, then the concurrent values: with winner A and one conflict B the
    // list is A, B. A null entry gives an empty list, as nothing is replaced.
    std::vector<OpId> preds;
    if (entry != nullptr) {
        preds.push_back(entry->winner_id());
        for (const detail::Slot& other : map.conflicts.of(entry->key())) {
            preds.push_back(other.id);
        }
    }
    return preds;
}

// The tree keeps a text's size in 32 bits; no save could hold a larger one anyway.
bool oversized_text(const Scalar& value) {
    // A text of exactly UINT32_MAX bytes still passes; scalars that are not texts never count as
    // oversized.
    const auto* text = orvella::get_if<std::string_view>(&value);
    return text != nullptr && text->size() > UINT32_MAX;
}

// Gives true when an operation was written and false when none was needed. The size is checked
// before the map is looked up, so an oversized text is reported as such even if the map id is
// wrong too.
Result<bool, Error> put_scalar(DocumentState& state, ObjectId map, std::string_view key,
                               const Scalar& value, bool only_if_changed) {
    if (oversized_text(value)) {
        return Unexpected{Error{Error::Code::oversized_data}};
    }
    return state.map(map).transform([&](const Object* found) {
        // A conflicted key is written even if its winner already equals the value: with winner 5
        // and a concurrent 7, putting 5 again names both as replaced, where skipping it would
        // leave the conflict standing.
        const KeyEntry* entry = live_entry(state, *found, key);
        // An unchanged, unconflicted value needs no operation.
        if (only_if_changed && entry != nullptr && !found->conflicts.any(entry->key()) &&
            same_value(state.store.to_value(entry->winner()), value)) {
            return false;
        }
        // The ids are gathered before the write, which changes the state that `found` and `entry`
        // were read from.
        const std::vector<OpId> preds = overwritten(*found, entry);
        state.write(LocalOp{OpAction::put, map.index, key, preds, {}, value});
        return true;
    });
}

}  // namespace

Document::Document() : state_(std::make_unique<DocumentState>()) {}
Document::Document(std::unique_ptr<DocumentState> state) : state_(std::move(state)) {}
// Defaulted here, where DocumentState is a complete type, as unique_ptr needs that to delete it. A
// document moved from holds no state, so it may only be assigned to or destroyed.
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

const ActorId& Document::actor() const noexcept {
    return state_->actor();
}

Result<ObjectKind, Error> Document::object_kind(ObjectId object) const {
    return state_->object(object).transform([](const Object* found) { return found->kind; });
}

// An error means the map could not be looked up; a key without a live value is a success holding
// nothing. Only the winner is returned, even when concurrent values exist.
Result<std::optional<Value>, Error> Document::get(ObjectId map, std::string_view key) const {
    return state_->map(map).transform([&](const Object* found) -> std::optional<Value> {
        const KeyEntry* entry = live_entry(*state_, *found, key);
        if (entry == nullptr) {
            return std::nullopt;
        }
        return state_->store.to_value(entry->winner());
    });
}

Result<std::vector<Value>, Error> Document::get_all(ObjectId map, std::string_view key) const {
    return state_->map(map).transform([&](const Object* found) {
        std::vector<Value> values;
        const KeyEntry* entry = live_entry(*state_, *found, key);
        if (entry == nullptr) {
            return values;
        }
        std::vector<detail::Slot> others = found->conflicts.of(entry->key());
        // Using `wins` as the order puts the stronger value first. The winner is not among the
        // conflicts, so it is added ahead of them: winner A with conflicts C and B, where B wins
        // over C, gives A, B, C.
        std::sort(others.begin(), others.end(), [&](const detail::Slot& a, const detail::Slot& b) {
            return state_->store.wins(a.id, b.id);
        });
        values.push_back(state_->store.to_value(entry->winner()));
        for (const detail::Slot& other : others) {
            values.push_back(state_->store.to_value(other));
        }
        return values;
    });
}

Result<std::vector<MapEntry>, Error> Document::entries(ObjectId map) const {
    return state_->map(map).transform([&](const Object* found) {
        std::vector<MapEntry> result;
        // An upper bound, since keys that are no longer present are counted too.
        result.reserve(found->keys.size());
        for (const KeyEntry& entry : found->keys) {
            if (entry.present()) {
                result.push_back(MapEntry{state_->store.key_text(entry.key()),
                                          state_->store.to_value(entry.winner())});
            }
        }
        // Sorting by key makes the result independent of the order in which the map holds its
        // entries.
        std::sort(result.begin(), result.end(),
                  [](const MapEntry& a, const MapEntry& b) { return a.key < b.key; });
        return result;
    });
}

// For a sequence this counts visible elements, not bytes: a text element holding "abc" counts as
// 1. For a map the entries are scanned, skipping those not present.
Result<std::size_t, Error> Document::length(ObjectId object) const {
    return state_->object(object).transform([&](const Object* found) -> std::size_t {
        if (found->kind != ObjectKind::map) {
            return found->elements.visible_count();
        }
        return static_cast<std::size_t>(
            std::count_if(found->keys.begin(), found->keys.end(),
                          [](const KeyEntry& entry) { return entry.present(); }));
    });
}

Result<std::vector<Value>, Error> Document::elements(ObjectId sequence) const {
    return state_->sequence(sequence).transform([&](const Object* found) {
        std::vector<Value> values;
        values.reserve(found->elements.visible_count());
        // The walk also passes deleted elements, so each must be tested here.
        found->elements.for_each([&](const detail::Element& element) {
            if (!element.deleted) {
                values.push_back(state_->store.to_value(element.value));
            }
        });
        return values;
    });
}

Result<std::string, Error> Document::text(ObjectId text) const {
    return state_->sequence(text).transform([](const Object* found) {
        std::string content;
        found->elements.for_each([&](const detail::Element& element) {
            if (!element.deleted) {
                content.append(element.value.text());
            }
        });
        return content;
    });
}

// Writes an operation even when the value is unchanged; `put_if_changed` is the one that skips it.
Result<void, Error> Document::put(ObjectId map, std::string_view key, Scalar value) {
    return put_scalar(*state_, map, key, value, false).transform([](bool) {});
}

Result<bool, Error> Document::put_if_changed(ObjectId map, std::string_view key, Scalar value) {
    return put_scalar(*state_, map, key, value, true);
}

Result<ObjectId, Error> Document::put_object(ObjectId map, std::string_view key, ObjectKind kind) {
    return state_->map(map).transform([&](const Object* found) {
        const std::vector<OpId> preds = overwritten(*found, live_entry(*state_, *found, key));
        // The new object is found by the id of the operation that made it, so the write must have
        // created it by the time it returns.
        const OpId id =
            state_->write(LocalOp{make_action(kind), map.index, key, preds, {}, Null{}});
        return ObjectId{*state_->store.find_object(id)};
    });
}

// Only the winning value is looked at. A winning map is returned without a write, so repeated
// calls give the same object; a winner of another kind, such as a string or list, is replaced by a
// new map.
Result<ObjectId, Error> Document::ensure_map(ObjectId map, std::string_view key) {
    auto current = get(map, key);
    if (!current) {
        return Unexpected{current.error()};
    }
    if (*current && (*current)->kind == ValueKind::map) {
        return (*current)->object;
    }
    return put_object(map, key, ObjectKind::map);
}

Result<void, Error> Document::remove(ObjectId map, std::string_view key) {
    return state_->map(map).transform([&](const Object* found) {
        const KeyEntry* entry = live_entry(*state_, *found, key);
        // Removing a key that has no live value succeeds without writing an operation.
        if (entry == nullptr) {
            return;
        }
        const std::vector<OpId> preds = overwritten(*found, entry);
        state_->write(LocalOp{OpAction::remove, map.index, key, preds, {}, Null{}});
    });
}

// Every check comes before the write, so a refused insert leaves the document unchanged.
Result<void, Error> Document::insert(ObjectId sequence, std::size_t index, Scalar value) {
    return state_->sequence(sequence).and_then([&](const Object* found) -> Result<void, Error> {
        if (found->kind == ObjectKind::text &&
            !orvella::holds_alternative<std::string_view>(value)) {
            return Unexpected{Error{Error::Code::text_needs_string}};
        }
        if (oversized_text(value)) {
            return Unexpected{Error{Error::Code::oversized_data}};
        }
        // Index 0 leaves `after` at its default, naming no element before the new one. Otherwise
        // the visible element at index - 1 is named: index 2 in a, b, c inserts after b, and an
        // index equal to the length appends.
        OpId after;
        if (index > 0) {
            const auto previous = found->elements.visible_at(index - 1);
            if (!previous) {
                return Unexpected{Error{Error::Code::index_out_of_range}};
            }
            after = found->elements.element(*previous).id;
        }
        state_->write(LocalOp{OpAction::insert, sequence.index, {}, {}, after, value});
        return {};
    });
}

Result<void, Error> Document::remove_at(ObjectId sequence, std::size_t index) {
    return state_->sequence(sequence).and_then([&](const Object* found) -> Result<void, Error> {
        const auto shown = found->elements.visible_at(index);
        if (!shown) {
            return Unexpected{Error{Error::Code::index_out_of_range}};
        }
        // The operation names the element by id, since an index shifts as other elements come and
        // go. The id takes the field in which `insert` names the preceding element.
        const OpId element = found->elements.element(*shown).id;
        state_->write(LocalOp{OpAction::remove_element, sequence.index, {}, {}, element, Null{}});
        return {};
    });
}

// None of the writing methods above commits, so the caller decides when to.
std::optional<ChangeHash> Document::commit() {
    return state_->commit();
}

}  // namespace orvella::crdt
