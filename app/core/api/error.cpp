/*
 * Picks the text by testing two alternatives in turn; the last return serves whatever remains, so
 * a new alternative needs its own test.
 */
#include "app/core/api/error.hpp"

namespace orvella::api::error {

std::string to_string(const Error& error) {
    if (const auto* invalid = orvella::get_if<Error::InvalidEnum>(&error.value)) {
        return "invalid enum: " + invalid->detail;
    }
    if (const auto* invalid = orvella::get_if<Error::InvalidInteger>(&error.value)) {
        return "invalid integer: " + invalid->detail;
    }
    return "account deletion confirmation does not match";
}

}  // namespace orvella::api::error
