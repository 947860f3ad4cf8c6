// Hashes for the document's in-memory indexes, keyed with a secret drawn once per process: ids,
// keys and counters come from other devices, and crafted ones must not crowd one bucket.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvella::crdt::detail {

// SipHash of the bytes under the process's secret key.
std::uint64_t keyed_hash(std::span<const std::uint8_t> bytes) noexcept;

inline std::uint64_t keyed_hash(std::string_view text) noexcept {
    return keyed_hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Hashes every byte of an id (actor ids and change hashes).
template <class Id>
struct IdBytesHasher {
    std::size_t operator()(const Id& id) const noexcept {
        return static_cast<std::size_t>(keyed_hash(id.bytes));
    }
};

struct TextHasher {
    std::size_t operator()(std::string_view text) const noexcept {
        return static_cast<std::size_t>(keyed_hash(text));
    }
};

}  // namespace orvella::crdt::detail
