/*
 * Builds the sentence shown for an unreadable keychain item and recognises it later by its opening
 * words, so both functions must go on using the same constant.
 */
#include "app/core/model/initializing/credential_fetch_failure.hpp"

namespace orvella::model::initializing {

namespace {

constexpr std::string_view unread_credentials = "Stored Orvella credentials could not be read";

}  // namespace

std::string credential_fetch_failure(std::string_view message) {
    constexpr std::string_view blank = " \t\n\r\f\v";
    const auto first = message.find_first_not_of(blank);
    if (first == std::string_view::npos) {
        return std::string(unread_credentials) + ".";
    }
    const auto last = message.find_last_not_of(blank);
    // For " \n denied" the text starts at 3 and ends at 8, so 8 - 3 + 1 = 6 characters are kept.
    return std::string(unread_credentials) + ": " +
           std::string(message.substr(first, last - first + 1));
}

bool is_credential_fetch_failure(std::string_view failure) {
    return failure.starts_with(unread_credentials);
}

}  // namespace orvella::model::initializing
