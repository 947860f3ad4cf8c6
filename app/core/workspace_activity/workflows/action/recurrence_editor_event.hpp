// A step of the custom recurrence editor; the texts name the choice it toggles or sets.
#pragma once

#include <string>

#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::workspace_activity::workflows::action::recurrence_editor {

// Seven of the eight steps hold just a text, so the type alone tells which choice the text belongs
// to: a Weekday and a Month step with the same text compare unequal.
struct RecurrenceEditorEvent {
    struct Frequency {
        std::string text;
        friend bool operator==(const Frequency&, const Frequency&) = default;
    };
    // Text instead of a number, so that an empty or half-typed entry can be carried as it stands.
    struct Interval {
        std::string text;
        friend bool operator==(const Interval&, const Interval&) = default;
    };
    struct Weekday {
        std::string text;
        friend bool operator==(const Weekday&, const Weekday&) = default;
    };
    struct MonthDay {
        std::string text;
        friend bool operator==(const MonthDay&, const MonthDay&) = default;
    };
    struct Month {
        std::string text;
        friend bool operator==(const Month&, const Month&) = default;
    };
    // Carries the state itself, on or off, and not a request to flip it; a default-built step says
    // off.
    struct OrdinalMode {
        bool enabled = false;
        friend bool operator==(const OrdinalMode&, const OrdinalMode&) = default;
    };
    struct Ordinal {
        std::string text;
        friend bool operator==(const Ordinal&, const Ordinal&) = default;
    };
    struct DayKind {
        std::string text;
        friend bool operator==(const DayKind&, const DayKind&) = default;
    };
    Variant<Frequency, Interval, Weekday, MonthDay, Month, OrdinalMode, Ordinal, DayKind> value;
    friend bool operator==(const RecurrenceEditorEvent&, const RecurrenceEditorEvent&) = default;
};

}  // namespace orvella::workspace_activity::workflows::action::recurrence_editor

// The names stand in the same order as the alternatives of value, from frequency for Frequency to
// dayKind for DayKind, and 8 is their count, so a new step has to be added in both places.
ORVELLA_WIRE_VARIANT(
    orvella::workspace_activity::workflows::action::recurrence_editor::RecurrenceEditorEvent,
    "RecurrenceEditorEvent", 8, frequency, interval, weekday, monthDay, month, ordinalMode, ordinal,
    dayKind);
