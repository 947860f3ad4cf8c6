/*
 * Gives each temporal error two texts: a sentence that explains it, and a debug form with the case
 * name and its fields. Both functions pass the error's value to orvella::visit with a set of
 * lambdas, one for each case, and the lambda that matches builds the string. Neither set has a
 * catch-all, so a new case needs a lambda in both.
 */
#include "lib/temporal/error.hpp"

#include <ostream>

#include "lib/variant/overloaded.hpp"

namespace orvella::temporal::error {
std::string to_string(const Error& error) {
    using E = Error;
    // The lambdas that return a bare literal spell out std::string so that all of them return the
    // same type; otherwise theirs would be const char*.
    return orvella::visit(
        Overloaded{
            [](const E::InvalidDate&) -> std::string {
                return "date is not a valid format. Use YYYY-mm-dd format, surrounded by double "
                       "quotes.";
            },
            [](const E::InvalidRecurrence& e) {
                return "unable to parse recurrence string: " + e.text;
            },
            [](const E::InvalidOffset& e) { return "invalid offset: " + e.text; },
            [](const E::InvalidInstant& e) {
                return "instant is not a valid RFC 3339 timestamp (expected e.g. "
                       "`2026-06-17T12:00:00Z`): " +
                       e.text;
            },
            [](const E::NonUtcInstant& e) {
                return "instant must be UTC (offset must be zero, e.g. a `Z` suffix or "
                       "`+00:00`): " +
                       e.text;
            },
            [](const E::InvalidTimezone& e) { return "invalid IANA timezone: " + e.name; },
            [](const E::SystemTimezone&) -> std::string {
                // `source` is left out of this message, as it is for InvalidTimezone; only
                // debug_string shows it.
                return "unable to resolve the machine timezone";
            },
            [](const E::AmbiguousMidnight& e) {
                return "midnight is ambiguous for " + e.date.into_iso_string() + " in " +
                       e.timezone;
            },
            [](const E::NonexistentMidnight& e) {
                return "midnight does not exist for " + e.date.into_iso_string() + " in " +
                       e.timezone;
            },
            [](const E::CalendarOutOfRange&) -> std::string {
                return "calendar value is outside the supported range";
            },
        },
        error.value());
}

std::string debug_string(const Error& error) {
    using E = Error;
    // Wraps the text for cases with a single unnamed field, as in InvalidOffset("+25"). The
    // lambdas below that use it capture it by reference, which holds because they run before this
    // function returns.
    const auto quoted = [](const std::string& text) { return "(\"" + text + "\")"; };
    return orvella::visit(
        Overloaded{
            [](const E::InvalidDate&) -> std::string { return "InvalidDate"; },
            [&](const E::InvalidRecurrence& e) { return "InvalidRecurrence" + quoted(e.text); },
            [&](const E::InvalidOffset& e) { return "InvalidOffset" + quoted(e.text); },
            [&](const E::InvalidInstant& e) { return "InvalidInstant" + quoted(e.text); },
            [&](const E::NonUtcInstant& e) { return "NonUtcInstant" + quoted(e.text); },
            [](const E::InvalidTimezone& e) {
                return "InvalidTimezone { name: \"" + e.name + "\", source: \"" + e.source + "\" }";
            },
            [&](const E::SystemTimezone& e) { return "SystemTimezone" + quoted(e.source); },
            [](const E::AmbiguousMidnight& e) {
                // The date's own debug_string is found through its argument's namespace, so the
                // field reads as Date(2024-10-27), while the message above prints the bare ISO
                // text.
                return "AmbiguousMidnight { date: " + debug_string(e.date) + ", timezone: \"" +
                       e.timezone + "\" }";
            },
            [](const E::NonexistentMidnight& e) {
                return "NonexistentMidnight { date: " + debug_string(e.date) + ", timezone: \"" +
                       e.timezone + "\" }";
            },
            [](const E::CalendarOutOfRange&) -> std::string { return "CalendarOutOfRange"; },
        },
        error.value());
}

std::ostream& operator<<(std::ostream& out, const Error& error) {
    // Streams print the explanatory message, not the debug form.
    return out << to_string(error);
}

// Names the kind of value sought, not the text that failed to match: a bad weekday gives "matching
// variant not found for Weekday".
std::string to_string(const VariantNotFound& error) {
    return "matching variant not found for " + std::string(error.type_name);
}

}  // namespace orvella::temporal::error
