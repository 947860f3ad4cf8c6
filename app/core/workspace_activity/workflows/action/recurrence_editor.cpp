/*
 * Holds the parts of a custom repetition as the texts a user picks and types, and turns them into
 * a recurrence expression and back. An editor starts from defaults taken from the start date;
 * reading an expression overwrites the parts that the expression names. Updates ignore names
 * outside the known lists but keep the interval as typed, so it is checked when the expression is
 * printed. Names are held in lower case and capitalized on printing. Reading ends by printing the
 * editor and parsing the result, so the parsing and printing code here must change together.
 */
#include "app/core/workspace_activity/workflows/action/recurrence_editor.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

#include "app/core/workspace_activity/trimmed_text.hpp"
#include "lib/temporal/calendar.hpp"
#include "lib/temporal/recurrence/schedule.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::action::recurrence_editor {

namespace {

// The order matters: frequency_of indexes this array with the alternative held by the
// RecurrenceSchedule. The words are singular, and expression() adds the "s".
constexpr std::array<std::string_view, 4> kFrequencies{"day", "week", "month", "year"};
// "next to last" has spaces, so read_on_part matches whole ordinals as prefixes instead of cutting
// at the first space.
constexpr std::array<std::string_view, 7> kOrdinals{"first", "second",       "third", "fourth",
                                                    "fifth", "next to last", "last"};
constexpr std::array<std::string_view, 3> kPlainDayKinds{"day", "weekday", "weekend day"};

// Changes A to Z alone. Other bytes, including those of multi-byte UTF-8 characters, pass through,
// and the locale plays no part.
std::string lower_ascii(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return lowered;
}

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& values, std::string_view text) {
    return std::find(values.begin(), values.end(), text) != values.end();
}

// Expects lower case: the names are lowered before comparing but the text is not, so "monday"
// matches and "Monday" does not. The cast relies on the weekdays being numbered from 0 without
// gaps.
bool is_weekday_name(std::string_view text) {
    for (unsigned number = 0; number < temporal::date::kWeekdayCount; ++number) {
        if (lower_ascii(to_string(static_cast<temporal::date::Weekday>(number))) == text) {
            return true;
        }
    }
    return false;
}

bool is_month_name(std::string_view text) {
    for (unsigned number = 0; number < temporal::date::kMonthCount; ++number) {
        if (lower_ascii(to_string(static_cast<temporal::date::Month>(number))) == text) {
            return true;
        }
    }
    return false;
}

// Decimal digits after an optional "+", no larger than `max`; none for anything else.
std::optional<std::uint32_t> parse_unsigned(std::string_view text, std::uint32_t max) {
    // "+7" reads as 7. A lone "+" leaves nothing and is rejected by the check below.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        // Checked after each digit, so the value cannot grow far past the maximum. With the
        // largest one passed here, 65535, the step above yields at most 655359, which fits in 32
        // bits.
        if (value > max) {
            return std::nullopt;
        }
    }
    return value;
}

// A day from 1 to kDaysOfMonthCount, or none. It says nothing about whether a particular month has
// that day.
std::optional<std::uint32_t> month_day_number(std::string_view text) {
    const auto value = parse_unsigned(text, UINT8_MAX);
    if (!value || *value < 1 || *value > temporal::date::kDaysOfMonthCount) {
        return std::nullopt;
    }
    return value;
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& element : items) {
        if (!text.empty()) {
            text += ", ";
        }
        text += element;
    }
    return text;
}

// at() throws if the schedule ever has an alternative without a word in kFrequencies.
std::string_view frequency_of(const temporal::recurrence::RecurrenceSchedule& schedule) {
    return kFrequencies.at(schedule.value.index());
}

// The canonical text after " on ": an ordinal and a day kind, or a list of month days.
void read_on_part(std::string_view after_on, std::vector<std::string>& month_days,
                  bool& ordinal_read, std::string& ordinal, std::string& day_kind) {
    constexpr std::string_view the = "the ";
    // Without "the " nothing is read, and the caller's defaults stay.
    if (!after_on.starts_with(the)) {
        return;
    }
    const auto rest = after_on.substr(the.size());
    // For "the first Monday", the rest "first Monday" matches the prefix "first ", giving the
    // ordinal "first" and the day kind "monday". The month days are left as they were.
    for (const auto candidate : kOrdinals) {
        const std::string prefix = std::string(candidate) + " ";
        if (rest.starts_with(prefix)) {
            ordinal_read = true;
            ordinal = std::string(candidate);
            day_kind = lower_ascii(rest.substr(prefix.size()));
            return;
        }
    }
    // No ordinal matched, so this is a list of days. It replaces the day taken from the start date
    // rather than adding to it.
    month_days.clear();
    for (auto element : elements(rest)) {
        // Drops the letters after the number, so "15th" becomes "15", the form in which month days
        // are held and checked.
        while (!element.empty() && std::isalpha(static_cast<unsigned char>(element.back()))) {
            element.pop_back();
        }
        month_days.push_back(std::move(element));
    }
}

}  // namespace

std::string to_string(const RecurrenceEditorEvent& event) {
    using Event = RecurrenceEditorEvent;
    return orvella::visit(
        orvella::Overloaded{[](const Event::Frequency& e) { return "frequency " + e.text; },
                            [](const Event::Interval& e) { return "interval " + e.text; },
                            [](const Event::Weekday& e) { return "weekday " + e.text; },
                            [](const Event::MonthDay& e) { return "month day " + e.text; },
                            [](const Event::Month& e) { return "month " + e.text; },
                            [](const Event::OrdinalMode& e) {
                                return std::string("ordinal mode ") +
                                       (e.enabled ? "true" : "false");
                            },
                            [](const Event::Ordinal& e) { return "ordinal " + e.text; },
                            [](const Event::DayKind& e) { return "day kind " + e.text; }},
        event.value);
}

// Fills in every choice from the start date, including those a weekly repetition does not use, so
// that switching the frequency finds values ready. A start on Monday, January 15 gives "monday",
// "15" and "january", and prints as "every 1 weeks on Monday".
RecurrenceEditor RecurrenceEditor::new_for(temporal::date::Date starting) {
    RecurrenceEditor editor;
    const auto weekday = lower_ascii(to_string(starting.weekday()));
    editor.frequency_ = "week";
    editor.interval_ = "1";
    editor.weekdays_ = {weekday};
    editor.month_days_ = {std::to_string(temporal::date::day_number(starting.day_of_month()))};
    editor.months_ = {lower_ascii(to_string(starting.month()))};
    editor.ordinal_ = "first";
    editor.day_kind_ = weekday;
    return editor;
}

// An editor showing the given expression, or none when the text does not parse or says something
// the editor's parts cannot express.
std::optional<RecurrenceEditor> RecurrenceEditor::from_expression(std::string_view text,
                                                                  temporal::date::Date starting) {
    using temporal::recurrence::RecurrenceSchedule;
    auto schedule = RecurrenceSchedule::parse(text, starting);
    if (!schedule) {
        return std::nullopt;
    }
    // Parts the expression does not mention keep the defaults of the start date.
    auto editor = new_for(starting);
    editor.frequency_ = std::string(frequency_of(*schedule));
    editor.interval_ = to_string(schedule->interval());

    // The parts are read from the schedule's canonical text, not from the text given, so the code
    // below has one spelling to deal with.
    const auto canonical = schedule->into_string(starting);
    const std::string_view view(canonical);
    constexpr std::string_view in = " in ";
    constexpr std::string_view on = " on ";
    if (const auto at = view.find(in); at != std::string_view::npos) {
        auto months = view.substr(at + in.size());
        // In a yearly text the months end where the day part begins: "January, March on the first
        // Monday" is cut to "January, March". Without a day part, find returns npos and the whole
        // text is kept.
        months = months.substr(0, months.find(on));
        editor.months_ = elements(months);
    }
    if (const auto at = view.find(on); at != std::string_view::npos) {
        const auto after_on = view.substr(at + on.size());
        // After " on " a weekly text lists weekday names; for other frequencies it holds an
        // ordinal or month days.
        if (editor.frequency_ == "week") {
            editor.weekdays_ = elements(after_on);
        } else {
            read_on_part(after_on, editor.month_days_, editor.ordinal_mode_, editor.ordinal_,
                         editor.day_kind_);
        }
    }

    // Only an editor that prints back to the same schedule stands for the expression.
    const auto printed = editor.expression();
    if (!printed) {
        return std::nullopt;
    }
    // Schedules are compared rather than texts, because the editor's wording, such as "every 1
    // weeks", may differ from the canonical one and still mean the same.
    auto reparsed = RecurrenceSchedule::parse(*printed, starting);
    if (!reparsed || *reparsed != *schedule) {
        return std::nullopt;
    }
    return editor;
}

// An unknown name is dropped without notice and leaves the editor as it was. The interval is the
// exception: it is stored unchecked, so the field can be empty or half typed, and expression()
// gives none until it is valid.
void RecurrenceEditor::update(const RecurrenceEditorEvent& event) {
    using Event = RecurrenceEditorEvent;
    orvella::visit(
        orvella::Overloaded{[this](const Event::Frequency& e) {
                                if (is_one_of(kFrequencies, e.text)) {
                                    frequency_ = e.text;
                                }
                            },
                            [this](const Event::Interval& e) { interval_ = e.text; },
                            [this](const Event::Weekday& e) {
                                if (is_weekday_name(e.text)) {
                                    // Weekdays, month days and months go through toggle, which
                                    // keeps the last one, so these lists do not become empty by
                                    // deselecting.
                                    toggle(weekdays_, e.text);
                                }
                            },
                            [this](const Event::MonthDay& e) {
                                if (month_day_number(e.text)) {
                                    toggle(month_days_, e.text);
                                }
                            },
                            [this](const Event::Month& e) {
                                if (is_month_name(e.text)) {
                                    toggle(months_, e.text);
                                }
                            },
                            [this](const Event::OrdinalMode& e) { ordinal_mode_ = e.enabled; },
                            [this](const Event::Ordinal& e) {
                                if (is_one_of(kOrdinals, e.text)) {
                                    ordinal_ = e.text;
                                }
                            },
                            [this](const Event::DayKind& e) {
                                if (is_one_of(kPlainDayKinds, e.text) || is_weekday_name(e.text)) {
                                    day_kind_ = e.text;
                                }
                            }},
        event.value);
}

// The expression the current parts stand for, or none when the interval is empty, not a number, 0
// or above 65535. Parts that do not belong to the frequency are left out but stay in the editor.
std::optional<std::string> RecurrenceEditor::expression() const {
    const auto interval = parse_unsigned(interval_, UINT16_MAX);
    if (!interval || *interval == 0) {
        return std::nullopt;
    }
    auto text = "every " + std::to_string(*interval) + " " + frequency_ + "s";
    // Ordinal mode may still be on after a switch to days or weeks; it then has no effect on the
    // text.
    const bool ordinal_part = ordinal_mode_ && (frequency_ == "month" || frequency_ == "year");
    if (frequency_ == "week") {
        std::vector<std::string> names;
        for (const auto& weekday : weekdays_) {
            names.push_back(capitalized(weekday));
        }
        text += " on " + joined(names);
    } else if (frequency_ == "year") {
        std::vector<std::string> names;
        for (const auto& month : months_) {
            names.push_back(capitalized(month));
        }
        // Months come before any day part, the order in which from_expression looks for " in " and
        // " on ".
        text += " in " + joined(names);
    }
    if (frequency_ == "month" && !ordinal_mode_) {
        std::vector<std::string> days;
        for (const auto& day : month_days_) {
            if (const auto number = month_day_number(day)) {
                // DayOfMonth counts from 0, so day 15 is cast from 14.
                days.emplace_back(to_string(static_cast<temporal::date::DayOfMonth>(*number - 1)));
            }
        }
        text += " on the " + joined(days);
    }
    // With an interval of 2, months, "first" and "monday", the text becomes "every 2 months on the
    // first Monday".
    if (ordinal_part) {
        // Weekday names are capitalized, while "day", "weekday" and "weekend day" stay in lower
        // case.
        const auto kind = is_weekday_name(day_kind_) ? capitalized(day_kind_) : day_kind_;
        text += " on the " + ordinal_ + " " + kind;
    }
    return text;
}

std::string capitalized(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    // The first character may take one or two UTF-16 units; cutting at a fixed length of one could
    // split a surrogate pair.
    const int32_t first_length = U16_LENGTH(unicode.char32At(0));
    icu::UnicodeString head(unicode, 0, first_length);
    // The root locale keeps the result independent of the user's language; under Turkish rules "i"
    // would become a dotted capital. Upper-casing may also lengthen the text, which is why the
    // head is kept apart and the rest appended.
    head.toUpper(icu::Locale::getRoot());
    head.append(unicode, first_length, unicode.length() - first_length);
    std::string result;
    head.toUTF8String(result);
    return result;
}

// Adds a value that is absent and removes one that is present, except when it is the only one:
// toggling "monday" in a list of just "monday" changes nothing. New values go to the end, so the
// printed order is the order of selection.
void toggle(std::vector<std::string>& list, std::string_view value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) {
        list.emplace_back(value);
    } else if (list.size() > 1) {
        list.erase(found);
    }
}

// Splits a list written with commas, "and" or both into trimmed, lower-case items: "Monday,
// Wednesday and Friday" gives "monday", "wednesday" and "friday". An empty text gives one empty
// item, not an empty list.
std::vector<std::string> elements(std::string_view text) {
    std::string joined_text;
    constexpr std::string_view conjunction = " and ";
    for (std::size_t at = 0; at < text.size();) {
        // The spaces are part of the match, so the letters "and" inside a word do not split it.
        if (text.substr(at).starts_with(conjunction)) {
            joined_text += ", ";
            at += conjunction.size();
        } else {
            joined_text += text[at];
            ++at;
        }
    }
    std::vector<std::string> items;
    std::string_view rest(joined_text);
    while (true) {
        const auto comma = rest.find(',');
        // The piece after the last comma is added before the loop ends, since substr with npos
        // takes all that remains.
        items.push_back(lower_ascii(trimmed_text(rest.substr(0, comma))));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return items;
}

}  // namespace orvella::workspace_activity::workflows::action::recurrence_editor
