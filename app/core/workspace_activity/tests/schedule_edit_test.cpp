// An action edit's schedule change resolved against the stored action: kept parts come from the
// stored series, expressions are stored in their printed form, and refusals name their cause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/screens/tasks/action_edit_commit.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::activity_commits {
namespace {

using documents::people::individual::IndividualId;
using documents::work::schedule::Schedule;
using screens::tasks::ScheduleEdit;
using Failure = screens::tasks::ActionEditFailure;

// This date appears in none of the expected results, so a resolved schedule that fell back on
// today would fail the comparison.
const auto kEditDay = testing::day("2026-03-02");

// Flattens a nested result into one line. The outer level is a failure or a success, a success
// without a schedule means nothing changes, and a schedule is either one-time or repeating. The
// table below can then compare plain strings.
std::string shown(const Result<std::optional<Schedule>, Failure>& resolved) {
    if (!resolved) {
        if (orvella::holds_alternative<Failure::MissingRepeats>(resolved.error().value)) {
            return "missing repeats";
        }
        if (orvella::holds_alternative<Failure::MissingOccurrence>(resolved.error().value)) {
            return "missing occurrence";
        }
        // Reached by elimination, so a further kind of failure would need its own branch above
        // this one.
        return "unparsable: " +
               orvella::get<Failure::UnparsableRecurrence>(resolved.error().value).message;
    }
    // The edit resolved, but it asks for no new schedule.
    if (!*resolved) {
        return "unchanged";
    }
    if (const auto* once = orvella::get_if<Schedule::OneTime>(&(*resolved)->value)) {
        return "once " + once->date.into_iso_string();
    }
    const auto& series = orvella::get<Schedule::Repeating>((*resolved)->value).recurrence;
    // A series without an ending prints "-", as in "weekly from 2026-02-23 until -".
    return series.repeats + " from " + series.starting.into_iso_string() + " until " +
           (series.ending ? series.ending->into_iso_string() : "-");
}

// Lunch is a one-time action on 4 March and Review a weekly series from 23 February, so each row
// shows which parts come from storage and which from the edit.
TEST(ScheduleEdits, ResolveAgainstTheStoredAction) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kEditDay);
    const auto lunch =
        subject.add_action(IndividualId::user(), "Lunch", testing::day("2026-03-04"));
    const auto review =
        subject.add_series(IndividualId::user(), "Review", "weekly", testing::day("2026-02-23"));
    // The series ends on the last day of June.
    auto document = subject.document();
    // The ending is set on a copy of the document. The store itself still holds the series without
    // it.
    auto& series =
        orvella::get<Schedule::Repeating>(document.actions.at(review.action_id).schedule.value);
    series.recurrence.ending = testing::day("2026-06-30");
    // Reads the altered copy, since the store's own reader would not see the June ending.
    const domain::workspace::WorkspaceReader reader(document);

    using R = ScheduleEdit::Repeating;
    struct Case {
        const char* name;
        documents::id::OccurrenceId occurrence;
        // The date edited alongside the schedule. When empty, the stored occurrence's date is
        // used, which is how the same one-time edit gives 4 March in one row and 6 March in the
        // next.
        std::optional<temporal::date::Date> date;
        ScheduleEdit edit;
        std::string expected;
    };
    // The last field of R is an optional within an optional. A plain nullopt keeps the stored
    // ending of 30 June, while an empty optional date is a value of its own and removes it. An
    // absent expression keeps the stored "weekly", but Lunch has none to keep, so R{} is refused
    // there. The unknown occurrence is refused too, although a one-time edit needs no expression.
    const std::vector<Case> cases{
        {"no change", lunch.occurrence_id, std::nullopt, {ScheduleEdit::NoChange{}}, "unchanged"},
        {"one-time on the occurrence's date",
         lunch.occurrence_id,
         std::nullopt,
         {ScheduleEdit::OneTime{}},
         "once 2026-03-04"},
        {"one-time on the edited date",
         lunch.occurrence_id,
         testing::day("2026-03-06"),
         {ScheduleEdit::OneTime{}},
         "once 2026-03-06"},
        {"a one-time action repeating without an expression",
         lunch.occurrence_id,
         std::nullopt,
         {R{}},
         "missing repeats"},
        {"a one-time action repeating from the edited date",
         lunch.occurrence_id,
         testing::day("2026-03-06"),
         {R{std::nullopt, "every 2 weeks", std::nullopt}},
         "every 2 weeks from 2026-03-06 until -"},
        {"a new expression keeps the start and the ending",
         review.occurrence_id,
         std::nullopt,
         {R{std::nullopt, "every 2 weeks", std::nullopt}},
         "every 2 weeks from 2026-02-23 until 2026-06-30"},
        {"no ending removes the ending",
         review.occurrence_id,
         std::nullopt,
         {R{std::nullopt, std::nullopt, std::optional<temporal::date::Date>()}},
         "weekly from 2026-02-23 until -"},
        {"an expression that does not parse",
         review.occurrence_id,
         std::nullopt,
         {R{std::nullopt, "whenever", std::nullopt}},
         "unparsable: unable to parse recurrence string: could not parse first word whenever "
         "into a valid frequency value"},
        {"an occurrence the workspace does not hold",
         documents::id::OccurrenceId::generate(),
         std::nullopt,
         {ScheduleEdit::OneTime{}},
         "missing occurrence"},
    };
    for (const auto& test : cases) {
        // The row's name goes into the message because several rows share the same action and
        // differ only in the edit.
        EXPECT_EQ(shown(resolve_schedule_edit(reader, test.occurrence, test.date, test.edit)),
                  test.expected)
            << test.name;
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::activity_commits
