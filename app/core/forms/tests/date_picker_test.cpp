/*
 * Checks a date picker from three sides: the option list it offers, the way events change its
 * choice and its open custom expression, and the text of options and events. The cases pass the
 * fixed day kToday, so offsets and typed phrases can be compared with literal dates. Update cases
 * send events in sequence to one picker, and each step starts from the state the previous one
 * left. Where events must be ignored, the whole picker is compared with a copy taken beforehand
 * and the captured warnings are matched in order.
 */
#include "app/core/forms/date/date_picker.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/log/record_capture.hpp"

namespace orvella::forms::forms::date::date_picker {
namespace {

using log::Level;
using log::testing::CapturedRecord;
using log::testing::RecordCapture;
using temporal::date::Date;
using temporal::offset::RelativeOffset;
using ::testing::ElementsAre;
using ::testing::Field;
using O = DatePickerOption;
using E = DatePickerEvent;

Date d(std::string_view text) {
    return Date::from_str_unchecked(text);
}
temporal::recurrence::Interval n(std::uint64_t count) {
    // A count of zero gives no interval, and value() needs one, so the cases here pass 1 or more.
    return temporal::recurrence::Interval::from(count).value();
}
O offset(RelativeOffset value) {
    return {O::Offset{std::move(value)}};
}
O date_option(std::string_view text) {
    return {O::Date{std::string(text)}};
}

// A Wednesday in the first week of January, so the past options cross a year boundary: seven days
// back is 2025-12-31.
const Date kToday = d("2026-01-07");

// Listed in the order the picker must offer them, since the comparison of option lists is ordered.
const std::vector<O> kFutureOffsets{
    offset({RelativeOffset::Tomorrow{}}),     offset({RelativeOffset::Days{n(2)}}),
    offset({RelativeOffset::Days{n(3)}}),     offset({RelativeOffset::InWeeks{n(1)}}),
    offset({RelativeOffset::InWeeks{n(2)}}),  offset({RelativeOffset::InMonths{n(1)}}),
    offset({RelativeOffset::InMonths{n(3)}}), offset({RelativeOffset::InMonths{n(6)}}),
};

std::vector<O> concat(std::vector<O> head, const std::vector<O>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The selection equals the today entry and so appears once: 1 date, 8 offsets and Custom make 10.
// A repeated selection would make 11.
TEST(DatePickerOptions, RequiredFuturePickerOnTodayDoesNotRepeatTheSelection) {
    const DatePicker picker{std::nullopt, kToday, true, true};
    const auto expected =
        concat(concat({date_option("2026-01-07")}, kFutureOffsets), {O{O::Custom{}}});
    EXPECT_EQ(picker.options(kToday), expected);
    EXPECT_EQ(picker.options(kToday).size(), 10u);
}

TEST(DatePickerOptions, OptionalPastPickerWithoutSelection) {
    const DatePicker picker{std::nullopt, NoDate{}, false, false};
    EXPECT_EQ(picker.options(kToday),
              (std::vector<O>{O{O::None{}}, date_option("2026-01-07"), date_option("2026-01-06"),
                              date_option("2026-01-05"), date_option("2026-01-04"),
                              date_option("2025-12-31"), O{O::Custom{}}}));
}

// An optional future picker lists None, today and the eight offsets first, which fill indices 0 to
// 9. A selection outside them lands at 10 and pushes Custom to 11.
TEST(DatePickerOptions, SelectionNotOfferedIsListedBeforeCustom) {
    const DatePicker later{std::nullopt, kToday.add_days(10), true, false};
    const auto options = later.options(kToday);
    ASSERT_EQ(options.size(), 12u);
    EXPECT_EQ(options[10], date_option("2026-01-17"));
    EXPECT_EQ(options[11], O{O::Custom{}});

    // A required picker with no date shows "none" only as its selection.
    const DatePicker required_none{std::nullopt, NoDate{}, true, true};
    // A required picker has no leading None, so only nine entries come before the selection and it
    // sits at index 9.
    EXPECT_EQ(required_none.options(kToday)[9], O{O::None{}});

    // NextWeek is its own alternative and is unequal to the listed InWeeks 1, so it is added as a
    // selection not offered.
    const DatePicker next_week{std::nullopt, RelativeOffset{RelativeOffset::NextWeek{}}, true,
                               false};
    EXPECT_EQ(next_week.options(kToday)[10], offset({RelativeOffset::NextWeek{}}));
}

TEST(DatePickerUpdate, SelectingReadyMadeChoices) {
    DatePicker picker{std::nullopt, NoDate{}, true, false};
    picker.update({E::Select{offset({RelativeOffset::Tomorrow{}})}}, kToday);
    EXPECT_EQ(picker.choice, DateChoice{RelativeOffset{RelativeOffset::Tomorrow{}}});
    // An offset is resolved against the today it is asked with.
    EXPECT_EQ(picker.resolved(kToday), d("2026-01-08"));
    EXPECT_EQ(picker.resolved(d("2026-02-01")), d("2026-02-02"));
    EXPECT_EQ(picker.selection(), offset({RelativeOffset::Tomorrow{}}));

    // The option carries only ISO text; the update parses it, which is why resolved gives a date
    // while selection turns it back into text.
    picker.update({E::Select{date_option("2026-03-01")}}, kToday);
    EXPECT_EQ(picker.resolved(kToday), d("2026-03-01"));
    EXPECT_EQ(picker.selection(), date_option("2026-03-01"));

    // None is accepted because the last flag is false, which makes this picker optional.
    picker.update({E::Select{O{O::None{}}}}, kToday);
    EXPECT_EQ(picker.resolved(kToday), std::nullopt);
    EXPECT_EQ(picker.selection(), O{O::None{}});
}

TEST(DatePickerUpdate, UnparseableDateOptionChangesNothingAndWarnsTwice) {
    RecordCapture capture("forms=debug");
    DatePicker picker{std::nullopt, kToday, true, false};
    const DatePicker before = picker;
    // February has no 30th, and the text also ends in a quote, so the first expected message must
    // show that quote escaped.
    picker.update({E::Select{date_option("2026-02-30\"")}}, kToday);
    EXPECT_EQ(picker, before);
    EXPECT_THAT(
        capture.records(Level::warn),
        ElementsAre(
            Field(&CapturedRecord::message,
                  "ignoring unparseable date option \"2026-02-30\\\"\": date is not a valid "
                  "format. Use YYYY-mm-dd format, surrounded by double quotes."),
            Field(&CapturedRecord::message,
                  "date picker received an invalid date option; ignoring")));
    EXPECT_EQ(capture.records(Level::warn)[0].target, "forms::forms::date::date_picker");
}

TEST(DatePickerUpdate, CustomExpressionSeededFromAnOffsetSubmitsAFixedDate) {
    DatePicker picker{std::nullopt, RelativeOffset{RelativeOffset::InWeeks{n(2)}}, true, false};
    picker.update({E::Select{O{O::Custom{}}}}, kToday);
    // Two weeks after 2026-01-07 is 2026-01-21. Opening fills both the text and its parsed date,
    // so a submit without any edit already has a date to take.
    EXPECT_EQ(picker.custom, (CustomExpression{"2026-01-21", d("2026-01-21")}));
    EXPECT_EQ(picker.selection(), O{O::Custom{}});
    // The open expression does not change what is chosen until it is submitted.
    EXPECT_EQ(picker.choice, DateChoice{RelativeOffset{RelativeOffset::InWeeks{n(2)}}});

    picker.update({E::SubmitExpression{}}, kToday);
    EXPECT_EQ(picker.custom, std::nullopt);
    EXPECT_EQ(picker.choice, DateChoice{d("2026-01-21")});
    // The submitted choice is a fixed day: asked on 2026-01-08 it stays the 21st, where the
    // InWeeks 2 offset would have moved on to the 22nd.
    EXPECT_EQ(picker.resolved(d("2026-01-08")), d("2026-01-21"));
}

TEST(DatePickerUpdate, CustomExpressionSeedsFromNoChoiceOrADate) {
    DatePicker picker{std::nullopt, NoDate{}, false, false};
    picker.update({E::Select{O{O::Custom{}}}}, kToday);
    // With no date chosen, the editor is seeded with today.
    EXPECT_EQ(picker.custom, (CustomExpression{"2026-01-07", kToday}));
    picker.update({E::EditExpression{"next friday"}}, kToday);
    // From Wednesday the 7th, next friday is two days on. The edit replaces the text and its
    // parsed date together.
    EXPECT_EQ(picker.custom, (CustomExpression{"next friday", d("2026-01-09")}));
    picker.update({E::SubmitExpression{}}, kToday);
    EXPECT_EQ(picker.choice, DateChoice{d("2026-01-09")});

    picker.update({E::Select{O{O::Custom{}}}}, kToday);
    EXPECT_EQ(picker.custom, (CustomExpression{"2026-01-09", d("2026-01-09")}));
    picker.update({E::DismissExpression{}}, kToday);
    // Comparing with a freshly built picker shows that dismissing closed the editor and left the
    // submitted date as the choice.
    EXPECT_EQ(picker, (DatePicker{std::nullopt, d("2026-01-09"), false, false}));
}

TEST(DatePickerUpdate, RefusedExpressionKeepsTheEditorOpenAndThePreviousDate) {
    RecordCapture capture("forms=debug");
    DatePicker picker{std::nullopt, d("2026-01-20"), true, false};
    picker.update({E::Select{O{O::Custom{}}}}, kToday);
    picker.update({E::EditExpression{"someday soon"}}, kToday);
    // Text that does not parse is kept as typed, with an empty date beside it.
    EXPECT_EQ(picker.custom, (CustomExpression{"someday soon", std::nullopt}));
    picker.update({E::SubmitExpression{}}, kToday);
    // The refused submit leaves the editor open, so the selection is still Custom while the
    // resolved date is the one chosen earlier.
    EXPECT_TRUE(picker.custom.has_value());
    EXPECT_EQ(picker.resolved(kToday), d("2026-01-20"));
    EXPECT_EQ(picker.selection(), O{O::Custom{}});
    const auto warnings = capture.records(Level::warn);
    // A fatal assertion, because the lines below index into the list.
    ASSERT_EQ(warnings.size(), 2u);
    // The typed text never reaches the log.
    EXPECT_EQ(warnings[0].message,
              "date expression is not currently parseable [REDACTED]: DateParseError([REDACTED])");
    EXPECT_EQ(warnings[1].message, "unparseable date expression submitted; keeping workflow open");
}

TEST(DatePickerUpdate, ExpressionEventsWithoutAnOpenEditorChangeNothing) {
    RecordCapture capture("forms=debug");
    DatePicker picker{std::nullopt, kToday, true, false};
    const DatePicker before = picker;
    picker.update({E::EditExpression{"tomorrow"}}, kToday);
    picker.update({E::SubmitExpression{}}, kToday);
    picker.update({E::DismissExpression{}}, kToday);
    EXPECT_EQ(picker, before);
    // Three events were sent but two warnings are expected: dismissing with no editor open is
    // silent.
    EXPECT_THAT(
        capture.records(Level::warn),
        ElementsAre(Field(&CapturedRecord::message,
                          "date expression edit with no active custom picker; ignoring"),
                    Field(&CapturedRecord::message,
                          "date expression submit with no active custom picker; ignoring")));
}

TEST(DatePickerUpdate, RequiredPickerCannotBeClearedEvenWhileEditing) {
    RecordCapture capture("forms=debug");
    DatePicker picker{std::nullopt, kToday, true, true};
    picker.update({E::Select{O{O::Custom{}}}}, kToday);
    // The copy is taken after the editor opens, so equality also covers the open expression, which
    // a refused clear must leave in place.
    const DatePicker editing = picker;
    picker.update({E::Select{O{O::None{}}}}, kToday);
    EXPECT_EQ(picker, editing);
    EXPECT_THAT(capture.records(Level::warn),
                ElementsAre(Field(&CapturedRecord::message,
                                  "ignoring an attempt to clear a required date")));
}

TEST(DatePickerText, OptionsAndEventsDisplay) {
    EXPECT_EQ(to_string(O{O::None{}}), "none");
    EXPECT_EQ(to_string(offset({RelativeOffset::Days{n(3)}})), "in 3 days");
    EXPECT_EQ(to_string(date_option("2026-01-07")), "2026-01-07");
    EXPECT_EQ(to_string(O{O::Custom{}}), "custom");
    EXPECT_EQ(to_string(E{E::Select{offset({RelativeOffset::Tomorrow{}})}}), "select tomorrow");
    // Typed text is redacted in an event's text, while a ready-made option is printed in full.
    EXPECT_EQ(to_string(E{E::EditExpression{"next friday"}}), "date expression [REDACTED]");
    EXPECT_EQ(to_string(E{E::DismissExpression{}}), "dismiss expression");
    EXPECT_EQ(to_string(E{E::SubmitExpression{}}), "submit expression");
    EXPECT_EQ(O::from_date(kToday), date_option("2026-01-07"));

    std::vector<O> list{O{O::None{}}};
    // The second None is dropped, while InMonths 1 and NextMonth count as different options, so
    // the list goes from 1 to 3.
    date_picker_option::push_option(list, O{O::None{}});
    date_picker_option::push_option(list, offset({RelativeOffset::InMonths{n(1)}}));
    date_picker_option::push_option(list, offset({RelativeOffset::NextMonth{}}));
    EXPECT_EQ(list.size(), 3u);
}

}  // namespace
}  // namespace orvella::forms::forms::date::date_picker
