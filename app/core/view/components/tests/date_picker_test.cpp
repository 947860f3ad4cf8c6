// The date picker's projection: options in order with stable identifiers and labels relative to
// today, a chosen date folded into the relative choice that reaches it, and the events of the
// caller's route on every option and button.
#include "app/core/view/components/date/date_picker.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/view/components/date/date_format.hpp"
#include "app/core/view/components/date/date_label.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "lib/temporal/offset.hpp"

namespace orvella::view::components::date {
namespace {

using forms::forms::date::date_picker::CustomExpression;
using forms::forms::date::date_picker::NoDate;
using localization::Locale;
using temporal::date::Date;
using temporal::offset::RelativeOffset;
using temporal::recurrence::Interval;

// A fixed day keeps the relative labels independent of the clock. The expected texts are counted
// from it: 2026-12-24 is 12 days ahead, and 2026-12-05 is 7 days back.
const Date kToday = Date::from_str_unchecked("2026-12-12");

// Every picker event becomes the time-change event; which root event a route builds is the
// caller's business.
model::Event routed(const DatePickerEvent&) {
    // The picker event is dropped, so a match with time_changed() shows that an option went
    // through the route, but not which event it passed.
    return testing::time_changed();
}

// The part of an option that the tables compare. Its select event is left out and is checked
// separately where it matters.
struct Row {
    std::string id;
    std::string label;
    bool selected;
};

// Keeps the view's order, because the position of an option is part of what the tests state.
std::vector<Row> rows(const DatePickerViewModel& view) {
    std::vector<Row> out;
    for (const auto& option : view.options) {
        out.push_back({option.id, option.label, option.selected});
    }
    return out;
}

// Compares position by position, so a row that is right but in the wrong place fails.
void expect_rows(const DatePickerViewModel& view, const std::vector<Row>& expected) {
    const auto actual = rows(view);
    // A differing size leaves this helper before the loop could index past the shorter list. The
    // calling test itself carries on after that.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Names the position in each failure message, since the three comparisons below look alike
        // for every row.
        SCOPED_TRACE("option " + std::to_string(i));
        EXPECT_EQ(actual[i].id, expected[i].id);
        EXPECT_EQ(actual[i].label, expected[i].label);
        EXPECT_EQ(actual[i].selected, expected[i].selected);
    }
}

// Fixes today, the language and the route, so that a test varies just the picker.
DatePickerViewModel english(const DatePicker& picker) {
    return DatePickerViewModel::from_picker_for_locale(picker, kToday, Locale::English, routed);
}

// The ten standing choices of a future picker that is not required. Today is identified as a date,
// while the later ones are offsets. The custom row is left for the caller to append, because a
// chosen date that no offset reaches has to go in front of it.
std::vector<Row> future_rows(bool none_selected) {
    return {
        {"none", "No date", none_selected},           {"date.2026-12-12", "Today", false},
        {"offset.tomorrow", "Tomorrow", false},       {"offset.in-2-days", "In 2 days", false},
        {"offset.in-3-days", "In 3 days", false},     {"offset.in-1-week", "In a week", false},
        {"offset.in-2-weeks", "In 2 weeks", false},   {"offset.next-month", "In 1 month", false},
        {"offset.in-3-months", "In 3 months", false}, {"offset.in-6-months", "In 6 months", false}};
}

// A default picker looks to the future, is not required and has no date, so "none" is the selected
// row and the list ends with custom, eleven rows in all.
TEST(DatePickerView, FuturePickerWithNothingChosen) {
    auto expected = future_rows(true);
    expected.push_back({"custom", "Custom date", false});
    const auto view = english(DatePicker{});
    EXPECT_EQ(view.label, "Date");
    expect_rows(view, expected);
    EXPECT_FALSE(view.custom.has_value());
    // Even the option that clears the date carries an event made by the caller's route.
    EXPECT_EQ(*view.options.front().select, testing::time_changed());
}

// The identifiers are the same as in English and just the labels are translated, so a selection
// can be matched by identifier whatever the language.
TEST(DatePickerView, TextsInGerman) {
    DatePicker picker;
    // Twelve days ahead falls between the offsets of one week, 2026-12-19, and two weeks,
    // 2026-12-26. The date therefore gets a row of its own, selected, between the last offset and
    // custom.
    picker.choice = Date::from_str_unchecked("2026-12-24");
    const auto view =
        DatePickerViewModel::from_picker_for_locale(picker, kToday, Locale::German, routed);
    EXPECT_EQ(view.label, "Datum");
    expect_rows(view, {{"none", "Kein Datum", false},
                       {"date.2026-12-12", "Heute", false},
                       {"offset.tomorrow", "Morgen", false},
                       {"offset.in-2-days", "In 2 Tagen", false},
                       {"offset.in-3-days", "In 3 Tagen", false},
                       {"offset.in-1-week", "In einer Woche", false},
                       {"offset.in-2-weeks", "In 2 Wochen", false},
                       {"offset.next-month", "In 1 Monat", false},
                       {"offset.in-3-months", "In 3 Monaten", false},
                       {"offset.in-6-months", "In 6 Monaten", false},
                       {"date.2026-12-24", "In 12 Tagen", true},
                       {"custom", "Datum eingeben", false}});
}

// One day after today is what "offset.tomorrow" reaches. That row, at position 2 of the list,
// becomes the selected one, and no "date.2026-12-13" row is added, so the list keeps its eleven
// rows.
TEST(DatePickerView, AChosenDateThatARelativeChoiceReachesIsThatChoice) {
    DatePicker picker;
    picker.choice = Date::from_str_unchecked("2026-12-13");
    auto expected = future_rows(false);
    expected[2].selected = true;
    expected.push_back({"custom", "Custom date", false});
    expect_rows(english(picker), expected);
}

// The extra row takes its identifier from the ISO date and its label from the distance, 24 minus
// 12 days. With it selected, "none" is not, which is why the standing rows are asked for with
// false.
TEST(DatePickerView, AChosenDateNoChoiceReachesIsListedBeforeCustom) {
    DatePicker picker;
    picker.choice = Date::from_str_unchecked("2026-12-24");
    auto expected = future_rows(false);
    expected.push_back({"date.2026-12-24", "In 12 days", true});
    expected.push_back({"custom", "Custom date", false});
    expect_rows(english(picker), expected);
}

// A required past picker lists today and earlier days, identified by date rather than by offset.
// While a date is chosen there is no "none" row at all.
TEST(DatePickerView, RequiredPastPicker) {
    DatePicker picker;
    picker.future = false;
    picker.required = true;
    picker.choice = kToday;
    // The last of these days is 7 days before today, and its label counts a week instead of days.
    const std::vector<Row> recent{{"date.2026-12-12", "Today", true},
                                  {"date.2026-12-11", "Yesterday", false},
                                  {"date.2026-12-10", "2 days ago", false},
                                  {"date.2026-12-09", "3 days ago", false},
                                  {"date.2026-12-05", "1 week ago", false}};
    auto expected = recent;
    expected.push_back({"custom", "Custom date", false});
    expect_rows(english(picker), expected);

    // Without a date the "none" row comes back even though the picker is required, so that the
    // current state has a row to be selected. It stands after the recent days here, not at the
    // front as in a future picker.
    picker.choice = NoDate{};
    // Starting again from the constant list drops the custom row appended above. Today is selected
    // in that list, so the flag has to be cleared by hand.
    expected = recent;
    expected[0].selected = false;
    expected.push_back({"none", "No date", true});
    expected.push_back({"custom", "Custom date", false});
    expect_rows(english(picker), expected);
}

// While an expression is open, the custom row takes the selection, although the picker's choice
// was left at its default.
TEST(DatePickerView, AnOpenExpressionIsTheSelectionAndCarriesItsText) {
    DatePicker picker;
    picker.custom = CustomExpression{"next fri", std::nullopt};
    const auto view = english(picker);
    // The custom row closes the list, which is why the last option is the one to look at.
    EXPECT_TRUE(view.options.back().selected);
    EXPECT_EQ(view.options.back().id, "custom");
    // Stops the test here if the custom part is absent, since the lines below read through the
    // optional.
    ASSERT_TRUE(view.custom.has_value());
    EXPECT_EQ(view.custom->label, "Custom date");
    EXPECT_EQ(view.custom->value, "next fri");
    EXPECT_EQ(view.custom->submit.label, "Done");
    EXPECT_EQ(view.custom->submit.action, command::CommandAction::SelectDate);
    EXPECT_EQ(view.custom->cancel.label, "Cancel");
    EXPECT_EQ(view.custom->cancel.action, command::CommandAction::Cancel);
    // One icon on either command makes this fail; both have to be without.
    EXPECT_FALSE(view.custom->submit.icon.has_value() || view.custom->cancel.icon.has_value());
}

// The variant for any date changes the wording of the first option, "Any Date" in place of "No
// date".
TEST(DatePickerView, AnyDateAndEmptyPickers) {
    EXPECT_EQ(DatePickerViewModel::for_any_date(DatePicker{}, kToday, Locale::English, routed)
                  .options.front()
                  .label,
              "Any Date");
    // The empty view keeps its label but has no options, so not even "none" or "custom" is
    // offered.
    const auto empty = DatePickerViewModel::empty(Locale::English);
    EXPECT_EQ(empty, (DatePickerViewModel{"Date", {}, std::nullopt}));
}

// An identifier is shared by offsets that mean the same step, while the label may still differ:
// one month counted is "In 1 month" and the next month is "Next month", both under
// "offset.next-month". For a year the two forms share the label as well.
TEST(DatePickerView, IdentifiersOfOffsets) {
    // An interval is built through a checked conversion, and value() unwraps its result for the
    // counts 1, 2 and 3 used below.
    const auto count = [](std::uint64_t n) { return Interval::from(n).value(); };
    struct Case {
        RelativeOffset offset;
        std::string id;
        std::string label;
    };
    // A count of one does not follow the pattern of larger counts: one day is "offset.tomorrow"
    // rather than "offset.in-1-day", while one week keeps "offset.in-1-week" but reads "In a
    // week".
    for (const auto& [offset, id, label] : {
             Case{{RelativeOffset::NextBusinessDay{}},
                  "offset.next-business-day",
                  "Next business day"},
             Case{{RelativeOffset::InWeeks{count(2)}}, "offset.in-2-weeks", "In 2 weeks"},
             Case{{RelativeOffset::InMonths{count(1)}}, "offset.next-month", "In 1 month"},
             Case{{RelativeOffset::NextMonth{}}, "offset.next-month", "Next month"},
             Case{{RelativeOffset::Days{count(1)}}, "offset.tomorrow", "Tomorrow"},
             Case{{RelativeOffset::Days{count(3)}}, "offset.in-3-days", "In 3 days"},
             Case{{RelativeOffset::InWeeks{count(1)}}, "offset.in-1-week", "In a week"},
             Case{{RelativeOffset::InYears{count(1)}}, "offset.next-year", "Next year"},
             Case{{RelativeOffset::NextYear{}}, "offset.next-year", "Next year"},
         }) {
        const DatePickerOption option{DatePickerOption::Offset{offset}};
        EXPECT_EQ(date_picker_option_id(option), id);
        EXPECT_EQ(date_picker_option_label_for_locale(option, kToday, Locale::English), label);
    }
    // These two have no date or offset to name, so their identifiers are plain words without a
    // prefix.
    EXPECT_EQ(date_picker_option_id({DatePickerOption::None{}}), "none");
    EXPECT_EQ(date_picker_option_id({DatePickerOption::Custom{}}), "custom");
}

// The wording is not symmetric: exactly 7 days back is "1 week ago", 8 days back is counted in
// days again, and 7 days ahead is "In 7 days". The picker's one-week offset, labelled "In a week",
// has its own wording for that same day.
TEST(DateLabels, DaysByTheirDistanceFromToday) {
    struct Case {
        const char* date;
        std::string label;
    };
    for (const auto& [date, label] : {
             Case{"2026-12-05", "1 week ago"},
             Case{"2026-12-04", "8 days ago"},
             Case{"2026-12-10", "2 days ago"},
             Case{"2026-12-11", "Yesterday"},
             Case{"2026-12-12", "Today"},
             Case{"2026-12-13", "Tomorrow"},
             Case{"2026-12-19", "In 7 days"},
         }) {
        EXPECT_EQ(
            relative_date_label_for_locale(Date::from_str_unchecked(date), kToday, Locale::English),
            label)
            << date;
    }
    // Text that is no ISO date is shown as it is, and never folded into a relative choice.
    const DatePickerOption odd{DatePickerOption::Date{"tomorrow"}};
    // The label stays in lower case, unlike the "Tomorrow" of the offset, which shows that the
    // text was passed through.
    EXPECT_EQ(date_picker_option_label_for_locale(odd, kToday, Locale::English), "tomorrow");
    // The prefix still marks it as a date, so it cannot collide with "offset.tomorrow".
    EXPECT_EQ(date_picker_option_id(odd), "date.tomorrow");
    // The list pairs an option with the day it reaches, here the tomorrow offset with 2026-12-13.
    // The odd text matches no day, so the option comes back unchanged.
    EXPECT_EQ(canonical_date_option(odd, {{{DatePickerOption::Offset{{RelativeOffset::Tomorrow{}}}},
                                           kToday.add_days(1)}}),
              odd);
}

TEST(DateFormats, LocalizedWithTheirEnglishShapes) {
    EXPECT_EQ(month_label_for_locale(kToday, Locale::English), "Dec");
    EXPECT_EQ(full_date_label_for_locale(kToday, Locale::English), "Dec 12, 2026");
    EXPECT_EQ(month_day_date_label_for_locale(kToday, Locale::English), "Dec 12");
    // 2026-12-15 is a Tuesday.
    const Date tuesday = Date::from_str_unchecked("2026-12-15");
    EXPECT_EQ(full_weekday_label_for_locale(tuesday, Locale::English), "Tuesday");
    EXPECT_EQ(short_weekday_label_for_locale(tuesday, Locale::English), "Tue");
    EXPECT_EQ(full_weekday_label_for_locale(tuesday, Locale::German), "Dienstag");

    // The time is given in UTC with a single-digit hour, and the seconds are not part of what is
    // checked.
    const auto instant = temporal::time::Instant::from_rfc3339("2026-12-12T09:05:59Z").value();
    const std::string english_text = instant_date_time_label_for_locale(instant, "en");
    EXPECT_TRUE(english_text.ends_with(" UTC")) << english_text;
    // The search also matches "09:05", so the test leaves open whether the hour is padded.
    EXPECT_NE(english_text.find("9:05"), std::string::npos) << english_text;
    // A locale tag that cannot be used gives the same text as "en" instead of failing.
    EXPECT_EQ(instant_date_time_label_for_locale(instant, "not a tag!"), english_text);
}

// The texts are kept between calls: a text asked again, after other days, locales and shapes,
// and after more days than are kept, is the one formatted first, and a kept text never stands for
// another day or locale.
TEST(DateFormats, AKeptTextIsTheOneFormattedFirst) {
    using Label = std::string (*)(Date, Locale);
    // The four shapes share one signature, so a single loop can ask for the same day in each of
    // them and a text kept for the wrong shape would surface.
    const std::vector<Label> labels{&full_date_label_for_locale, &month_label_for_locale,
                                    &month_day_date_label_for_locale,
                                    &short_weekday_label_for_locale};
    const std::vector<Locale> locales{Locale::English, Locale::German};
    // Two neighbouring days and one from another year, so keys that differ by one day and keys
    // that lie far apart are both asked for.
    const std::vector<Date> days{kToday, kToday.day_after(),
                                 Date::from_str_unchecked("2025-01-01")};
    // Holds 4 shapes times 2 locales times 3 days, 24 texts, in the order of the nested loops. The
    // second pass has to loop in the same order to line up with it.
    std::vector<std::string> first;
    for (const auto label : labels) {
        for (const auto locale : locales) {
            for (const auto day : days) {
                first.push_back(label(day, locale));
            }
        }
    }
    // Comparing later texts with the first ones would not notice if those were wrong from the
    // start, so a few are pinned here to known values and to a difference between languages.
    EXPECT_EQ(full_date_label_for_locale(kToday, Locale::English), "Dec 12, 2026");
    EXPECT_EQ(full_date_label_for_locale(kToday.day_after(), Locale::English), "Dec 13, 2026");
    EXPECT_NE(full_date_label_for_locale(kToday, Locale::German), "Dec 12, 2026");
    // Asks for 5000 distinct days, today and the 4999 before it, in one shape and one language.
    // Tomorrow is not among them, so its text is not refreshed on the way.
    for (std::uint32_t offset = 0; offset < 5000; ++offset) {
        (void)full_date_label_for_locale(kToday.sub_days(offset), Locale::English);
    }
    std::size_t index = 0;
    for (const auto label : labels) {
        for (const auto locale : locales) {
            for (const auto day : days) {
                // The running index steps once per text, which ties each answer to its counterpart
                // in the first pass.
                EXPECT_EQ(label(day, locale), first[index++]);
            }
        }
    }
}

}  // namespace
}  // namespace orvella::view::components::date
