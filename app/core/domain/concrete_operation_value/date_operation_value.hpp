// The date half of an action edit: keep the action's date, or set it to this one. Intents send it
// to the core and the command feed reports it back, so both halves read and write it.
#pragma once

#include "app/core/domain/date_value/date_value.hpp"
#include "app/core/domain/date_value/date_value_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::domain::concrete_operation_value {

struct DateOperationValue {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    struct Changed {
        date_value::DateValue date;
        friend bool operator==(const Changed&, const Changed&) = default;
    };
    Variant<Unchanged, Changed> value;
    friend bool operator==(const DateOperationValue&, const DateOperationValue&) = default;
};

}  // namespace orvella::domain::concrete_operation_value

ORVELLA_WIRE_VARIANT(orvella::domain::concrete_operation_value::DateOperationValue,
                     "DateOperationValue", 2, unchanged, changed);
