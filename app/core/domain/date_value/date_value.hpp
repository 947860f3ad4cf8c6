// A calendar date carried as its ISO text in command requests and view models; only text that
// reads as a date makes one.
#pragma once

#include <string>
#include <string_view>

#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::domain::date_value {

class DateValue {
  public:
    // The earliest date, 0001-01-01: the value a decoder starts from before it reads one.
    DateValue() : text_("0001-01-01") {}
    static DateValue from(temporal::date::Date date) { return DateValue(date.into_iso_string()); }
    // Trims white space and keeps the date's own ISO text.
    static Result<DateValue, temporal::error::Error> from_str(std::string_view text);

    const std::string& as_str() const { return text_; }
    // Cannot fail: the text was validated when the value was made.
    temporal::date::Date date() const { return temporal::date::Date::from_str_unchecked(text_); }

    friend bool operator==(const DateValue&, const DateValue&) = default;

  private:
    explicit DateValue(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

}  // namespace orvella::domain::date_value
