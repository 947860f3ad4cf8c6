// The text shown when a keychain item cannot be read at start-up.
#pragma once

#include <string>
#include <string_view>

namespace orvella::model::initializing {

// "Stored Orvella credentials could not be read: " and the keychain's message without surrounding
// white space, or the sentence alone when nothing is left of the message.
std::string credential_fetch_failure(std::string_view message);

// Whether a start-up failure's text is one `credential_fetch_failure` wrote.
bool is_credential_fetch_failure(std::string_view failure);

}  // namespace orvella::model::initializing
