// Dates and instants written out in the locale's own words and calendar (CLDR patterns), each
// with a fixed English or ISO fallback when the locale cannot format it.
#pragma once

#include <string>
#include <string_view>

#include "app/core/localization/locale.hpp"
#include "lib/temporal/date.hpp"
#include "lib/temporal/time.hpp"

namespace orvella::view::components::date {

// The month alone ("Dec"); fallback the English three-letter month.
std::string month_label_for_locale(temporal::date::Date date, localization::Locale locale);
// Year, month and day ("Dec 12, 2026"); fallback the ISO date.
std::string full_date_label_for_locale(temporal::date::Date date, localization::Locale locale);
// The weekday, long ("Saturday") and short ("Sat"); both fall back to the full English name.
std::string full_weekday_label_for_locale(temporal::date::Date date, localization::Locale locale);
std::string short_weekday_label_for_locale(temporal::date::Date date, localization::Locale locale);
// Month and day ("Dec 12"); fallback the ISO date.
std::string month_day_date_label_for_locale(temporal::date::Date date, localization::Locale locale);
// Date and time to the minute in UTC, then " UTC"; a tag that does not parse is read as "en";
// fallback the RFC 3339 text, without the suffix.
std::string instant_date_time_label_for_locale(const temporal::time::Instant& instant,
                                               std::string_view locale_tag);

}  // namespace orvella::view::components::date
