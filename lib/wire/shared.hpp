// A wire value kept behind a pointer that its copies share: a copy costs a count, so a large value
// kept between renders (a list's row) is handed out again without copying it, and its bytes, once
// encoded, are written again as they are. The value never changes under another holder: the
// non-const accessors first copy it when it is shared, so a holder that changes its value changes
// its own (and forgets the bytes encoded of it). A decoded value keeps the bytes it was decoded
// from, so two renders' equal values compare by their bytes. Like Boxed, its members are only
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
#include <span>
#include <vector>

#include "lib/wire/errors.hpp"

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

    // The value's bytes as the core encodes it, made on first use and shared by the copies; none
    // when the value cannot be encoded.
    const std::vector<std::uint8_t>* core_bytes() const;
    // The decoder's: the bytes a decoder on that side kept with the value, none otherwise.
    const std::vector<std::uint8_t>* decoded_bytes(Side side) const;
    // The decoder's: the value to decode into, this holder's alone; a blank one when it was
    // shared, rather than a copy about to be overwritten.
    T& value_to_decode();
    // The decoder's: the bytes the value was just decoded from on that side.
    void keep_bytes(std::span<const std::uint8_t> bytes, Side side);

  private:
    struct Node {
        T value;
        std::atomic<bool> encoded{false};
        std::mutex encoding;
        std::vector<std::uint8_t> bytes;
        // Set with the bytes when a decoder kept them; an encoding's bytes are trusted by no
        // decoder, as they were never checked.
        bool decoded = false;
        Side decoded_on = Side::core;
    };

    T& own();

    std::shared_ptr<Node> node_;
};

}  // namespace orvella::wire

// At global scope, beside a record that holds a Shared<T>: T's members are instantiated elsewhere.
#define ORVELLA_WIRE_SHARED_DECLARE(...) extern template class orvella::wire::Shared<__VA_ARGS__>
