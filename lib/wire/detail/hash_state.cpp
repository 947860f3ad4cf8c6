/*
 * Keeps one 64-bit state that starts from the process seed and is replaced by a multiply-and-fold
 * at each word, so the order of the words matters. finish() folds once more without changing the
 * state, so feeding can go on afterwards.
 */
#include "lib/wire/detail/hash_state.hpp"

#include <cstring>
#include <random>

#include "lib/wire/describe.hpp"

namespace orvella::wire::detail {
namespace {

constexpr std::uint64_t multiplier = 0xa0761d6478bd642fULL;
constexpr std::uint64_t finisher = 0xe7037ed1a0b428dbULL;

// Drawn on first use and then fixed, so hashes compare only within one process.
std::uint64_t process_seed() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

// Folds the 128-bit product: every input bit reaches every output bit.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
    const UInt128 product = static_cast<UInt128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

}  // namespace

HashState::HashState() : state_(process_seed()) {}

void HashState::feed(std::uint64_t word) {
    state_ = mix(state_ ^ word, multiplier);
}

void HashState::feed_bytes(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, sizeof word);
        feed(word);
    }
    // The last 1 to 7 bytes are padded with zeros: 3 bytes, and the same 3 followed by a zero,
    // give the same word, so callers must feed the length too.
    if (i < bytes.size()) {
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
        feed(tail);
    }
}

std::uint64_t HashState::finish() const {
    return mix(state_, finisher);
}

}  // namespace orvella::wire::detail
