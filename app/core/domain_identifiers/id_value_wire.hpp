// How identifier values cross the bridge: as their text. Decoding passes the text through
// `from_str`, so a text that is not a UUID refuses the whole message with the UUID parser's
// description of the fault.
#pragma once

#include <string>

#include "app/core/domain_identifiers/id_value.hpp"
#include "lib/result/result.hpp"
#include "lib/wire/describe.hpp"

template <class Kind>
struct orvella::wire::Leaf<orvella::domain_identifiers::IdValue<Kind>> {
    using Value = orvella::domain_identifiers::IdValue<Kind>;
    using Wire = std::string;

    static const std::string& to_wire(const Value& value) { return value.as_str(); }

    static orvella::Result<Value, std::string> from_wire(std::string text) {
        return Value::from_str(text).transform_error(
            [](const orvella::primitives::uuid::ParseError& error) { return error.description; });
    }
};
