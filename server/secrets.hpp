// The server's secrets: random tokens and codes, their SHA-256 digests (only digests are
// stored) and comparisons that take the same time whatever the bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/store/database.hpp"

namespace orvella::devserver::secrets {

store::Blob sha256(std::string_view text);
bool equal_in_constant_time(const store::Blob& left, const store::Blob& right);

std::string random_hex(std::size_t bytes);
std::array<std::uint8_t, 32> random_challenge();
// Six decimal digits, each equally likely.
std::string six_digit_code();

// A token's text is "<stem>_<id>_<secret>": the id finds the stored digest of the secret.
struct TokenFields {
    std::string id;
    std::string secret;
};
std::string token_text(std::string_view stem, const TokenFields& fields);
TokenFields new_token_fields();
// Nothing when the text is not a token of the stem in this form.
std::optional<TokenFields> split_token(std::string_view text, std::string_view stem);

}  // namespace orvella::devserver::secrets
