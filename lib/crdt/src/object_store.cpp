#include "lib/crdt/src/object_store.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "lib/crdt/src/uuid_text.hpp"

namespace orvella::crdt::detail {

namespace {

// The length and hyphens of an identifier in canonical form: the look-up that follows is exact.
bool identifier_shaped(std::string_view text) noexcept {
    return text.size() == UuidText{}.size() && text[8] == '-' && text[13] == '-' &&
           text[18] == '-' && text[23] == '-';
}

// Maps with more keys than this leave a load's arena when they grow: past it, what the arena
// would keep of their outgrown rooms outweighs the one copy.
constexpr std::size_t largest_keys_in_arena = 1024;
// Records hold a few dozen fields at most; a key further on in a change is looked up as usual.
constexpr std::size_t max_remembered_positions = 256;

}  // namespace

Conflicts::Room* Conflicts::make_room(std::uint32_t capacity) {
    return ::new (::operator new(sizeof(Room) + sizeof(Conflict) * capacity)) Room{0, capacity};
}

Conflicts::Conflicts(const Conflicts& other) {
    if (other.room_ == nullptr) {
        return;
    }
    const std::span<const Conflict> held = other.values();
    room_ = make_room(other.room_->size);
    std::uninitialized_copy(held.begin(), held.end(), first());
    room_->size = other.room_->size;
}

Conflicts::~Conflicts() {
    ::operator delete(room_);
}

bool Conflicts::any(std::uint32_t key) const noexcept {
    const std::span<const Conflict> held = values();
    return std::any_of(held.begin(), held.end(),
                       [key](const Conflict& conflict) { return conflict.key == key; });
}

std::vector<Slot> Conflicts::of(std::uint32_t key) const {
    std::vector<Slot> found;
    for (const Conflict& conflict : values()) {
        if (conflict.key == key) {
            found.push_back(conflict.value);
        }
    }
    return found;
}

void Conflicts::add(std::uint32_t key, const Slot& value) {
    if (room_ == nullptr || room_->size == room_->capacity) {
        const std::span<const Conflict> held = values();
        // Most conflicting keys hold one value beside their winner.
        Conflicts larger;
        larger.room_ = make_room(held.empty() ? 1 : room_->capacity * 2);
        std::uninitialized_copy(held.begin(), held.end(), larger.first());
        larger.room_->size = static_cast<std::uint32_t>(held.size());
        std::swap(room_, larger.room_);
    }
    std::construct_at(first() + room_->size, Conflict{key, value});
    ++room_->size;
}

std::optional<Slot> Conflicts::remove(std::uint32_t key, const OpId& id) {
    const std::span<const Conflict> held = values();
    const auto found = std::find_if(held.begin(), held.end(), [&](const Conflict& conflict) {
        return conflict.key == key && conflict.value.id == id;
    });
    if (found == held.end()) {
        return std::nullopt;
    }
    const Slot removed = found->value;
    erase(static_cast<std::size_t>(found - held.begin()));
    return removed;
}

void Conflicts::erase(std::size_t at) noexcept {
    const std::span<Conflict> held = values();
    std::copy(held.begin() + static_cast<std::ptrdiff_t>(at) + 1, held.end(),
              held.begin() + static_cast<std::ptrdiff_t>(at));
    if (--room_->size == 0) {
        ::operator delete(std::exchange(room_, nullptr));
    }
}

Slot KeyEntry::winner() const noexcept {
    Slot slot;
    slot.id = winner_id();
    slot.kind = static_cast<ValueKind>((packed_ & kind_mask) >> kind_shift);
    // The payloads of both share their 8 bytes, whichever the kind uses.
    std::memcpy(&slot.number, &number_, sizeof number_);
    if (slot.kind == ValueKind::string) {
        slot.text_size = kept_size(text_data_);
    }
    return slot;
}

void KeyEntry::set_winner(const Slot& slot) noexcept {
    counter_ = slot.id.counter;
    actor_ = slot.id.actor;
    packed_ = (packed_ & ~kind_mask) | (static_cast<std::uint32_t>(slot.kind) << kind_shift);
    std::memcpy(&number_, &slot.number, sizeof number_);
}

ObjectStore::ObjectStore() {
    objects_.push_back(make_object(ObjectKind::map, OpId{}));
}

std::shared_ptr<Object> ObjectStore::make_object(ObjectKind kind, const OpId& id) const {
    if (arena_) {
        return std::allocate_shared<Object>(ArenaAllocator<Object>(arena_), kind, id,
                                            arena_->resource());
    }
    return std::make_shared<Object>(kind, id);
}

ObjectStore ObjectStore::emptied() const {
    ObjectStore fresh;
    fresh.actors_ = actors_;
    fresh.actor_index_ = actor_index_;
    fresh.objects_.reserve(objects_.size());
    for (std::uint32_t index = 1; index < objects_.size(); ++index) {
        fresh.objects_.push_back(fresh.make_object(objects_[index]->kind, OpId{}));
        // Placeholders a rebuild left have no id: nothing makes them again.
        if (made_by(index).counter != 0) {
            fresh.reserved_.insert(made_by(index), index);
        }
    }
    if (edits_) {
        fresh.edits_.emplace(EditLog{{}, true});
    }
    return fresh;
}

void ObjectStore::release_reservations() {
    reserved_ = {};
}

std::uint32_t ObjectStore::intern_actor(const ActorId& actor) {
    // Runs of changes come from one author, each naming it and the maker of the record it
    // edits, often one other actor: the two actors interned last are tried first.
    for (const std::uint32_t recent : recent_actors_) {
        if (recent < actors_.size() && actors_[recent] == actor) {
            return recent;
        }
    }
    const auto next = static_cast<std::uint32_t>(actors_.size());
    const std::uint32_t index = actor_index_.insert(actor, next);
    if (index == next) {
        actors_.push_back(actor);
    }
    recent_actors_ = {index, recent_actors_[0]};
    return index;
}

std::uint32_t ObjectStore::intern_key(std::string_view text, std::size_t hash) {
    const auto text_at = [this](std::uint32_t key) { return key_at(key); };
    if (const auto found = key_index_.find(text, hash, text_at)) {
        return *found;
    }
    const auto key = static_cast<std::uint32_t>(keys_.size());
    if (key == KeyEntry::max_keys) {
        throw std::bad_alloc();
    }
    keys_.push_back(texts_.keep(text));
    key_index_.insert(keys_.back(), key, hash, text_at);
    return key;
}

std::uint32_t ObjectStore::intern_key_at(std::size_t position, std::string_view text) {
    if (position >= max_remembered_positions) {
        return intern_key(text);
    }
    if (position < keys_at_.size() && keys_at_[position] < keys_.size() &&
        keys_[keys_at_[position]] == text) {
        return keys_at_[position];
    }
    if (position >= keys_at_.size()) {
        keys_at_.resize(position + 1, UINT32_MAX);
    }
    return keys_at_[position] = intern_key(text);
}

std::optional<std::uint32_t> ObjectStore::find_key(std::string_view text) const {
    return key_index_.find(text, [this](std::uint32_t key) { return key_at(key); });
}

const Object* ObjectStore::object(std::uint32_t index) const {
    return index < objects_.size() ? objects_[index].get() : nullptr;
}

Object& ObjectStore::writable(std::uint32_t index) {
    std::shared_ptr<Object>& object = objects_[index];
    // Held by this store alone, no other copy can see it change.
    if (object.use_count() > 1) {
        object = std::make_shared<Object>(*object, large_block_resource());
    }
    return *object;
}

std::optional<std::uint32_t> ObjectStore::find_object(const OpId& id, std::size_t hash) const {
    if (id.counter == 0) {
        return 0;
    }
    return object_index_.find(
        id, hash, [this](std::uint32_t object) -> const OpId& { return made_by(object); });
}

std::optional<std::size_t> ObjectStore::prefetch_first_object(const Change& change) const noexcept {
    const auto ahead = look_ahead_at_first_object(change);
    return ahead ? std::optional(ahead->hash) : std::nullopt;
}

std::optional<ObjectStore::ObjectAhead> ObjectStore::look_ahead_at_first_object(
    const Change& change) const noexcept {
    const auto& ops = change.ops();
    if (ops.empty() || ops.front().object.counter == 0 ||
        ops.front().object.actor >= change.actors.size()) {
        return std::nullopt;
    }
    const ChangeRef& object = ops.front().object;
    // Nearly always an actor interned last: the author or the maker of the record it edits.
    const ActorId& maker = change.actors[object.actor];
    std::optional<std::uint32_t> actor;
    for (const std::uint32_t recent : recent_actors_) {
        if (!actor && recent < actors_.size() && actors_[recent] == maker) {
            actor = recent;
        }
    }
    if (!actor) {
        actor = actor_index_.find(maker);
    }
    if (!actor) {
        return std::nullopt;
    }
    ObjectAhead ahead;
    ahead.id = OpId{object.counter, *actor};
    ahead.hash = OpIdHasher{}(ahead.id);
    object_index_.prefetch(ahead.hash);
    return ahead;
}

void ObjectStore::look_further(ObjectAhead& ahead) const noexcept {
    constexpr std::uint8_t done = 4;
    const auto end = [&] { ahead.step = done; };
    switch (ahead.step) {
        case 0:
            if (const auto candidate = object_index_.candidate(ahead.hash);
                candidate && *candidate < objects_.size()) {
                ahead.index = *candidate;
                __builtin_prefetch(&objects_[ahead.index]);
                break;
            }
            end();
            return;
        case 1: {
            if (ahead.index >= objects_.size()) {
                end();
                return;
            }
            // The object follows the counts of its shared pointer, which a write reads too.
            const auto* const object = reinterpret_cast<const char*>(objects_[ahead.index].get());
            constexpr std::size_t counts = 2 * sizeof(void*);
            __builtin_prefetch(object - counts);
            __builtin_prefetch(object + sizeof(Object) - 1);
            break;
        }
        case 2: {
            const Object* const object =
                ahead.index < objects_.size() ? objects_[ahead.index].get() : nullptr;
            if (object == nullptr || !(object->id == ahead.id)) {
                end();
                return;
            }
            ahead.found = true;
            if (object->kind == ObjectKind::map) {
                __builtin_prefetch(object->keys.data());
                end();
                return;
            }
            object->elements.prefetch();
            break;
        }
        case 3:
            if (ahead.index < objects_.size()) {
                objects_[ahead.index]->elements.prefetch_nodes();
            }
            end();
            return;
        default:
            return;
    }
    ++ahead.step;
}

bool ObjectStore::wins(const OpId& a, const OpId& b) const {
    if (a.counter != b.counter) {
        return a.counter > b.counter;
    }
    return actors_[a.actor] > actors_[b.actor];
}

const KeyEntry* ObjectStore::find_entry(const Object& map, std::uint32_t key) const {
    const auto found = std::lower_bound(
        map.keys.begin(), map.keys.end(), key,
        [](const KeyEntry& entry, std::uint32_t wanted) { return entry.key() < wanted; });
    return found != map.keys.end() && found->key() == key ? &*found : nullptr;
}

Value ObjectStore::to_value(const Slot& slot) const {
    Value value;
    value.kind = slot.kind;
    switch (slot.kind) {
        case ValueKind::map:
        case ValueKind::list:
        case ValueKind::text:
            value.object = ObjectId{slot.object};
            break;
        case ValueKind::string:
            value.string = slot.text();
            break;
        case ValueKind::unsigned_integer:
            value.unsigned_integer = slot.number;
            break;
        case ValueKind::signed_integer:
            value.signed_integer = static_cast<std::int64_t>(slot.number);
            break;
        case ValueKind::null:
            break;
    }
    return value;
}

void ObjectStore::apply(const ResolvedOp& op) {
    Slot value = op.value;
    value.id = op.id;
    if (is_make_action(op.action)) {
        const ObjectKind kind = made_kind(op.action);
        value.kind = kind == ObjectKind::map    ? ValueKind::map
                     : kind == ObjectKind::list ? ValueKind::list
                                                : ValueKind::text;
        if (const auto reserved = reserved_.find(op.id)) {
            value.object = *reserved;
            objects_[*reserved] = make_object(kind, op.id);
        } else {
            value.object = static_cast<std::uint32_t>(objects_.size());
            objects_.push_back(make_object(kind, op.id));
        }
        object_index_.insert(op.id, value.object, [this](std::uint32_t object) -> const OpId& {
            return made_by(object);
        });
        objects_[value.object]->placed = Placement{op.object, op.key};
    }
    if (edits_ && !edits_->whole_tree) {
        edits_->places.push_back(
            EditPlace{op.object, is_map_action(op.action) ? op.key : EditPlace::none});
    }
    ResolvedOp applied = op;
    applied.value = value;
    Object& target = writable(op.object);
    if (is_map_action(op.action)) {
        apply_to_map(target, applied);
    } else {
        apply_to_sequence(target, applied);
    }
}

void ObjectStore::reserve_keys(std::uint32_t object, std::span<const std::uint32_t> keys) {
    const Object& held = *objects_[object];
    if (held.kind != ObjectKind::map) {
        return;
    }
    // Room for every key, new or not, already held: no need to look any key up.
    if (held.keys.capacity() >= held.keys.size() + keys.size()) {
        return;
    }
    // Most edits overwrite keys the map holds: room grown for them would be dead weight, and in
    // a load's arena the room outgrown stays too.
    const auto more = held.keys.empty() ? keys.size()
                                        : static_cast<std::size_t>(std::count_if(
                                              keys.begin(), keys.end(), [&](std::uint32_t key) {
                                                  return find_entry(held, key) == nullptr;
                                              }));
    if (held.keys.capacity() >= held.keys.size() + more) {
        return;
    }
    Object* map = &writable(object);
    const std::size_t needed = map->keys.size() + more;
    const bool in_arena = map->keys.get_allocator().resource() != large_block_resource();
    // A load's arena frees nothing before the document ends, so the room a map outgrows there
    // stays. Its first growth takes only what it needs, as a record written whole gains a field
    // later: doubling kept half its new room empty beside the old one. A map that grows again
    // doubles, or a map growing key by key would keep a room for each.
    const bool first_in_arena = in_arena && !map->grown_in_arena;
    const std::size_t room = first_in_arena ? needed : std::max(needed, map->keys.capacity() * 2);
    // Such as a collection of records, which would keep every room it outgrew.
    if (in_arena && room > largest_keys_in_arena) {
        objects_[object] = std::make_shared<Object>(*map, large_block_resource());
        map = objects_[object].get();
    } else if (in_arena && map->keys.capacity() > 0) {
        map->grown_in_arena = true;
        if (arena_ && map->keys.get_allocator().resource() == arena_->resource()) {
            objects_[object] = made_again(std::move(*map), room);
            return;
        }
    }
    map->keys.reserve(room);
}

std::shared_ptr<Object> ObjectStore::made_again(Object&& outgrown, std::size_t room) const {
    // Made with its keys' room right after it, as the outgrown one was: freed together, the two
    // leave one hole, which joins the holes of records written beside it that grew before, and
    // the next record's object and larger room fit there. A room freed alone stayed behind
    // between two objects, where no larger room fit: 2.9 MB of the 7.4 MB arena of 12,000
    // records that each gained a note.
    std::shared_ptr<Object> made = make_object(outgrown.kind, outgrown.id);
    made->keys.reserve(room);
    made->keys.assign(outgrown.keys.begin(), outgrown.keys.end());
    // The larger room goes with every other field of the outgrown object; both rooms are the
    // arena's, so the move takes the buffer and frees the outgrown room.
    outgrown.keys.swap(made->keys);
    *made = std::move(outgrown);
    return made;
}

Slot ObjectStore::kept(Slot value, SharedLongText* shared) {
    if (value.kind != ValueKind::string) {
        return value;
    }
    const std::string_view text = value.text();
    if (text.empty() || text.size() > max_shared_text) {
        value.text_data = (shared != nullptr ? texts_.adopt(*shared) : texts_.keep(text)).data();
        return value;
    }
    // Only what has an identifier's shape is looked up among the keys: hashing every short value
    // for it made a load a tenth slower.
    if (identifier_shaped(text)) {
        if (const auto key = find_key(text)) {
            value.text_data = key_at(*key).data();
            return value;
        }
    }
    if (const auto* const noted = repeated_.find(text)) {
        if (!noted->shared) {
            // Kept from now on as keys are, and shared likewise.
            repeated_.note(key_at(intern_key(text)), true);
        }
        value.text_data = repeated_.find(text)->text.data();
        return value;
    }
    const std::string_view copy = texts_.keep(text);
    repeated_.note(copy, false);
    value.text_data = copy.data();
    return value;
}

void ObjectStore::release(std::string_view text) {
    // A key's text lives as long as the store, whichever values share it.
    if (text.size() <= max_shared_text) {
        if (const auto key = find_key(text); key && key_at(*key).data() == text.data()) {
            return;
        }
    }
    texts_.release(text);
}

void ObjectStore::apply_to_map(Object& map, const ResolvedOp& op) {
    KeyEntry& entry = entry_for(map, op.key);
    for (const OpId& pred : op.preds) {
        remove_value(map, entry, pred);
    }
    // Kept once what it overwrites is released: an edit's text may take the room of the one it
    // replaces.
    if (op.action != OpAction::remove) {
        add_value(map, entry, kept(op.value, op.shared_text));
    }
}

void ObjectStore::apply_to_sequence(Object& sequence, const ResolvedOp& op) {
    const auto found = sequence.elements.find(op.element);
    if (op.action == OpAction::remove_element) {
        if (found) {
            sequence.elements.mark_deleted(*found);
        }
        return;
    }
    // The change check made sure a named predecessor exists.
    const auto after = op.element.counter == 0 ? std::nullopt : found;
    sequence.elements.insert(after, Element{op.id, kept(op.value, op.shared_text), false}, actors_);
}

KeyEntry& ObjectStore::entry_for(Object& map, std::uint32_t key) {
    // New keys get the highest id so far, so in the common case this appends.
    if (map.keys.empty() || map.keys.back().key() < key) {
        return map.keys.emplace_back(key);
    }
    const auto found = std::lower_bound(
        map.keys.begin(), map.keys.end(), key,
        [](const KeyEntry& entry, std::uint32_t wanted) { return entry.key() < wanted; });
    if (found != map.keys.end() && found->key() == key) {
        return *found;
    }
    return *map.keys.insert(found, KeyEntry(key));
}

void ObjectStore::add_value(Object& map, KeyEntry& entry, const Slot& slot) const {
    if (!entry.present()) {
        entry.set_winner(slot);
        entry.set_present(true);
    } else if (wins(slot.id, entry.winner_id())) {
        map.conflicts.add(entry.key(), entry.winner());
        entry.set_winner(slot);
    } else {
        map.conflicts.add(entry.key(), slot);
    }
}

void ObjectStore::remove_value(Object& map, KeyEntry& entry, const OpId& id) {
    if (!entry.present()) {
        return;
    }
    if (entry.winner_id() != id) {
        if (const auto removed = map.conflicts.remove(entry.key(), id)) {
            release(removed->text());
        }
        return;
    }
    release(entry.winner().text());
    const auto best = map.conflicts.remove_best(
        entry.key(), [&](const OpId& a, const OpId& b) { return wins(a, b); });
    if (!best) {
        entry.set_present(false);
        return;
    }
    entry.set_winner(*best);
}

}  // namespace orvella::crdt::detail
