/*
 * Reads a typed date by trying forms in turn: ISO text first, then, in lower case, a weekday
 * phrase, a fixed phrase and a counted phrase. Each phrase reader answers with a date or with
 * nothing, and nothing only passes the text on to the next reader. The refusal is made in one
 * place, after the last reader has passed. Counted phrases go through read_relative_count for
 * number and unit, then through move for the calendar step.
 */
#include "lib/temporal/query.hpp"

#include <array>
#include <limits>
#include <ostream>
#include <vector>

#include "lib/temporal/text.hpp"

namespace orvella::temporal::query {
namespace {

using date::Date;

// The position of a name is its weekday number, so the order must stay Monday first.
constexpr std::array<std::string_view, date::kWeekdayCount> kWeekdayNames{
    "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

struct RelativeCount {
    std::uint64_t count;
    TimeUnit unit;
};

bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

// "3d", "10days" as one word; "3 days", "+2 weeks" as two.
std::optional<RelativeCount> read_relative_count(std::string_view phrase) {
    const auto words = text::split_whitespace(phrase);
    std::string_view count_text;
    std::string_view unit_text;
    if (words.size() == 1) {
        const auto word = words.front();
        std::size_t digits = 0;
        while (digits < word.size() && is_ascii_digit(word[digits])) {
            ++digits;
        }
        // A single word must open with a digit, so "+3d" is refused here, while "+3 d" goes on to
        // parse_unsigned.
        if (digits == 0) {
            return std::nullopt;
        }
        count_text = word.substr(0, digits);
        unit_text = word.substr(digits);
    } else if (words.size() == 2) {
        count_text = words[0];
        unit_text = words[1];
    } else {
        return std::nullopt;
    }
    const auto count = text::parse_unsigned(count_text);
    const auto unit = parse_time_unit(unit_text);
    if (!count || !unit) {
        return std::nullopt;
    }
    return RelativeCount{*count, *unit};
}

// Caps the count instead of cutting off its upper bits: 4,294,967,297 would otherwise become 1 and
// move the date by a single month or year.
std::uint32_t limited_to_32_bits(std::uint64_t count) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

Date move(Date today, RelativeCount relative, bool forward) {
    switch (relative.unit) {
        case TimeUnit::Day:
            return forward ? today.add_days(relative.count) : today.sub_days(relative.count);
        case TimeUnit::Week: {
            // Tested before multiplying, since the product could wrap to a small number of days.
            // The answer is today, as for a move that leaves the calendar.
            if (relative.count > std::numeric_limits<std::uint64_t>::max() / 7) {
                return today;
            }
            const auto days = relative.count * 7;
            return forward ? today.add_days(days) : today.sub_days(days);
        }
        case TimeUnit::Month: {
            const auto months = limited_to_32_bits(relative.count);
            return forward ? today.add_months(months) : today.sub_months(months);
        }
        case TimeUnit::Year: {
            const auto years = limited_to_32_bits(relative.count);
            return forward ? today.add_years(years) : today.sub_years(years);
        }
    }
    return today;
}

// "last friday" and "next friday": the nearest such weekday strictly before or after today.
std::optional<Date> read_weekday_phrase(std::string_view lowered, Date today) {
    const bool last = lowered.starts_with("last ");
    if (!last && !lowered.starts_with("next ")) {
        return std::nullopt;
    }
    // Both prefixes are five characters long. "next week" also gets this far, names no weekday and
    // is left to read_fixed_phrase.
    const auto wanted = parse_weekday_name(lowered.substr(5));
    if (!wanted) {
        return std::nullopt;
    }
    const unsigned current = date::weekday_number(today.weekday());
    // Adding 7 before subtracting keeps the unsigned value from going below zero. On a Wednesday
    // (2), "last friday" (4) gives (2 + 7 - 4) % 7 = 5 days back, and "next friday" gives (4 + 7 -
    // 2) % 7 = 2 days on.
    const unsigned distance = last ? (current + 7 - *wanted) % 7 : (*wanted + 7 - current) % 7;
    // Today's own weekday means a full week away, not today.
    const unsigned days = distance == 0 ? 7 : distance;
    return last ? today.sub_days(days) : today.add_days(days);
}

std::optional<Date> read_fixed_phrase(std::string_view lowered, Date today) {
    if (lowered == "today") {
        return today;
    }
    if (lowered == "tomorrow") {
        return today.add_days(1);
    }
    if (lowered == "yesterday") {
        return today.sub_days(1);
    }
    if (lowered == "next week") {
        // Seven days on, not the coming Monday that RelativeOffset's NextWeek gives.
        return today.add_days(7);
    }
    if (lowered == "next month") {
        return today.add_months(1);
    }
    return std::nullopt;
}

// "in 3 days" forward, "3 days ago" backward.
std::optional<Date> read_relative_phrase(std::string_view lowered, Date today) {
    constexpr std::string_view kIn = "in ";
    constexpr std::string_view kAgo = " ago";
    bool forward = true;
    std::string_view phrase;
    // The "in " form is tested first, so "in 3 days ago" leaves the phrase "3 days ago", which has
    // three words and is refused.
    if (lowered.starts_with(kIn)) {
        phrase = text::trim(lowered.substr(kIn.size()));
    } else if (lowered.ends_with(kAgo)) {
        phrase = text::trim(lowered.substr(0, lowered.size() - kAgo.size()));
        forward = false;
    } else {
        return std::nullopt;
    }
    const auto relative = read_relative_count(phrase);
    if (!relative) {
        return std::nullopt;
    }
    return move(today, *relative, forward);
}

}  // namespace

std::string to_string(const DateParseError& error) {
    return "invalid date format: \"" + error.text + "\"";
}

std::ostream& operator<<(std::ostream& out, const DateParseError& error) {
    return out << to_string(error);
}

// Months have no one-letter form, so "3m" is refused while "3d", "3w" and "3y" are read.
std::optional<TimeUnit> parse_time_unit(std::string_view word) {
    if (word == "d" || word == "day" || word == "days") {
        return TimeUnit::Day;
    }
    if (word == "w" || word == "week" || word == "weeks") {
        return TimeUnit::Week;
    }
    if (word == "month" || word == "months") {
        return TimeUnit::Month;
    }
    if (word == "y" || word == "year" || word == "years") {
        return TimeUnit::Year;
    }
    return std::nullopt;
}

std::optional<unsigned> parse_weekday_name(std::string_view word) {
    for (unsigned i = 0; i < kWeekdayNames.size(); ++i) {
        if (word == kWeekdayNames[i]) {
            return i;
        }
    }
    return std::nullopt;
}

Result<Date, DateParseError> try_parse_date(std::string_view text, Date today) {
    const auto trimmed = text::trim(text);
    if (auto iso = Date::from_str(trimmed)) {
        return *iso;
    }
    const auto lowered = text::to_lower(trimmed);
    for (const auto read : {read_weekday_phrase, read_fixed_phrase, read_relative_phrase}) {
        if (auto date = read(lowered, today)) {
            return *date;
        }
    }
    return Unexpected{DateParseError{std::string(trimmed)}};
}

}  // namespace orvella::temporal::query
