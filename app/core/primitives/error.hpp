// The refusals shared by every validated primitive value; each case has a fixed English message.
#pragma once

#include <string>
#include <string_view>

#include "lib/variant/variant.hpp"

namespace orvella::primitives::error {

// One value that can hold any of the refusals below, so different primitives can share a single
// error type in their Result. The text in a case is an owned std::string, so an error can outlive
// the input it was made for.
struct Error {
    // EmailAddress::from_str fills the reason with a phrase about the broken rule, from
    // syntax_refusal or its own length check, and not with the address itself.
    struct InvalidEmail {
        std::string reason;
        friend bool operator==(const InvalidEmail&, const InvalidEmail&) = default;
    };
    struct EmptyString {
        friend bool operator==(const EmptyString&, const EmptyString&) = default;
    };
    struct MissingValue {
        std::string name;
        friend bool operator==(const MissingValue&, const MissingValue&) = default;
    };
    struct InvalidUuid {
        std::string description;
        friend bool operator==(const InvalidUuid&, const InvalidUuid&) = default;
    };
    struct InvalidVerificationCode {
        friend bool operator==(const InvalidVerificationCode&,
                               const InvalidVerificationCode&) = default;
    };
    struct EmptySecurityToken {
        friend bool operator==(const EmptySecurityToken&, const EmptySecurityToken&) = default;
    };
    // The prefix is the bare stem, such as "ct"; the message adds the underscore.
    struct SecurityTokenPrefixMismatch {
        std::string prefix;
        friend bool operator==(const SecurityTokenPrefixMismatch&,
                               const SecurityTokenPrefixMismatch&) = default;
    };
    struct InvalidSecurityTokenPrefix {
        std::string prefix;
        friend bool operator==(const InvalidSecurityTokenPrefix&,
                               const InvalidSecurityTokenPrefix&) = default;
    };

    using Case =
        Variant<InvalidEmail, EmptyString, MissingValue, InvalidUuid, InvalidVerificationCode,
                EmptySecurityToken, SecurityTokenPrefixMismatch, InvalidSecurityTokenPrefix>;

    Case value;

    // A required value named `name` is absent.
    static Error missing_value(std::string_view name);

    // Compares the held case and its text, which is why even the cases without fields declare
    // equality.
    friend bool operator==(const Error&, const Error&) = default;
};

// The fixed English message of the refusal.
std::string to_string(const Error& error);

}  // namespace orvella::primitives::error
