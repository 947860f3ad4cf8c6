/*
 * Holds a sequence in one word: 0 for no elements, a heap block of up to 64 entries, or an
 * `ElementTree` marked by the low bit. In the block a handle is the order in which an element was
 * made, and each entry names the next handle in document order, so an insert appends an entry and
 * relinks its neighbour. The operations ask for the tree first and otherwise work on the block.
 * `insert` turns a block into a tree when it no longer suits, and handles given out stay valid.
 */
#include "lib/crdt/src/element_sequence.hpp"

#include <algorithm>
#include <new>
#include <type_traits>
#include <vector>

namespace orvella::crdt::detail {

ElementSequence::Entry ElementSequence::Entry::of(const Element& element,
                                                  std::uint8_t next) noexcept {
    static_assert(static_cast<unsigned>(ValueKind::null) < 8, "a kind takes three bits");
    Entry entry;
    // Bits 0 to 47 hold the counter, 48 to 55 the next handle, 56 to 58 the kind and 63 the
    // deleted flag. A larger counter would spill into the handle, so `insert` sends such elements
    // to a tree.
    entry.word_ = element.id.counter | (std::uint64_t{next} << next_shift) |
                  (std::uint64_t{static_cast<std::uint8_t>(element.value.kind)} << kind_shift) |
                  (element.deleted ? deleted_bit : 0);
    entry.payload_ = payload_of(element.value);
    entry.actor_ = element.id.actor;
    entry.text_size_ = element.value.text_size;
    return entry;
}

Element ElementSequence::Entry::element() const noexcept {
    // After the shift the deleted flag sits at bit 7, and the mask strips it from the kind.
    const auto kind = static_cast<ValueKind>((word_ >> kind_shift) & 7U);
    return element_of(id(), kind, text_size_, payload_, deleted());
}

ElementSequence::ElementSequence(const ElementSequence& other) {
    if (const ElementTree* const long_form = other.tree(); long_form != nullptr) {
        held_ = reinterpret_cast<std::uintptr_t>(new ElementTree(*long_form)) | tree_tag;
    } else if (const Shorts* const short_form = other.shorts(); short_form != nullptr) {
        Shorts* const copy = moved_to_room(nullptr, short_form->size);
        *copy = *short_form;
        // The assignment above brought the source's room along. With 5 elements in room for 7,
        // keeping 7 would let inserts write past this block of 5.
        copy->room = short_form->size;
        std::copy_n(entries(*short_form), short_form->size, entries(*copy));
        held_ = reinterpret_cast<std::uintptr_t>(copy);
    }
}

ElementSequence& ElementSequence::operator=(const ElementSequence& other) {
    // Copying first leaves this sequence untouched if an allocation throws; the old contents go
    // with `copy`.
    ElementSequence copy(other);
    std::swap(held_, copy.held_);
    return *this;
}

ElementSequence::~ElementSequence() {
    if (ElementTree* const long_form = tree(); long_form != nullptr) {
        delete long_form;
    } else {
        ::operator delete(shorts());
    }
}

// Frees `from` only after the new block is filled, so the caller must store the returned pointer
// in `held_` at once.
ElementSequence::Shorts* ElementSequence::moved_to_room(Shorts* from, std::size_t room) {
    static_assert(std::is_trivially_copyable_v<Entry> && std::is_trivially_copyable_v<Shorts>);
    static_assert(alignof(Entry) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    auto* const moved = ::new (::operator new(entries_at + room * sizeof(Entry))) Shorts{};
    if (from != nullptr) {
        *moved = *from;
        std::copy_n(entries(*from), from->size, entries(*moved));
        ::operator delete(from);
    }
    moved->room = static_cast<std::uint8_t>(room);
    return moved;
}

std::size_t ElementSequence::visible_count() const noexcept {
    if (const ElementTree* const long_form = tree(); long_form != nullptr) {
        return long_form->visible_count();
    }
    const Shorts* const short_form = shorts();
    if (short_form == nullptr) {
        return 0;
    }
    const Entry* const all = entries(*short_form);
    return static_cast<std::size_t>(std::count_if(
        all, all + short_form->size, [](const Entry& entry) { return !entry.deleted(); }));
}

std::optional<ElementSequence::Handle> ElementSequence::find(const OpId& id) const {
    if (const ElementTree* const long_form = tree(); long_form != nullptr) {
        return long_form->find(id);
    }
    const Shorts* const short_form = shorts();
    if (short_form == nullptr) {
        return std::nullopt;
    }
    // From the last made: an append names the element appended before it.
    const Entry* const all = entries(*short_form);
    for (auto handle = static_cast<Handle>(short_form->size); handle-- > 0;) {
        if (all[handle].is(id)) {
            return handle;
        }
    }
    return std::nullopt;
}

std::optional<ElementSequence::Handle> ElementSequence::visible_at(std::size_t index) const {
    if (const ElementTree* const long_form = tree(); long_form != nullptr) {
        return long_form->visible_at(index);
    }
    const Shorts* const short_form = shorts();
    if (short_form == nullptr) {
        return std::nullopt;
    }
    const Entry* const all = entries(*short_form);
    // A deleted element leaves `index` alone, because `&&` skips the decrement. For a, deleted b,
    // c and index 1, a lowers it to 0, b is passed over and c is returned.
    for (std::uint8_t at = short_form->first; at != Entry::last; at = all[at].next()) {
        if (!all[at].deleted() && index-- == 0) {
            return at;
        }
    }
    return std::nullopt;
}

void ElementSequence::prefetch_nodes() const noexcept {
    if (const ElementTree* const long_form = tree(); long_form != nullptr) {
        long_form->prefetch_nodes();
    } else if (const Shorts* const short_form = shorts(); short_form != nullptr) {
        prefetch_last_kibibyte(entries(*short_form), short_form->size * sizeof(Entry));
    }
}

void ElementSequence::insert(std::optional<Handle> after, const Element& element,
                             std::span<const ActorId> actors) {
    Shorts* short_form = shorts();
    // Either limit forces a tree, the counter's even when the sequence is still empty. `after`
    // keeps its meaning, since the tree takes over the handles.
    if (tree() == nullptr && ((short_form != nullptr && short_form->size == short_up_to) ||
                              element.id.counter > Entry::counter_mask)) {
        grow_into_tree(actors);
    }
    if (ElementTree* const long_form = tree(); long_form != nullptr) {
        long_form->insert(after, element, actors);
        return;
    }
    const std::size_t size = short_form != nullptr ? short_form->size : 0;
    // Grown by a quarter: a short list's room to grow by half was a sixth of its elements.
    if (short_form == nullptr || size == short_form->room) {
        // Room goes 1, 2, 3, 4, 6, 8, 11 and on, and stays under 80, so it fits its byte.
        short_form = moved_to_room(short_form, size + size / 4 + 1);
        held_ = reinterpret_cast<std::uintptr_t>(short_form);
    }
    Entry* const all = entries(*short_form);
    const InsertOrder order(actors);
    std::uint8_t before = after ? static_cast<std::uint8_t>(*after) : Entry::last;
    std::uint8_t at = after ? all[*after].next() : short_form->first;
    // Inserting C after X when B already follows X: if B's id wins, `before` moves to B and the
    // order is X, B, C; otherwise the loop stops at once and it is X, C, B.
    while (at != Entry::last && order.wins(all[at].id(), element.id)) {
        before = at;
        at = all[at].next();
    }
    const auto handle = static_cast<std::uint8_t>(size);
    ::new (all + size) Entry(Entry::of(element, at));
    short_form->size = static_cast<std::uint8_t>(size + 1);
    // `before` is still `last` only when nothing precedes the new element, which then becomes the
    // head.
    if (before == Entry::last) {
        short_form->first = handle;
    } else {
        all[before].set_next(handle);
    }
}

void ElementSequence::mark_deleted(Handle handle) {
    if (ElementTree* const long_form = tree(); long_form != nullptr) {
        long_form->mark_deleted(handle);
    } else {
        // Only the flag changes: the entry stays linked, so its handle holds and later inserts can
        // still be placed after it.
        entries(*shorts())[handle].mark_deleted();
    }
}

void ElementSequence::grow_into_tree(std::span<const ActorId> actors) {
    std::vector<Element> made;
    std::vector<Handle> in_order;
    if (const Shorts* const short_form = shorts(); short_form != nullptr) {
        const Entry* const all = entries(*short_form);
        made.reserve(short_form->size);
        // `made` goes by handle and `in_order` by document order. If a was made first and b then
        // inserted ahead of it, `made` is a, b and `in_order` is 1, 0.
        for (std::size_t handle = 0; handle < short_form->size; ++handle) {
            made.push_back(all[handle].element());
        }
        in_order.reserve(short_form->size);
        for (std::uint8_t at = short_form->first; at != Entry::last; at = all[at].next()) {
            in_order.push_back(at);
        }
    }
    // Built before the old block is freed, so a throw here leaves the short sequence whole.
    auto* const long_form = new ElementTree(made, in_order, actors);
    ::operator delete(shorts());
    held_ = reinterpret_cast<std::uintptr_t>(long_form) | tree_tag;
}

}  // namespace orvella::crdt::detail
