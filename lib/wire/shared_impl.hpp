// The members of wire::Shared, for the one file per shared type that instantiates them, beside
// T's codec.
#pragma once

#include <memory>
#include <utility>

#include "lib/wire/detail/decode_walk.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::wire {

template <class T>
Shared<T>::Shared() : node_(std::make_shared<Node>(detail::make_blank<T>())) {}

template <class T>
Shared<T>::Shared(const T& value) : node_(std::make_shared<Node>(value)) {}

template <class T>
Shared<T>::Shared(T&& value) : node_(std::make_shared<Node>(std::move(value))) {}

template <class T>
bool Shared<T>::operator==(const Shared& other) const {
    if (node_ == other.node_) {
        return true;
    }
    // A value's encoding is one to one with it.
    if (node_->encoded.load(std::memory_order_acquire) &&
        other.node_->encoded.load(std::memory_order_acquire)) {
        // The acquire loads above make both vectors complete before they are read here.
        return node_->bytes == other.node_->bytes;
    }
    // Reached when either side has no bytes, as after keep_segment, which leaves encoded false.
    return node_->value == other.node_->value;
}

template <class T>
std::optional<Segment> Shared<T>::core_bytes() const {
    auto& node = *node_;
    if (!node.encoded.load(std::memory_order_acquire)) {
        const std::lock_guard lock(node.encoding);
        // Another holder may have finished the encoding while this one waited; the mutex already
        // orders that write, so a relaxed load is enough.
        if (!node.encoded.load(std::memory_order_relaxed)) {
            std::vector<std::uint8_t> bytes;
            // Encoding goes into a local vector, so a failure leaves the node as it was and the
            // next call tries again.
            if (!Codec<T>::encode_into(bytes, node.value, Side::core)) {
                return std::nullopt;
            }
            node.bytes = std::move(bytes);
            node.serial = new_segment_serial();
            // Stored last, since a caller that sees true skips the lock and reads bytes and serial
            // at once.
            node.encoded.store(true, std::memory_order_release);
        }
    }
    // Points into the node's own vector, so it holds only while the node lives and own() has not
    // cleared the bytes.
    return Segment{node.bytes, node.serial};
}

template <class T>
const std::vector<std::uint8_t>* Shared<T>::decoded_bytes(Side side) const {
    const auto& node = *node_;
    if (node.encoded.load(std::memory_order_acquire) && node.decoded && node.decoded_on == side) {
        return &node.bytes;
    }
    return nullptr;
}

template <class T>
std::uint64_t Shared<T>::decoded_segment(Side side) const {
    const auto& node = *node_;
    return node.decoded && node.decoded_on == side ? node.decoded_segment : 0;
}

template <class T>
T& Shared<T>::value_to_decode() {
    if (node_.use_count() > 1) {
        node_ = std::make_shared<Node>(detail::make_blank<T>());
        return node_->value;
    }
    // A sole holder's old value stays in place to be decoded over, while own() drops the bytes and
    // marks that described it.
    return own();
}

template <class T>
void Shared<T>::keep_bytes(std::span<const std::uint8_t> bytes, Side side) {
    // Written without the lock, so the node must be this holder's alone, as value_to_decode leaves
    // it.
    auto& node = *node_;
    node.bytes.assign(bytes.begin(), bytes.end());
    node.serial = new_segment_serial();
    node.decoded = true;
    node.decoded_on = side;
    node.encoded.store(true, std::memory_order_release);
}

template <class T>
void Shared<T>::keep_segment(std::uint64_t serial, Side side) {
    auto& node = *node_;
    // No bytes are stored and encoded is not set, so a later core_bytes still encodes the value,
    // under a new serial.
    node.decoded = true;
    node.decoded_on = side;
    node.decoded_segment = serial;
}

template <class T>
T& Shared<T>::own() {
    // With two holders the count is 2: this one moves to a new node holding only a copy of the
    // value, and the other keeps the old node with its bytes and serial.
    if (node_.use_count() > 1) {
        node_ = std::make_shared<Node>(node_->value);
    } else if (node_->encoded.load(std::memory_order_relaxed) || node_->decoded) {
        node_->encoded.store(false, std::memory_order_relaxed);
        node_->decoded = false;
        node_->decoded_segment = 0;
        node_->bytes = {};
    }
    return node_->value;
}

}  // namespace orvella::wire

// At global scope, in the source file that defines T's codec.
#define ORVELLA_WIRE_SHARED_DEFINE(...) template class orvella::wire::Shared<__VA_ARGS__>
