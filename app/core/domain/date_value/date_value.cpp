#include "app/core/domain/date_value/date_value.hpp"

#include "app/core/primitives/white_space.hpp"

namespace orvella::domain::date_value {

Result<DateValue, temporal::error::Error> DateValue::from_str(std::string_view text) {
    return temporal::date::Date::from_str(primitives::text::trim_white_space(text))
        .transform([](temporal::date::Date date) { return from(date); });
}

}  // namespace orvella::domain::date_value
