// The elements of a list or text in document order, deleted ones included. Most lists hold a few
// elements: a short sequence keeps them in the order they were made, each naming the one after it
// in document order, and finds an id, a visible index or an insert's place by a scan. Past
// `short_up_to` elements it grows into an `ElementTree`, whose look-ups take logarithmic time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/element_tree.hpp"
#include "lib/crdt/src/tree_values.hpp"

namespace orvella::crdt::detail {

class ElementSequence {
  public:
    // Names an element for as long as the sequence lives, across its growing into a tree.
    using Handle = ElementTree::Handle;

    ElementSequence() = default;
    ElementSequence(const ElementSequence& other);
    ElementSequence& operator=(const ElementSequence& other);
    ElementSequence(ElementSequence&& other) noexcept : held_(std::exchange(other.held_, 0)) {}
    ElementSequence& operator=(ElementSequence&& other) noexcept {
        std::swap(held_, other.held_);
        return *this;
    }
    ~ElementSequence();

    std::size_t visible_count() const noexcept;

    std::optional<Handle> find(const OpId& id) const;
    // `handle` came from `find` or `visible_at`, so the sequence holds elements.
    Element element(Handle handle) const {
        return tree() != nullptr ? tree()->element(handle) : entries(*shorts())[handle].element();
    }
    // The element shown at `index` (deleted elements are not shown).
    std::optional<Handle> visible_at(std::size_t index) const;

    // Places a new element after `after` (the start when nothing) and after every element that
    // follows there with an id winning over the new one's, so concurrent inserts at one place
    // order the same on every replica. `actors` resolves ids' actors to compare them.
    void insert(std::optional<Handle> after, const Element& element,
                std::span<const ActorId> actors);
    void mark_deleted(Handle handle);
    // Asks for the elements a look-up and an insert read first: those of a short sequence from the
    // last one made, which its scan reads first and an append names, up to a kibibyte.
    void prefetch_nodes() const noexcept;
    // Asks for the sequence's own fields, which every look-up reads first.
    void prefetch() const noexcept {
        if (held_ != 0) {
            __builtin_prefetch(reinterpret_cast<const void*>(held_ & ~tree_tag));
        }
    }

    // Calls `visit(element)` for every element in order.
    template <class Visit>
    void for_each(Visit visit) const {
        if (const ElementTree* const long_form = tree(); long_form != nullptr) {
            long_form->for_each(visit);
            return;
        }
        const Shorts* const short_form = shorts();
        if (short_form == nullptr) {
            return;
        }
        const Entry* const all = entries(*short_form);
        for (std::uint8_t at = short_form->first; at != Entry::last; at = all[at].next()) {
            visit(all[at].element());
        }
    }

  private:
    // A short sequence's element in 24 bytes, under half a tree's node. Its id's counter shares a
    // word with its kind, whether it is deleted and the element after it: 48 bits of counter last
    // a document edited a thousand times a second for 8,000 years, and a sequence given a larger
    // one grows into a tree at once.
    class Entry {
      public:
        static constexpr std::uint8_t last = UINT8_MAX;  // no element after it
        static constexpr std::uint64_t counter_mask = (std::uint64_t{1} << 48) - 1;

        static Entry of(const Element& element, std::uint8_t next) noexcept;

        OpId id() const noexcept { return {word_ & counter_mask, actor_}; }
        bool is(const OpId& id) const noexcept {
            return actor_ == id.actor && (word_ & counter_mask) == id.counter;
        }
        bool deleted() const noexcept { return (word_ & deleted_bit) != 0; }
        std::uint8_t next() const noexcept {
            return static_cast<std::uint8_t>(word_ >> next_shift);
        }
        void set_next(std::uint8_t next) noexcept {
            word_ = (word_ & ~(std::uint64_t{UINT8_MAX} << next_shift)) |
                    (std::uint64_t{next} << next_shift);
        }
        void mark_deleted() noexcept { word_ |= deleted_bit; }
        Element element() const noexcept;

      private:
        static constexpr unsigned next_shift = 48;
        static constexpr unsigned kind_shift = 56;
        static constexpr std::uint64_t deleted_bit = std::uint64_t{1} << 63;

        std::uint64_t word_ = 0;  // counter, the next element's handle, kind, deleted
        std::uint64_t payload_ = 0;
        std::uint32_t actor_ = 0;
        std::uint32_t text_size_ = 0;
    };
    static_assert(sizeof(Entry) == 24);

    // The longest a sequence stays short, with room to spare: each element read by its index is a
    // scan, and appends read so took as long as the tree's look-ups at 128 elements.
    static constexpr std::size_t short_up_to = 64;
    static_assert(short_up_to < Entry::last);

    // A short sequence's count, room and first element in document order, its elements by handle
    // right after in the same heap block: a sequence object of its own and a vector of elements
    // took two blocks and 48 bytes more a list, a tenth of a log of short notes' lists.
    struct Shorts {
        std::uint8_t size = 0;
        std::uint8_t room = 0;
        std::uint8_t first = Entry::last;
    };
    static constexpr std::size_t entries_at =
        (sizeof(Shorts) + alignof(Entry) - 1) & ~(alignof(Entry) - 1);
    static Entry* entries(Shorts& held) noexcept {
        return reinterpret_cast<Entry*>(reinterpret_cast<char*>(&held) + entries_at);
    }
    static const Entry* entries(const Shorts& held) noexcept {
        return reinterpret_cast<const Entry*>(reinterpret_cast<const char*>(&held) + entries_at);
    }
    // A block of `room` elements holding those of `from` (none when null), which it frees.
    static Shorts* moved_to_room(Shorts* from, std::size_t room);

    // A tree is held with this bit set; a short sequence's block without; none as 0.
    static constexpr std::uintptr_t tree_tag = 1;
    ElementTree* tree() const noexcept {
        return (held_ & tree_tag) != 0 ? reinterpret_cast<ElementTree*>(held_ & ~tree_tag)
                                       : nullptr;
    }
    Shorts* shorts() const noexcept {
        return (held_ & tree_tag) == 0 ? reinterpret_cast<Shorts*>(held_) : nullptr;
    }

    void grow_into_tree(std::span<const ActorId> actors);

    std::uintptr_t held_ = 0;
};

}  // namespace orvella::crdt::detail
