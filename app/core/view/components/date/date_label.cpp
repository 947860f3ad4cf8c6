/*
 * Turns days and date picker choices into short catalog texts in the caller's locale. A picker
 * choice is dispatched on its kind: none and custom have fixed texts, an offset is worded from its
 * own kind and count, and a date is parsed and then worded by its distance in days from today.
 * Distances and offsets share several texts, such as the one for tomorrow, so the same day can
 * read alike whichever way it was chosen. No state is kept, so the caller must supply today on
 * each call.
 */
#include "app/core/view/components/date/date_label.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/strings/plural.hpp"
#include "lib/temporal/offset.hpp"

namespace orvella::view::components::date {

namespace {

using forms::forms::date::date_picker_option::DatePickerOption;
using temporal::offset::RelativeOffset;

std::string counted_date_text(std::string_view key, localization::Locale locale,
                              std::uint64_t count) {
    return plural::counted(key, localization::as_ref(locale), static_cast<std::size_t>(count));
}

// One of the named texts for a count of one, else the counted text.
std::string counted_or_single(std::uint16_t count, std::string_view single_key,
                              std::string_view counted_key, localization::Locale locale) {
    // A count of zero also takes the counted text, because just the exact value 1 has a text of
    // its own.
    return count == 1 ? catalog_text(single_key, locale)
                      : counted_date_text(counted_key, locale, count);
}

// The wording comes from the offset alone and is not resolved against today. An offset that
// happens to land on tomorrow therefore still reads by its own kind, for example as the next
// business day.
std::string offset_label(const RelativeOffset& offset, localization::Locale locale) {
    return visit(
        [&](const auto& kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, RelativeOffset::Tomorrow>) {
                return catalog_text("components.date.tomorrow", locale);
            } else if constexpr (std::is_same_v<Kind, RelativeOffset::NextBusinessDay>) {
                return catalog_text("components.date.next_business_day", locale);
            } else if constexpr (std::is_same_v<Kind, RelativeOffset::Days>) {
                // Days with a count of 1 gives the same text as Tomorrow, while a count of 3 gives
                // the in_days text with 3.
                return counted_or_single(kind.count.get(), "components.date.tomorrow",
                                         "components.date.in_days", locale);
            } else if constexpr (std::is_same_v<Kind, RelativeOffset::NextWeek>) {
                return catalog_text("components.date.next_week", locale);
            } else if constexpr (std::is_same_v<Kind, RelativeOffset::InWeeks>) {
                return counted_or_single(kind.count.get(), "components.date.in_one_week",
                                         "components.date.in_weeks", locale);
            } else if constexpr (std::is_same_v<Kind, RelativeOffset::NextMonth>) {
                return catalog_text("components.date.next_month", locale);
            } else if constexpr (std::is_same_v<Kind, RelativeOffset::InMonths>) {
                return counted_or_single(kind.count.get(), "components.date.in_one_month",
                                         "components.date.in_months", locale);
            } else if constexpr (std::is_same_v<Kind, RelativeOffset::NextYear>) {
                return catalog_text("components.date.next_year", locale);
            } else {
                // This last branch takes whatever kind is left and reads its count as years. A new
                // kind of offset needs its own branch above, or it would be worded as years if it
                // has a count and fail to compile if it has none. One year shares the text of
                // NextYear, whereas one week and one month have texts apart from NextWeek and
                // NextMonth.
                return counted_or_single(kind.count.get(), "components.date.next_year",
                                         "components.date.in_years", locale);
            }
        },
        offset.value);
}

}  // namespace

std::string relative_date_label_for_locale(temporal::date::Date date, temporal::date::Date today,
                                           localization::Locale locale) {
    // Positive when the date lies after today: with today 2026-12-12, the date 2026-12-14 gives 2
    // and 2026-12-11 gives -1.
    const std::int64_t days = date.signed_days_from(today);
    switch (days) {
        // A week has its own text just in the past. Seven days ahead falls through to the counted
        // text with 7.
        case -7:
            return catalog_text("components.date.one_week_ago", locale);
        case -1:
            return catalog_text("components.date.yesterday", locale);
        case 0:
            return catalog_text("components.date.today", locale);
        case 1:
            return catalog_text("components.date.tomorrow", locale);
        default:
            break;
    }
    // The sign picks the text and the count is passed without it, so -3 becomes the days_ago text
    // with 3. Zero and one day either way have already returned above.
    return days < 0 ? counted_date_text("components.date.days_ago", locale,
                                        static_cast<std::uint64_t>(-days))
                    : counted_date_text("components.date.in_days", locale,
                                        static_cast<std::uint64_t>(days));
}

std::string date_picker_option_label_for_locale(const DatePickerOption& option,
                                                temporal::date::Date today,
                                                localization::Locale locale) {
    return visit(
        [&](const auto& kind) -> std::string {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, DatePickerOption::None>) {
                return catalog_text("components.date.none", locale);
            } else if constexpr (std::is_same_v<Kind, DatePickerOption::Custom>) {
                return catalog_text("components.date.custom", locale);
            } else if constexpr (std::is_same_v<Kind, DatePickerOption::Offset>) {
                return offset_label(kind.offset, locale);
            } else {
                const auto parsed = temporal::date::Date::from_str(kind.iso);
                return parsed.has_value()
                           ? relative_date_label_for_locale(parsed.value(), today, locale)
                           : kind.iso;
            }
        },
        option.value);
}

}  // namespace orvella::view::components::date
