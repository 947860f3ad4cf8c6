/*
 * Applies events to a date picker's state and derives from that state the options to show, the
 * selected option and the resulting date. The state has two parts: `choice`, which is what counts,
 * and `custom`, the typed expression while it is open. Opening and editing an expression touch
 * only `custom`; submitting it moves its parsed date into `choice` and closes it. No clock is read
 * here: callers pass in `today`, and a stored offset is turned into a date against it on each
 * request.
 */
#include "app/core/forms/date/date_picker.hpp"

#include <fmt/format.h>

#include "lib/log/log.hpp"
#include "lib/temporal/query.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::forms::forms::date::date_picker {
namespace {

using temporal::date::Date;
using temporal::offset::RelativeOffset;

constexpr std::string_view kLogTarget = "forms::forms::date::date_picker";

// The text between double quotes with quotes, backslashes and control characters escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // The cast matters where `char` is signed: bytes from 0x80 up would be negative
                // and count as control characters. As written they pass through unchanged, which
                // keeps UTF-8 text whole.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    out += fmt::format("\\u{{{:x}}}", static_cast<unsigned>(c));
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// The way back from a stored choice to the option that stands for it, shared by `options` and
// `selection`. It never yields `Custom`, since an open expression is not a choice.
DatePickerOption option_for(const DateChoice& choice) {
    return orvella::visit(
        Overloaded{
            [](const NoDate&) { return DatePickerOption{DatePickerOption::None{}}; },
            [](const RelativeOffset& offset) {
                return DatePickerOption{DatePickerOption::Offset{offset}};
            },
            [](const Date& date) { return DatePickerOption::from_date(date); },
        },
        choice);
}

// `value()` takes the interval without a check, so this helper and the two below are meant for
// fixed counts that `Interval` accepts, such as those in `options`.
RelativeOffset in_days(std::uint64_t count) {
    return {RelativeOffset::Days{temporal::recurrence::Interval::from(count).value()}};
}
RelativeOffset in_weeks(std::uint64_t count) {
    return {RelativeOffset::InWeeks{temporal::recurrence::Interval::from(count).value()}};
}
RelativeOffset in_months(std::uint64_t count) {
    return {RelativeOffset::InMonths{temporal::recurrence::Interval::from(count).value()}};
}

}  // namespace

std::string to_string(const DatePickerEvent& event) {
    using E = DatePickerEvent;
    return orvella::visit(
        Overloaded{
            [](const E::Select& select) {
                return "select " + date_picker_option::to_string(select.option);
            },
            [](const E::EditExpression&) -> std::string { return "date expression [REDACTED]"; },
            [](const E::DismissExpression&) -> std::string { return "dismiss expression"; },
            [](const E::SubmitExpression&) -> std::string { return "submit expression"; },
        },
        event.value);
}

void DatePicker::update(const DatePickerEvent& event, Date today) {
    using E = DatePickerEvent;
    using O = DatePickerOption;
    // Each option that is accepted as a choice also closes an open expression, dropping its text.
    // A refused one returns before either field is touched.
    const auto select = [&](const O& option) {
        orvella::visit(
            Overloaded{
                [&](const O::None&) {
                    // `required` only blocks clearing. A picker that starts without a date stays
                    // without one until something is chosen.
                    if (required) {
                        ORVELLA_LOG_WARN(kLogTarget,
                                         "ignoring an attempt to clear a required date");
                        return;
                    }
                    choice = NoDate{};
                    custom.reset();
                },
                [&](const O::Offset& offset) {
                    choice = offset.offset;
                    custom.reset();
                },
                [&](const O::Date& date) {
                    // The option carries its date as text, so it is parsed before anything is
                    // assigned; on failure the earlier choice and any open expression remain.
                    const auto parsed = Date::from_str(date.iso);
                    if (!parsed) {
                        ORVELLA_LOG_WARN(
                            kLogTarget,
                            fmt::format("ignoring unparseable date option {}: {}", quoted(date.iso),
                                        temporal::error::to_string(parsed.error())));
                        ORVELLA_LOG_WARN(kLogTarget,
                                         "date picker received an invalid date option; ignoring");
                        return;
                    }
                    choice = *parsed;
                    custom.reset();
                },
                [&](const O::Custom&) {
                    // The expression starts from the current choice, or from today if there is
                    // none. `choice` itself is left alone, so dismissing brings the earlier
                    // selection back. Choosing `Custom` again while it is open replaces the typed
                    // text with this seed.
                    const Date seed = resolved(today).value_or(today);
                    // The seed is stored as already parsed, so it can be submitted unedited. Doing
                    // so turns an offset such as tomorrow into a fixed date that no longer moves
                    // with today.
                    custom = CustomExpression{seed.into_iso_string(), seed};
                },
            },
            option.value);
    };
    orvella::visit(
        Overloaded{
            [&](const E::Select& selected) { select(selected.option); },
            [&](const E::EditExpression& edit) {
                if (!custom) {
                    ORVELLA_LOG_WARN(kLogTarget,
                                     "date expression edit with no active custom picker; ignoring");
                    return;
                }
                // The text is kept even when it does not parse, so half-typed input is not lost
                // between edits.
                custom->text = edit.text;
                const auto parsed = temporal::query::try_parse_date(edit.text, today);
                // A failed parse clears the date of the previous text; otherwise a submit would
                // take a date that the text no longer says. Submit does not parse again, so
                // relative wording keeps the `today` of the last edit.
                custom->parsed = parsed ? std::optional{*parsed} : std::nullopt;
                if (!parsed) {
                    // The typed text stays out of the log.
                    ORVELLA_LOG_WARN(kLogTarget,
                                     "date expression is not currently parseable [REDACTED]: "
                                     "DateParseError([REDACTED])");
                }
            },
            [&](const E::DismissExpression&) { custom.reset(); },
            [&](const E::SubmitExpression&) {
                if (!custom) {
                    ORVELLA_LOG_WARN(
                        kLogTarget,
                        "date expression submit with no active custom picker; ignoring");
                    return;
                }
                // The expression stays open with its text, so the user can correct it or dismiss
                // it.
                if (!custom->parsed) {
                    ORVELLA_LOG_WARN(
                        kLogTarget, "unparseable date expression submitted; keeping workflow open");
                    return;
                }
                choice = *custom->parsed;
                custom.reset();
            },
        },
        event.value);
}

std::vector<DatePickerOption> DatePicker::options(Date today) const {
    std::vector<DatePickerOption> list;
    if (!required) {
        list.push_back({DatePickerOption::None{}});
    }
    // Today is offered as a fixed date in both modes: once chosen it stays that day, unlike the
    // offsets below.
    list.push_back(DatePickerOption::from_date(today));
    if (future) {
        for (const auto& offset :
             {RelativeOffset{RelativeOffset::Tomorrow{}}, in_days(2), in_days(3), in_weeks(1),
              in_weeks(2), in_months(1), in_months(3), in_months(6)}) {
            list.push_back({DatePickerOption::Offset{offset}});
        }
    } else {
        // Past days are fixed dates too. With `future` clear, the ready-made dates are today and
        // 1, 2, 3 and 7 days before it.
        for (const std::uint64_t days_ago : std::initializer_list<std::uint64_t>{1, 2, 3, 7}) {
            list.push_back(DatePickerOption::from_date(today.sub_days(days_ago)));
        }
    }
    // The current choice may match an entry above, or be a date from a submitted expression that
    // none of them covers. It goes through `push_option`, not `push_back` like the others.
    date_picker_option::push_option(list, option_for(choice));
    list.push_back({DatePickerOption::Custom{}});
    return list;
}

DatePickerOption DatePicker::selection() const {
    // An open expression takes precedence even though `choice` still holds the earlier selection.
    if (custom) {
        return {DatePickerOption::Custom{}};
    }
    return option_for(choice);
}

// Looks at `choice` alone. While an expression is open this still returns the earlier date, which
// is also what the seed in `update` relies on.
std::optional<Date> DatePicker::resolved(Date today) const {
    return orvella::visit(Overloaded{
                              [](const NoDate&) -> std::optional<Date> { return std::nullopt; },
                              [&](const RelativeOffset& offset) -> std::optional<Date> {
                                  return offset.resolve_from(today);
                              },
                              [](const Date& date) -> std::optional<Date> { return date; },
                          },
                          choice);
}

}  // namespace orvella::forms::forms::date::date_picker
