/*
 * Converts change hashes and actor ids to lowercase hexadecimal, reads hashes back from it,
 * compares sets of heads and draws random actor ids. Both kinds of id share one encoder, while
 * parsing reports bad text as an error value.
 */
#include "lib/crdt/ids.hpp"

#include <sodium.h>

#include <algorithm>
#include <span>
#include <vector>

#include "lib/crdt/src/sodium.hpp"
#include "lib/hex/digit.hpp"

namespace orvella::crdt {

namespace {

constexpr std::string_view hex_digits = "0123456789abcdef";

std::string to_hex_text(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text.push_back(hex_digits[byte >> 4]);
        text.push_back(hex_digits[byte & 0x0f]);
    }
    return text;
}

}  // namespace

std::string ChangeHash::to_hex() const {
    return to_hex_text(bytes);
}

Result<ChangeHash, Error> ChangeHash::from_hex(std::string_view text) {
    ChangeHash hash;
    // Checked first, so the loop can read two characters for each byte without running past the
    // text.
    if (text.size() != hash.bytes.size() * 2) {
        return Unexpected{Error{Error::Code::invalid_hash_length}};
    }
    for (std::size_t index = 0; index < hash.bytes.size(); ++index) {
        const auto high = hex::digit_value(text[2 * index]);
        const auto low = hex::digit_value(text[2 * index + 1]);
        if (!high || !low) {
            return Unexpected{Error{Error::Code::invalid_hash_digit}};
        }
        // The first digit is the high half: values 3 and 15 give 63.
        hash.bytes[index] = static_cast<std::uint8_t>((*high << 4) | *low);
    }
    return hash;
}

bool same_heads(std::span<const ChangeHash> left, std::span<const ChangeHash> right) {
    if (left.size() != right.size()) {
        return false;
    }
    // Sorted copies make the order of heads irrelevant, while repeats still count: a, a, b differs
    // from a, b, b.
    std::vector<ChangeHash> sorted_left(left.begin(), left.end());
    std::vector<ChangeHash> sorted_right(right.begin(), right.end());
    std::ranges::sort(sorted_left);
    std::ranges::sort(sorted_right);
    return sorted_left == sorted_right;
}

std::string ActorId::to_hex() const {
    return to_hex_text(bytes);
}

ActorId ActorId::random() {
    // libsodium has to be initialised before its random generator is used.
    detail::ensure_sodium();
    ActorId actor;
    randombytes_buf(actor.bytes.data(), actor.bytes.size());
    return actor;
}

}  // namespace orvella::crdt
