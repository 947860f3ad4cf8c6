// What both forms of a list's or text's elements share: the order of concurrent inserts, an
// element's value taken apart into the words they store, and how they ask for their last ones.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/tree_values.hpp"

namespace orvella::crdt::detail {

// Whether one id beats another among concurrent inserts: higher counter, then higher actor id.
class InsertOrder {
  public:
    explicit InsertOrder(std::span<const ActorId> actors) : actors_(actors) {}

    bool wins(const OpId& a, const OpId& b) const {
        if (a.counter != b.counter) {
            return a.counter > b.counter;
        }
        return actors_[a.actor] > actors_[b.actor];
    }

  private:
    std::span<const ActorId> actors_;
};

// An element's id is its value's too (a list's values are written by the inserts that make their
// elements), so it is stored once; the value's payload is one word whatever its kind.
inline std::uint64_t payload_of(const Slot& value) noexcept {
    static_assert(sizeof(Slot::number) == sizeof(std::uint64_t),
                  "a value's payload is its widest member");
    std::uint64_t payload = 0;
    std::memcpy(&payload, &value.number, sizeof payload);
    return payload;
}

inline Element element_of(const OpId& id, ValueKind kind, std::uint32_t text_size,
                          std::uint64_t payload, bool deleted) noexcept {
    Element element;
    element.id = id;
    element.value.id = id;
    element.value.kind = kind;
    element.value.text_size = text_size;
    std::memcpy(&element.value.number, &payload, sizeof payload);
    element.deleted = deleted;
    return element;
}

// Asks for the last kibibyte of `bytes` at `first`: a scan for an id reads the elements made last
// first, and an append names the last one made.
inline void prefetch_last_kibibyte(const void* first, std::size_t bytes) noexcept {
    constexpr std::size_t line = 64;
    constexpr std::size_t most = 1024;
    const auto* const start = static_cast<const char*>(first);
    for (std::size_t back = line; back <= std::min(bytes, most) + line - 1; back += line) {
        __builtin_prefetch(start + (bytes > back ? bytes - back : 0));
    }
}

}  // namespace orvella::crdt::detail
