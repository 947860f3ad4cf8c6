// temporal::recurrence::parser: reads the English recurrence text relative to a starting date.
//
//   daily | every 3 days | weekly on Monday and Thursday | monthly on the 1st and 15th
//   every 3 months on the last weekday | every 2 years in March on the first Monday
//
// Words are cut at single spaces; the parser never looks back. Every refusal is
// Error::InvalidRecurrence with a fixed message.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/error.hpp"
#include "lib/temporal/recurrence/schedule.hpp"

namespace orvella::temporal::recurrence::parser {

enum class FrequencyToken : std::uint8_t { Daily, Weekly, Monthly, Yearly, Every };
enum class GrammarToken : std::uint8_t { In, On, The };

// "daily", "weekly", "monthly", "yearly", "every".
std::string_view to_string(FrequencyToken token);
// "in", "on", "the".
std::string_view to_string(GrammarToken token);
// Any letter case.
Result<FrequencyToken, error::VariantNotFound> frequency_token_from_str(std::string_view word);

Result<RecurrenceSchedule, error::Error> parse(std::string_view text, date::Date starting);

}  // namespace orvella::temporal::recurrence::parser
