// temporal::timezone::Timezone: the zone in which the user's calendar dates are counted.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "lib/result/result.hpp"
#include "lib/temporal/date.hpp"

namespace orvella::temporal::time {
struct Instant;
}  // namespace orvella::temporal::time

namespace orvella::temporal::timezone {

// Either UTC or one zone of the IANA database. The text UTC always reads as `utc()`, never as
// the database zone of that name.
class Timezone {
  public:
    static Timezone utc() { return Timezone{std::string{}}; }
    // "UTC", or an IANA zone name matched exactly (letter case included).
    static Result<Timezone, error::Error> from_str(std::string_view text);
    // The machine's zone: $TZ when set, else the zone /etc/localtime names. $TZ is read as a zone
    // name or path, else as a POSIX rule of a fixed whole-hour offset ("UTC0", "EST5"); a rule
    // with daylight saving or minutes has no zone to stand for it and is refused.
    static Result<Timezone, error::Error> system();
    // The zone /etc/localtime names, whatever $TZ says.
    static Result<Timezone, error::Error> machine();

    bool is_utc() const { return iana_name_.empty(); }
    // The IANA name, or "UTC".
    std::string_view name() const;

    // The calendar date at `instant` in this zone, daylight saving included.
    Result<date::Date, error::Error> date_at(const time::Instant& instant) const;

    friend bool operator==(const Timezone&, const Timezone&) = default;

  private:
    explicit Timezone(std::string iana_name) : iana_name_(std::move(iana_name)) {}

    std::string iana_name_;  // empty for UTC
};

// The zone's name, as Display.
std::string to_string(const Timezone& zone);
// "Utc" or "Named(Europe/Paris)", for logs.
std::string debug_string(const Timezone& zone);
std::ostream& operator<<(std::ostream& out, const Timezone& zone);

}  // namespace orvella::temporal::timezone

#include "lib/temporal/error.hpp"
