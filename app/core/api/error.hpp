// The server API's refusal of a value its types cannot hold; its display text becomes the
// decoding failure of the document the value was read from.
#pragma once

#include <string>

#include "lib/variant/variant.hpp"

namespace orvella::api::error {

struct Error {
    struct DeletionConfirmationMismatch {
        friend bool operator==(const DeletionConfirmationMismatch&,
                               const DeletionConfirmationMismatch&) = default;
    };
    struct InvalidEnum {
        std::string detail;
        friend bool operator==(const InvalidEnum&, const InvalidEnum&) = default;
    };
    struct InvalidInteger {
        std::string detail;
        friend bool operator==(const InvalidInteger&, const InvalidInteger&) = default;
    };
    Variant<DeletionConfirmationMismatch, InvalidEnum, InvalidInteger> value;
    friend bool operator==(const Error&, const Error&) = default;
};

std::string to_string(const Error& error);

}  // namespace orvella::api::error
