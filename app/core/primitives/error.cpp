/*
 * Turns an Error into its English message by visiting the case it holds. to_string passes a
 * stateless Message to the visit, and overload resolution on the case type picks the text.
 */
#include "app/core/primitives/error.hpp"

#include <utility>

namespace orvella::primitives::error {

namespace {

// No overload is generic, so a new alternative in Error::Case needs its own here.
struct Message {
    std::string operator()(const Error::InvalidEmail& e) const {
        return "email is not valid because of: " + e.reason;
    }
    std::string operator()(const Error::EmptyString&) const {
        return "a non empty string is required";
    }
    std::string operator()(const Error::MissingValue& e) const {
        return "expected " + e.name + " to have a value but it has no value";
    }
    std::string operator()(const Error::InvalidUuid& e) const {
        return "invalid uuid: " + e.description;
    }
    std::string operator()(const Error::InvalidVerificationCode&) const {
        return "verification code must be exactly 6 digits";
    }
    std::string operator()(const Error::EmptySecurityToken&) const {
        return "security token must not be empty";
    }
    std::string operator()(const Error::SecurityTokenPrefixMismatch& e) const {
        // The stored prefix has no underscore, so it is added here: "ct" gives "must start with
        // ct_".
        return "security token must start with " + e.prefix + "_";
    }
    std::string operator()(const Error::InvalidSecurityTokenPrefix& e) const {
        // The prefix comes last, so an empty one leaves the message ending after the colon and
        // space.
        return "security token prefix must be a non-empty stem without underscores: " + e.prefix;
    }
};

}  // namespace

Error Error::missing_value(std::string_view name) {
    return Error{MissingValue{std::string(name)}};
}

std::string to_string(const Error& error) {
    return orvella::visit(Message{}, error.value);
}

}  // namespace orvella::primitives::error
