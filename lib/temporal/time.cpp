/*
 * Converts between RFC 3339 text, system clock times, calendar fields and Instant, a count of
 * seconds and nanoseconds since 1970. Both text readers share one strict parser, which fills
 * Fields through a cursor, and one conversion that removes the offset; they differ in whether a
 * non-zero offset is allowed. Printing goes the other way, through the UTC calendar date and
 * second of day. A leap second travels through all of this as second 59 with a billion or more
 * nanoseconds, and it prints as second 60 again.
 */
#include "lib/temporal/time.hpp"

#include <fmt/format.h>

#include <optional>
#include <ostream>

namespace orvella::temporal::time {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// A cursor over an RFC 3339 text; every read either consumes what it expects or fails.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads exactly count digits. On failure the position does not move, and the subtraction
    // cannot wrap because at_ stays within the text.
    std::optional<int> digits(std::size_t count) {
        if (text_.size() - at_ < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[at_ + i];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        at_ += count;
        return value;
    }

    // Looks at the next character without consuming it; false at the end of the text.
    bool one_of(std::string_view accepted) {
        return at_ < text_.size() && accepted.find(text_[at_]) != std::string_view::npos;
    }

    // Has no bounds check of its own: call it only after one_of has returned true.
    char take() { return text_[at_++]; }
    bool done() const { return at_ == text_.size(); }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The values as written, before the offset is applied; second may be 60.
struct Fields {
    std::chrono::year_month_day date;
    int hour;
    int minute;
    int second;
    std::uint32_t fraction_nanos;
    int offset_minutes;
};

// A missing value counts as out of range, so callers may dereference once this has returned true.
bool in_range(std::optional<int> value, int low, int high) {
    return value && *value >= low && *value <= high;
}

// Gives each digit its place value, so short fractions need no padding: "5" is 500,000,000 and
// "05" is 50,000,000. At least one digit is required.
std::optional<std::uint32_t> read_fraction(Reader& reader) {
    std::uint32_t nanos = 0;
    std::uint32_t scale = kNanosPerSecond / 10;
    std::size_t count = 0;
    while (reader.one_of("0123456789")) {
        const auto digit = static_cast<std::uint32_t>(reader.take() - '0');
        // Digits beyond nanoseconds are read and dropped.
        nanos += digit * scale;
        // Reaches 0 after nine digits, so further ones add nothing and nanos cannot exceed
        // 999,999,999.
        scale /= 10;
        ++count;
    }
    return count == 0 ? std::nullopt : std::optional{nanos};
}

std::optional<int> read_offset_minutes(Reader& reader) {
    if (reader.one_of("Zz")) {
        reader.take();
        return 0;
    }
    if (!reader.one_of("+-")) {
        return std::nullopt;
    }
    const int sign = reader.take() == '-' ? -1 : 1;
    const auto hours = reader.digits(2);
    if (!in_range(hours, 0, 23) || !reader.one_of(":")) {
        return std::nullopt;
    }
    reader.take();
    const auto minutes = reader.digits(2);
    if (!in_range(minutes, 0, 59)) {
        return std::nullopt;
    }
    // The sign covers hours and minutes together: "-05:30" gives -330. Both "+00:00" and "-00:00"
    // give 0.
    return sign * (*hours * 60 + *minutes);
}

// date-time = full-date ("T" / "t" / " ") partial-time time-offset
std::optional<Fields> read_rfc3339(std::string_view text) {
    Reader reader(text);
    Fields fields{};
    const auto year = reader.digits(4);
    if (!year || !reader.one_of("-")) {
        return std::nullopt;
    }
    reader.take();
    const auto month = reader.digits(2);
    if (!month || !reader.one_of("-")) {
        return std::nullopt;
    }
    reader.take();
    const auto day = reader.digits(2);
    if (!day) {
        return std::nullopt;
    }
    fields.date = std::chrono::year{*year} / std::chrono::month{static_cast<unsigned>(*month)} /
                  std::chrono::day{static_cast<unsigned>(*day)};
    // The digits are not range-checked until here; ok() refuses month 13 or February 29 in a
    // common year.
    if (!fields.date.ok() || !reader.one_of("Tt ")) {
        return std::nullopt;
    }
    reader.take();
    const auto hour = reader.digits(2);
    if (!in_range(hour, 0, 23) || !reader.one_of(":")) {
        return std::nullopt;
    }
    reader.take();
    const auto minute = reader.digits(2);
    if (!in_range(minute, 0, 59) || !reader.one_of(":")) {
        return std::nullopt;
    }
    reader.take();
    const auto second = reader.digits(2);
    // Second 60 is accepted in any minute, as there is no table of real leap seconds to check
    // against.
    if (!in_range(second, 0, 60)) {
        return std::nullopt;
    }
    fields.hour = *hour;
    fields.minute = *minute;
    fields.second = *second;
    if (reader.one_of(".")) {
        reader.take();
        const auto fraction = read_fraction(reader);
        if (!fraction) {
            return std::nullopt;
        }
        fields.fraction_nanos = *fraction;
    }
    const auto offset = read_offset_minutes(reader);
    // Anything left after the offset, even a space, makes the whole text invalid.
    if (!offset || !reader.done()) {
        return std::nullopt;
    }
    fields.offset_minutes = *offset;
    return fields;
}

}  // namespace

// Whole seconds are split off first and the rest becomes nanoseconds, so nanos stays below one
// second whatever the clock's tick.
Instant Instant::from(std::chrono::system_clock::time_point time) {
    const auto since_epoch = time.time_since_epoch();
    if (since_epoch.count() < 0) {
        return Instant{};
    }
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(since_epoch);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch - whole);
    return Instant{static_cast<std::uint64_t>(whole.count()),
                   static_cast<std::uint32_t>(nanos.count())};
}

namespace {

// The instant the fields name, their offset taken away.
Instant at_utc(const Fields& fields) {
    // A leap second (second 60) is kept as second 59 plus a whole second of nanoseconds.
    const bool leap = fields.second == 60;
    // Local time minus its offset is UTC: 12:00 at +02:00 becomes 10:00Z. The sum is signed,
    // because an early date or a positive offset can take it below zero.
    const std::int64_t seconds =
        std::chrono::sys_seconds{std::chrono::sys_days{fields.date}}.time_since_epoch().count() +
        fields.hour * 3600 + fields.minute * 60 + (leap ? 59 : fields.second) -
        fields.offset_minutes * 60;
    // With seconds held at 59, 23:59:60.5 carries 1,500,000,000 nanoseconds. It therefore sorts
    // after 23:59:59.999 and before the following midnight.
    const std::uint32_t nanos = fields.fraction_nanos + (leap ? kNanosPerSecond : 0);
    // Only the seconds are raised to 0; the fraction is kept, so half a second before 1970 gives 0
    // seconds and 500,000,000 nanoseconds.
    return Instant{seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds), nanos};
}

Unexpected<error::Error> invalid_instant(std::string_view text) {
    return Unexpected{error::Error{error::Error::InvalidInstant{std::string(text)}}};
}

}  // namespace

Result<Instant, error::Error> Instant::from_rfc3339(std::string_view text) {
    const auto fields = read_rfc3339(text);
    if (!fields) {
        return invalid_instant(text);
    }
    // Checked after parsing, so a well-formed text with another offset gets its own error instead
    // of being called invalid.
    if (fields->offset_minutes != 0) {
        return Unexpected{error::Error{error::Error::NonUtcInstant{std::string(text)}}};
    }
    return at_utc(*fields);
}

Result<Instant, error::Error> Instant::from_rfc3339_at_any_offset(std::string_view text) {
    const auto fields = read_rfc3339(text);
    if (!fields) {
        return invalid_instant(text);
    }
    return at_utc(*fields);
}

UtcDateTime Instant::into_utc_datetime() const {
    // Later instants give midnight on 1970-01-01 with nanos 0, the same result as instant 0. The
    // check also keeps the signed casts and the date lookup below within range.
    if (seconds > kLastCalendarSecond) {
        return UtcDateTime{*date::Date::from_ymd(1970, 1, 1), 0, 0};
    }
    const auto whole_days = static_cast<std::int64_t>(seconds) / kSecondsPerDay;
    const auto day =
        date::Date::from_sys_days(std::chrono::sys_days{std::chrono::days{whole_days}});
    // nanos passes through unchanged and may reach a full second or more for a leap second, which
    // to_rfc3339 relies on.
    return UtcDateTime{
        *day, static_cast<std::uint32_t>(static_cast<std::int64_t>(seconds) % kSecondsPerDay),
        nanos};
}

std::string Instant::to_rfc3339() const {
    const auto utc = into_utc_datetime();
    const auto seconds_of_day = utc.second_of_day;
    // A leap second prints as second 60 with the rest of its fraction.
    const auto second = seconds_of_day % 60 + utc.nanos / kNanosPerSecond;
    // Removes the full second that a leap second carries, as it has already been added to the
    // printed second: 59 with 1,500,000,000 nanoseconds prints as 60.5 with three digits,
    // "60.500".
    const auto fraction = utc.nanos % kNanosPerSecond;
    std::string fraction_text;
    // The tests run from coarse to fine, so the shortest exact form wins: 500,000,000 prints
    // ".500", 1,500,000 prints ".001500" and 1 prints ".000000001".
    if (fraction == 0) {
        // Whole seconds carry no fraction.
    } else if (fraction % 1'000'000 == 0) {
        fraction_text = fmt::format(".{:03}", fraction / 1'000'000);
    } else if (fraction % 1'000 == 0) {
        fraction_text = fmt::format(".{:06}", fraction / 1'000);
    } else {
        fraction_text = fmt::format(".{:09}", fraction);
    }
    return fmt::format("{}T{:02}:{:02}:{:02}{}Z", utc.date.into_iso_string(), seconds_of_day / 3600,
                       seconds_of_day / 60 % 60, second, fraction_text);
}

// Shows the raw fields, so a leap second or an instant past the calendar's end stays visible where
// the RFC 3339 form would hide it.
std::string debug_string(const Instant& instant) {
    return fmt::format("Instant {{ seconds: {}, nanos: {} }}", instant.seconds, instant.nanos);
}

std::ostream& operator<<(std::ostream& out, const Instant& instant) {
    return out << instant.to_rfc3339();
}

}  // namespace orvella::temporal::time
