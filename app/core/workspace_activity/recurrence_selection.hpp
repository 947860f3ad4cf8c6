// The recurrence chosen in the action form: none, a recurrence expression by its text, or the
// custom entry.
#pragma once

#include <string>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::workspace_activity::workflows::action {

struct RecurrenceSelection {
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    struct Selected {
        std::string expression;
        friend bool operator==(const Selected&, const Selected&) = default;
    };
    struct Custom {
        friend bool operator==(const Custom&, const Custom&) = default;
    };
    Variant<None, Selected, Custom> value;
    friend bool operator==(const RecurrenceSelection&, const RecurrenceSelection&) = default;
};

}  // namespace orvella::workspace_activity::workflows::action

ORVELLA_WIRE_VARIANT(orvella::workspace_activity::workflows::action::RecurrenceSelection,
                     "RecurrenceSelection", 3, none, selected, custom);
