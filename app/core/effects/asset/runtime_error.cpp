/*
 * Writes an asset runtime error in two forms, a readable sentence and a debug form with the case
 * name. Both visit the variant and let overload resolution choose: TooLarge has its own functions,
 * while the message cases share templates that look up their wording in one table by case index.
 */
#include "app/core/effects/asset/runtime_error.hpp"

#include <array>
#include <string_view>

#include "lib/wire/quoted_text.hpp"

namespace orvella::effects::asset {

namespace {

using TooLarge = AssetRuntimeError::TooLarge;
template <std::size_t Index>
using Message = AssetRuntimeError::Message<Index>;

struct MessageCase {
    std::string_view name;
    std::string_view prefix;
};

// Indexed by the case order; the first case, TooLarge, carries no message.
constexpr std::array<MessageCase, 5> message_cases{{{"TooLarge", ""},
                                                    {"Decrypt", "decrypt: "},
                                                    {"Encrypt", "encrypt: "},
                                                    {"Verify", "verify: "},
                                                    {"Runtime", "runtime: "}}};

std::string text(const TooLarge& error) {
    return "asset is too large: " + std::to_string(error.size) + " bytes (limit " +
           std::to_string(error.limit) + " bytes); resize the image and retry";
}

// The index is part of the type, so no case has to be tested at run time: a Message<1> holding
// "bad key" reads "decrypt: bad key". The lookup is unchecked, so every message case must have its
// row in the table.
template <std::size_t Index>
std::string text(const Message<Index>& error) {
    return std::string(message_cases[Index].prefix) + error.message;
}

std::string debug(const TooLarge& error) {
    return "TooLarge { size: " + std::to_string(error.size) +
           ", limit: " + std::to_string(error.limit) + " }";
}

template <std::size_t Index>
std::string debug(const Message<Index>& error) {
    // The debug form starts with the case name and leaves out the prefix that text() uses.
    std::string out(message_cases[Index].name);
    out += '(';
    wire::append_quoted(out, error.message);
    return out + ")";
}

}  // namespace

std::string AssetRuntimeError::to_string() const {
    return orvella::visit([](const auto& error) { return text(error); }, value);
}

std::string AssetRuntimeError::debug_string() const {
    return orvella::visit([](const auto& error) { return debug(error); }, value);
}

}  // namespace orvella::effects::asset
