/*
 * Makes the server's random values with libsodium and provides the hashing and comparison that go
 * with them. A token is a stem, an id and a secret joined by underscores: new_token_fields draws
 * the two parts, token_text joins them, and split_token takes them apart again, accepting only
 * that exact form. No state is kept between calls.
 */
#include "server/secrets.hpp"

#include <sodium.h>

#include <algorithm>

#include "app/core/encryption/codec/hex.hpp"

namespace orvella::devserver::secrets {

namespace {

// Sizes count raw bytes; hex doubles them, so an id has 32 characters and a secret 64.
constexpr std::size_t id_bytes = 16;
constexpr std::size_t secret_bytes = 32;

bool is_lower_hex(std::string_view text, std::size_t bytes) {
    return text.size() == bytes * 2 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

store::Blob sha256(std::string_view text) {
    store::Blob digest(crypto_hash_sha256_BYTES);
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return digest;
}

bool equal_in_constant_time(const store::Blob& left, const store::Blob& right) {
    // sodium_memcmp takes one length for both sides, so the sizes must agree first.
    return left.size() == right.size() &&
           sodium_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string random_hex(std::size_t bytes) {
    std::vector<std::uint8_t> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return encryption::codec::encode_hex(buffer);
}

std::array<std::uint8_t, 32> random_challenge() {
    std::array<std::uint8_t, 32> challenge{};
    randombytes_buf(challenge.data(), challenge.size());
    return challenge;
}

std::string six_digit_code() {
    // The number lies between 0 and 999999, so it has at most six digits and the padding length
    // cannot go below zero: 42 becomes "000042".
    std::string code = std::to_string(randombytes_uniform(1'000'000));
    return std::string(6 - code.size(), '0') + code;
}

std::string token_text(std::string_view stem, const TokenFields& fields) {
    return std::string(stem) + "_" + fields.id + "_" + fields.secret;
}

TokenFields new_token_fields() {
    return {random_hex(id_bytes), random_hex(secret_bytes)};
}

std::optional<TokenFields> split_token(std::string_view text, std::string_view stem) {
    // If the text is just the stem, substr gives an empty view and the token is refused.
    if (!text.starts_with(stem) || text.substr(stem.size(), 1) != "_") {
        return std::nullopt;
    }
    text.remove_prefix(stem.size() + 1);
    const auto separator = text.find('_');
    if (separator == std::string_view::npos) {
        return std::nullopt;
    }
    TokenFields fields{std::string(text.substr(0, separator)),
                       std::string(text.substr(separator + 1))};
    // A further underscore would end up in the secret and fails here, as do upper-case digits and
    // wrong lengths.
    if (!is_lower_hex(fields.id, id_bytes) || !is_lower_hex(fields.secret, secret_bytes)) {
        return std::nullopt;
    }
    return fields;
}

}  // namespace orvella::devserver::secrets
