// temporal::error::Error: every refusal of the temporal module, each with a fixed message.
#pragma once

#include <concepts>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "lib/temporal/date.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::temporal::error {

class Error {
  public:
    struct InvalidDate {
        friend bool operator==(const InvalidDate&, const InvalidDate&) = default;
    };
    struct InvalidRecurrence {
        std::string text;
        friend bool operator==(const InvalidRecurrence&, const InvalidRecurrence&) = default;
    };
    struct InvalidOffset {
        std::string text;
        friend bool operator==(const InvalidOffset&, const InvalidOffset&) = default;
    };
    struct InvalidInstant {
        std::string text;
        friend bool operator==(const InvalidInstant&, const InvalidInstant&) = default;
    };
    struct NonUtcInstant {
        std::string text;
        friend bool operator==(const NonUtcInstant&, const NonUtcInstant&) = default;
    };
    struct InvalidTimezone {
        std::string name;
        // The zone database's own reading error, for logs.
        std::string source;
        friend bool operator==(const InvalidTimezone&, const InvalidTimezone&) = default;
    };
    struct SystemTimezone {
        // The platform's zone-discovery error, for logs.
        std::string source;
        friend bool operator==(const SystemTimezone&, const SystemTimezone&) = default;
    };
    struct AmbiguousMidnight {
        date::Date date;
        // The zone's name (its Display text).
        std::string timezone;
        friend bool operator==(const AmbiguousMidnight&, const AmbiguousMidnight&) = default;
    };
    struct NonexistentMidnight {
        date::Date date;
        // The zone's name (its Display text).
        std::string timezone;
        friend bool operator==(const NonexistentMidnight&, const NonexistentMidnight&) = default;
    };
    struct CalendarOutOfRange {
        friend bool operator==(const CalendarOutOfRange&, const CalendarOutOfRange&) = default;
    };

    using Cases = orvella::Variant<InvalidDate, InvalidRecurrence, InvalidOffset, InvalidInstant,
                                   NonUtcInstant, InvalidTimezone, SystemTimezone,
                                   AmbiguousMidnight, NonexistentMidnight, CalendarOutOfRange>;

    template <class Case>
    requires std::constructible_from<Cases, Case> Error(
        Case error_case)  // NOLINT(google-explicit-constructor): each case is an Error
        : value_(std::move(error_case)) {}

    const Cases& value() const { return value_; }

    friend bool operator==(const Error&, const Error&) = default;

  private:
    Cases value_;
};

// The fixed message, as Display.
std::string to_string(const Error& error);
// The case name with its fields, for logs.
std::string debug_string(const Error& error);
std::ostream& operator<<(std::ostream& out, const Error& error);

// A text that names no case of an enumeration; carries the enumeration's name ("Month").
struct VariantNotFound {
    std::string_view type_name;
    friend bool operator==(const VariantNotFound&, const VariantNotFound&) = default;
};

std::string to_string(const VariantNotFound& error);

}  // namespace orvella::temporal::error
