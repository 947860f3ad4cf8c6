// The shell's side of an action edit's date: the shell writes the changed date as text and
// leaves reading it as a calendar date to the core.
#pragma once

#include <string>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::app {

struct DateOperationValue {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    // "yyyy-MM-dd".
    struct Changed {
        std::string text;
        friend bool operator==(const Changed&, const Changed&) = default;
    };
    Variant<Unchanged, Changed> value;
    friend bool operator==(const DateOperationValue&, const DateOperationValue&) = default;
};

}  // namespace orvella::app

ORVELLA_WIRE_VARIANT(orvella::app::DateOperationValue, "DateOperationValue", 2, unchanged, changed);
