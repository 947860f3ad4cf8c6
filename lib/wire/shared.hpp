// A wire value kept behind a pointer that its copies share: a copy costs a count, so a large value
// kept between renders (a list's row) is handed out again without copying it, and its bytes, once
// encoded, are written again as they are. The value never changes under another holder: the
// non-const accessors first copy it when it is shared, so a holder that changes its value changes
// its own (and forgets the bytes encoded of it). A decoded value keeps the bytes it was decoded
// from, so two renders' equal values compare by their bytes; one decoded from a segment the core
// referred to (lib/wire/segments.hpp) keeps that segment's serial instead, so it is known again
// without its bytes being read or kept. Like Boxed, its members are only
// declared here, defined in lib/wire/shared_impl.hpp and instantiated once, with
// ORVELLA_WIRE_SHARED_DEFINE(T), in the file that instantiates T's codec (T is declared with
// ORVELLA_WIRE_DECLARE).
//
// On the wire a Shared<T> is its T. A moved-from Shared may only be assigned to or destroyed. A
// reference taken through a non-const accessor is valid only until the Shared is copied or
// encoded.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "lib/wire/errors.hpp"
#include "lib/wire/segment.hpp"

namespace orvella::wire {

template <class T>
class Shared {
  public:
    // Holds the value the decoder starts from (for an enumeration, its first case).
    Shared();
    // Implicit, so a record holding a Shared keeps its brace initialisation.
    Shared(const T& value);  // NOLINT(google-explicit-constructor)
    Shared(T&& value);       // NOLINT(google-explicit-constructor)
    Shared(const Shared& other) = default;
    Shared(Shared&& other) noexcept = default;
    Shared& operator=(const Shared& other) = default;
    Shared& operator=(Shared&& other) noexcept = default;
    ~Shared() = default;

    const T& operator*() const { return node_->value; }
    const T* operator->() const { return &node_->value; }
    // The value of this holder alone, copied first when shared.
    T& operator*() { return own(); }
    T* operator->() { return &own(); }

    // Equal when shared, without comparing; by their bytes when both values have theirs kept.
    bool operator==(const Shared& other) const;

    // Asks for the line of the count a copy or a drop changes and of what an encoding reads first,
    // for a walk over thousands of shared values that would otherwise wait on each in turn.
    void prefetch() const {
        const auto* node = reinterpret_cast<const char*>(node_.get());
        if (node == nullptr) {
            return;
        }
        // The count lies just before the node, in the block make_shared allocates.
        __builtin_prefetch(node - sizeof(long), 1);
        __builtin_prefetch(node);
    }

    // The value's bytes as the core encodes it, made on first use and shared by the copies, with
    // the serial that names them; none when the value cannot be encoded.
    std::optional<Segment> core_bytes() const;
    // The decoder's: the bytes a decoder on that side kept with the value, none otherwise.
    const std::vector<std::uint8_t>* decoded_bytes(Side side) const;
    // The decoder's: the serial of the segment a decoder on that side read the value from, 0 if
    // none.
    std::uint64_t decoded_segment(Side side) const;
    // The decoder's: the value to decode into, this holder's alone; a blank one when it was
    // shared, rather than a copy about to be overwritten.
    T& value_to_decode();
    // The decoder's: the bytes the value was just decoded from on that side.
    void keep_bytes(std::span<const std::uint8_t> bytes, Side side);
    // The decoder's: the value was just decoded on that side from the whole segment of that serial.
    void keep_segment(std::uint64_t serial, Side side);

  private:
    // What an encoding in segments reads of every row comes first, in the cache line of the count
    // that a copy of the row touches anyway, not after a value of hundreds of bytes.
    struct Node {
        explicit Node(const T& held) : value(held) {}
        explicit Node(T&& held) : value(std::move(held)) {}

        std::atomic<bool> encoded{false};
        // Names the bytes while they are kept.
        std::uint64_t serial = 0;
        std::vector<std::uint8_t> bytes;
        // Set with the bytes or the segment when a decoder kept them; an encoding's bytes are
        // trusted by no decoder, as they were never checked.
        bool decoded = false;
        Side decoded_on = Side::core;
        std::uint64_t decoded_segment = 0;
        std::mutex encoding;
        T value;
    };

    T& own();

    std::shared_ptr<Node> node_;
};

}  // namespace orvella::wire

// At global scope, beside a record that holds a Shared<T>: T's members are instantiated elsewhere.
#define ORVELLA_WIRE_SHARED_DECLARE(...) extern template class orvella::wire::Shared<__VA_ARGS__>
