/*
 * Reads dates from text for both callers and the wire, with one parser, so both accept the same
 * input.
 */
#include "app/core/domain/date_value/date_value.hpp"

#include "app/core/domain/date_value/date_value_wire.hpp"
#include "app/core/primitives/white_space.hpp"

namespace orvella::domain::date_value {

// The text is written anew from the parsed date, so " 2024-03-05 " and "2024-03-05" give equal
// values.
Result<DateValue, temporal::error::Error> DateValue::from_str(std::string_view text) {
    return temporal::date::Date::from_str(primitives::text::trim_white_space(text))
        .transform([](temporal::date::Date date) { return from(date); });
}

}  // namespace orvella::domain::date_value

orvella::Result<orvella::domain::date_value::DateValue, std::string>
orvella::wire::Leaf<orvella::domain::date_value::DateValue>::from_wire(std::string text) {
    return orvella::domain::date_value::DateValue::from_str(text).transform_error(
        [](const orvella::temporal::error::Error& error) {
            return orvella::temporal::error::to_string(error);
        });
}
