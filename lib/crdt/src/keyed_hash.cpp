#include "lib/crdt/src/keyed_hash.hpp"

#include <sodium.h>

#include <array>

#include "lib/crdt/src/sodium.hpp"

namespace orvella::crdt::detail {

namespace {

using Key = std::array<std::uint8_t, crypto_shorthash_KEYBYTES>;

const Key& process_key() {
    static const Key key = [] {
        ensure_sodium();
        Key drawn{};
        crypto_shorthash_keygen(drawn.data());
        return drawn;
    }();
    return key;
}

}  // namespace

std::uint64_t keyed_hash(std::span<const std::uint8_t> bytes) noexcept {
    std::array<std::uint8_t, crypto_shorthash_BYTES> out{};
    crypto_shorthash(out.data(), bytes.data(), bytes.size(), process_key().data());
    std::uint64_t value = 0;
    for (const std::uint8_t byte : out) {
        value = (value << 8) | byte;
    }
    return value;
}

}  // namespace orvella::crdt::detail
