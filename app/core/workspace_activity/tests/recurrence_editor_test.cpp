// The custom recurrence editor: its defaults for a starting date, the choices it accepts, the
// expression it builds, and the way back from an expression it can represent.
#include "app/core/workspace_activity/workflows/action/recurrence_editor.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::workflows::action::recurrence_editor {
namespace {

using Event = RecurrenceEditorEvent;
using Strings = std::vector<std::string>;

// The 9th of September 2025 is a Tuesday, and the expected weekday, month day and month in the
// tests below all come from those facts. Moving this date means rewriting most of the expected
// texts.
const auto kTuesday = testing::day("2025-09-09");

TEST(RecurrenceEditor, NewEditorFollowsTheStartingDate) {
    const auto editor = RecurrenceEditor::new_for(kTuesday);
    EXPECT_EQ(editor.frequency(), "week");
    EXPECT_EQ(editor.interval(), "1");
    EXPECT_EQ(editor.weekdays(), Strings{"tuesday"});
    EXPECT_EQ(editor.month_days(), Strings{"9"});
    EXPECT_EQ(editor.months(), Strings{"september"});
    // The 9th is the second Tuesday of its month, so this default does not come from the date.
    // Only the day kind on the next line does.
    EXPECT_EQ(editor.ordinal(), "first");
    EXPECT_EQ(editor.day_kind(), "tuesday");
    // With ordinal mode off, the ordinal and day kind above are held ready but stay out of the
    // expression.
    EXPECT_FALSE(editor.ordinal_mode());
    EXPECT_EQ(editor.expression(), "every 1 weeks on Tuesday");
}

// Events are applied in order and only the final expression is compared, so a dropped event shows
// up as a choice that did not change.
TEST(RecurrenceEditor, EventsBuildTheExpression) {
    struct Case {
        const char* name;
        std::vector<Event> events;
        std::optional<std::string> expression;
    };
    // Choices print in the order they were made, not sorted. In the month day row the list starts
    // as 9, becomes 9, 31, loses 9 to the second toggle, gains 1 and ignores 32, which leaves
    // "31st, 1st". In the same way September, the default, stays ahead of March. The interval "+2"
    // is read as a number and printed without its sign.
    const std::vector<Case> cases{
        {"the only weekday stays chosen",
         {Event{Event::Weekday{"tuesday"}}},
         "every 1 weeks on Tuesday"},
        {"a second weekday follows the first",
         {Event{Event::Weekday{"friday"}}, Event{Event::Interval{"+2"}}},
         "every 2 weeks on Tuesday, Friday"},
        {"a chosen weekday toggles off",
         {Event{Event::Weekday{"friday"}}, Event{Event::Weekday{"tuesday"}}},
         "every 1 weeks on Friday"},
        {"an unknown weekday is dropped",
         {Event{Event::Weekday{"Friday"}}},
         "every 1 weeks on Tuesday"},
        {"month days in the order chosen",
         {Event{Event::Frequency{"month"}}, Event{Event::MonthDay{"31"}},
          Event{Event::MonthDay{"9"}}, Event{Event::MonthDay{"1"}}, Event{Event::MonthDay{"32"}}},
         "every 1 months on the 31st, 1st"},
        {"an ordinal weekend day",
         {Event{Event::Frequency{"month"}}, Event{Event::OrdinalMode{true}},
          Event{Event::Ordinal{"next to last"}}, Event{Event::DayKind{"weekend day"}}},
         "every 1 months on the next to last weekend day"},
        {"a capitalised day kind is refused",
         {Event{Event::Frequency{"month"}}, Event{Event::OrdinalMode{true}},
          Event{Event::DayKind{"Weekday"}}},
         "every 1 months on the first Tuesday"},
        {"yearly in its months",
         {Event{Event::Frequency{"year"}}, Event{Event::Month{"march"}},
          Event{Event::OrdinalMode{true}}, Event{Event::Ordinal{"last"}},
          Event{Event::DayKind{"monday"}}},
         "every 1 years in September, March on the last Monday"},
        {"daily has no further part",
         {Event{Event::Frequency{"day"}}, Event{Event::Interval{"3"}}},
         "every 3 days"},
        {"an unknown frequency is dropped",
         {Event{Event::Frequency{"hour"}}},
         "every 1 weeks on Tuesday"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case needs its own editor, because a toggle adds or removes depending on what is
        // already chosen.
        auto editor = RecurrenceEditor::new_for(kTuesday);
        for (const auto& event : test.events) {
            editor.update(event);
        }
        EXPECT_EQ(editor.expression(), test.expression);
    }
}

// Unlike an unknown weekday, a bad interval is not dropped in favour of the old value: it takes
// effect and leaves the editor without an expression, where a dropped one would still give "every
// 1 weeks on Tuesday".
TEST(RecurrenceEditor, IntervalsOutsideOneTo65535GiveNoExpression) {
    // The list covers zero, no digits at all, a sign alone, a negative number, trailing letters
    // and, with 65536, the first value past the upper bound.
    for (const char* interval : {"0", "", "+", "-3", "70000", "2a", "65536"}) {
        auto editor = RecurrenceEditor::new_for(kTuesday);
        editor.update(Event{Event::Interval{interval}});
        EXPECT_EQ(editor.expression(), std::nullopt) << interval;
    }
    // The upper bound itself is still accepted.
    auto editor = RecurrenceEditor::new_for(kTuesday);
    editor.update(Event{Event::Interval{"65535"}});
    EXPECT_EQ(editor.expression(), "every 65535 weeks on Tuesday");
}

TEST(RecurrenceEditor, FromExpressionReproducesWhatItCanRepresent) {
    struct Case {
        const char* text;
        // Empty when the text gives no editor at all.
        std::optional<std::string> expression;
    };
    const std::vector<Case> cases{
        {"every 2 weeks on Monday, Thursday", "every 2 weeks on Monday, Thursday"},
        {"every 1 months on the last weekday", "every 1 months on the last weekday"},
        {"every 3 months on the 15th", "every 3 months on the 15th"},
        {"every 4 days", "every 4 days"},
        // Canonical texts leave the starting date's weekday or month implied.
        {"every 2 weeks", "every 2 weeks on Tuesday"},
        {"yearly", "every 1 years in September"},
        {"every 2 years in March, June on the first Monday",
         "every 2 years in March, June on the first Monday"},
        {"not a recurrence", std::nullopt},
    };
    for (const auto& test : cases) {
        // The conditional folds two outcomes into one: no editor, and an editor without an
        // expression, both compare as nullopt. The date supplies whatever the text leaves out.
        const auto editor = RecurrenceEditor::from_expression(test.text, kTuesday);
        EXPECT_EQ(editor ? editor->expression() : std::nullopt, test.expression) << test.text;
    }
    const auto ordinal =
        RecurrenceEditor::from_expression("every 1 months on the last weekday", kTuesday);
    // The checks below dereference the editor, so the test has to stop here if there is none.
    ASSERT_TRUE(ordinal);
    EXPECT_TRUE(ordinal->ordinal_mode());
    EXPECT_EQ(ordinal->ordinal(), "last");
    EXPECT_EQ(ordinal->day_kind(), "weekday");
}

TEST(RecurrenceEditor, TextHelpers) {
    EXPECT_EQ(elements("Monday and Friday"), (Strings{"monday", "friday"}));
    // Empty pieces between commas are kept, so a doubled comma gives three elements.
    EXPECT_EQ(elements("a,,b"), (Strings{"a", "", "b"}));
    // Empty text gives one empty element, not an empty list.
    EXPECT_EQ(elements(""), (Strings{""}));
    EXPECT_EQ(capitalized("monday"), "Monday");
    EXPECT_EQ(capitalized(""), "");
    // The uppercase form of ß is two letters, so capitalizing can make a text longer and cannot be
    // done byte by byte.
    EXPECT_EQ(capitalized("ßx"), "SSx");
    // Toggling the last remaining entry leaves it in place, which is why the first case of the
    // expression table keeps Tuesday.
    Strings only{"monday"};
    toggle(only, "monday");
    EXPECT_EQ(only, Strings{"monday"});
    EXPECT_EQ(to_string(Event{Event::OrdinalMode{true}}), "ordinal mode true");
    EXPECT_EQ(to_string(Event{Event::MonthDay{"5"}}), "month day 5");
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::action::recurrence_editor
