// A date value crosses the bridge as its ISO text; the core reads the text trimmed and refuses
// one that names no calendar date.
#pragma once

#include <string>

#include "app/core/domain/date_value/date_value.hpp"
#include "lib/result/result.hpp"
#include "lib/wire/describe.hpp"

template <>
struct orvella::wire::Leaf<orvella::domain::date_value::DateValue> {
    using Wire = std::string;
    static const std::string& to_wire(const orvella::domain::date_value::DateValue& value) {
        return value.as_str();
    }
    static orvella::Result<orvella::domain::date_value::DateValue, std::string> from_wire(
        std::string text);
};
