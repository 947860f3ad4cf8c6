#include "lib/crdt/src/element_sequence.hpp"

#include <algorithm>

namespace orvella::crdt::detail {

ElementSequence::Entry ElementSequence::Entry::of(const Element& element,
                                                  std::uint8_t next) noexcept {
    static_assert(static_cast<unsigned>(ValueKind::null) < 8, "a kind takes three bits");
    Entry entry;
    entry.word_ = element.id.counter | (std::uint64_t{next} << next_shift) |
                  (std::uint64_t{static_cast<std::uint8_t>(element.value.kind)} << kind_shift) |
                  (element.deleted ? deleted_bit : 0);
    entry.payload_ = payload_of(element.value);
    entry.actor_ = element.id.actor;
    entry.text_size_ = element.value.text_size;
    return entry;
}

Element ElementSequence::Entry::element() const noexcept {
    const auto kind = static_cast<ValueKind>((word_ >> kind_shift) & 7U);
    return element_of(id(), kind, text_size_, payload_, deleted());
}

ElementSequence::ElementSequence(const ElementSequence& other)
    : entries_(other.entries_),
      tree_(other.tree_ ? std::make_unique<ElementTree>(*other.tree_) : nullptr),
      first_(other.first_) {}

std::size_t ElementSequence::visible_count() const noexcept {
    if (tree_) {
        return tree_->visible_count();
    }
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& entry) { return !entry.deleted(); }));
}

std::optional<ElementSequence::Handle> ElementSequence::find(const OpId& id) const {
    if (tree_) {
        return tree_->find(id);
    }
    // From the last made: an append names the element appended before it.
    for (auto handle = static_cast<Handle>(entries_.size()); handle-- > 0;) {
        if (entries_[handle].is(id)) {
            return handle;
        }
    }
    return std::nullopt;
}

std::optional<ElementSequence::Handle> ElementSequence::visible_at(std::size_t index) const {
    if (tree_) {
        return tree_->visible_at(index);
    }
    for (std::uint8_t at = first_; at != Entry::last; at = entries_[at].next()) {
        if (!entries_[at].deleted() && index-- == 0) {
            return at;
        }
    }
    return std::nullopt;
}

void ElementSequence::prefetch_nodes() const noexcept {
    if (tree_) {
        tree_->prefetch_nodes();
        return;
    }
    prefetch_last_kibibyte(entries_.data(), entries_.size() * sizeof(Entry));
}

void ElementSequence::insert(std::optional<Handle> after, const Element& element,
                             std::span<const ActorId> actors) {
    if (!tree_ && (entries_.size() == short_up_to || element.id.counter > Entry::counter_mask)) {
        grow_into_tree(actors);
    }
    if (tree_) {
        tree_->insert(after, element, actors);
        return;
    }
    const InsertOrder order(actors);
    std::uint8_t before = after ? static_cast<std::uint8_t>(*after) : Entry::last;
    std::uint8_t at = after ? entries_[*after].next() : first_;
    while (at != Entry::last && order.wins(entries_[at].id(), element.id)) {
        before = at;
        at = entries_[at].next();
    }
    const auto handle = static_cast<std::uint8_t>(entries_.size());
    // Grown by a quarter: a short list's room to grow by half was a sixth of its elements.
    if (entries_.size() == entries_.capacity()) {
        entries_.reserve(entries_.size() + entries_.size() / 4 + 1);
    }
    entries_.push_back(Entry::of(element, at));
    if (before == Entry::last) {
        first_ = handle;
    } else {
        entries_[before].set_next(handle);
    }
}

void ElementSequence::mark_deleted(Handle handle) {
    if (tree_) {
        tree_->mark_deleted(handle);
    } else {
        entries_[handle].mark_deleted();
    }
}

void ElementSequence::grow_into_tree(std::span<const ActorId> actors) {
    std::vector<Element> made;
    made.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        made.push_back(entry.element());
    }
    std::vector<Handle> in_order;
    in_order.reserve(entries_.size());
    for (std::uint8_t at = first_; at != Entry::last; at = entries_[at].next()) {
        in_order.push_back(at);
    }
    tree_ = std::make_unique<ElementTree>(made, in_order, actors);
    entries_ = std::vector<Entry>();
}

}  // namespace orvella::crdt::detail
