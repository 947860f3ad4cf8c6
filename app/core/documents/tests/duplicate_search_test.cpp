/*
 * Exercises the search for an existing open action that duplicates a planned one. The fixture
 * holds a workspace in memory and answers the search's three lookups by scanning it. Each planned
 * action gets a single occurrence on one fixed day, and each search asks for the name "Review"
 * with a given schedule and set of dates. Completion is kept in a separate set, which a test fills
 * with the id of the occurrence planned last.
 */
#include "app/core/documents/workspace/duplicate_search.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace orvella::documents::workspace {
namespace {

using documents::work::action::ActionDocument;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using documents::work::occurrence::OccurrenceState;
using documents::work::schedule::Recurrence;
using documents::work::schedule::Schedule;
using people::individual::IndividualId;
using temporal::date::Date;

// Every planned occurrence falls on this day, so a search can only match when its dates include
// it.
const Date kDay = *Date::from_str("2024-03-04");
const Schedule kWeekly{Schedule::Repeating{Recurrence{kDay, "weekly", std::nullopt}}};

struct Fixture {
    WorkspaceDocument workspace = WorkspaceDocument::for_new_user("A", "B", {});
    std::set<id::OccurrenceId> completed;

    // Adds the action and its one occurrence together and returns the action's id, which a test
    // can expect as the result or exclude from a later search.
    id::ActionId plan(const std::string& id_text, const std::string& name, const Schedule& schedule,
                      OccurrenceState state = OccurrenceState::Scheduled) {
        const id::ActionId action = *id::ActionId::from_str(id_text);
        workspace.insert_action(action, ActionDocument{IndividualId::user(), ActionKind::Event,
                                                       name, schedule, Owner::Mine});
        // Overwritten by each call, so a test has to use it before planning the next action.
        last_occurrence = id::OccurrenceId::generate();
        workspace.insert_occurrence(
            last_occurrence,
            {action, IndividualId::user(), ActionKind::Event, name, Owner::Mine, kDay, state});
        return action;
    }

    // The excluded id lets a caller leave one action out of the candidates; by default none is.
    std::optional<id::ActionId> search(const Schedule& schedule, std::vector<Date> dates,
                                       std::optional<id::ActionId> excluded = std::nullopt) const {
        // The identifiers of the records `keep` accepts.
        const auto walk = [](const auto& records, const auto& keep) {
            // The id type comes from the map passed in, so the same lambda serves actions and
            // occurrences. The decay is needed because the parameter is a const reference, which
            // has no member types.
            std::vector<typename std::decay_t<decltype(records)>::key_type> ids;
            for (const auto& [id, record] : records) {
                if (keep(record)) {
                    ids.push_back(id);
                }
            }
            return ids;
        };
        // The callbacks refer to this fixture and to the local lambda above, so they are valid
        // only while this call runs.
        return open_duplicate_action_id(
            workspace, {IndividualId::user(), "Review", schedule, dates, excluded},
            {.actions_of =
                 [&](const IndividualId& target) {
                     return walk(workspace.actions, [&](const ActionDocument& action) {
                         return action.target == target;
                     });
                 },
             .occurrences_of =
                 [&](const id::ActionId& action_id) {
                     return walk(workspace.occurrences, [&](const auto& occurrence) {
                         return occurrence.action_id == action_id;
                     });
                 },
             .is_completed =
                 [this](const id::OccurrenceId& occurrence) {
                     // Completion is not part of the occurrence's own state, so an occurrence
                     // still marked Scheduled can be closed through this set.
                     return completed.contains(occurrence);
                 }});
    }

    id::OccurrenceId last_occurrence = id::OccurrenceId::generate();
};

// Chosen so that this id sorts before the next one, both as text and as bytes.
const std::string kFirst = "0a000000-0000-4000-8000-000000000000";
const std::string kSecond = "b0000000-0000-4000-8000-000000000000";

TEST(OpenDuplicateSearch, FindsTheSmallestOpenDuplicate) {
    Fixture fixture;
    // The larger id goes in first, so returning the first one inserted would give the wrong
    // answer.
    fixture.plan(kSecond, "Review", kWeekly);
    // The stored name has whitespace around it and still has to match "Review".
    const id::ActionId first = fixture.plan(kFirst, "  Review\t", kWeekly);
    // One matching date among several is enough. With the smaller id excluded the larger one is
    // found, and an empty list of dates matches nothing.
    EXPECT_EQ(fixture.search(kWeekly, {*Date::from_str("2024-01-01"), kDay}), first);
    EXPECT_EQ(fixture.search(kWeekly, {kDay}, first), *id::ActionId::from_str(kSecond));
    EXPECT_EQ(fixture.search(kWeekly, {}), std::nullopt);
}

// Each action is closed in its own way: the first has a skipped occurrence, the second a scheduled
// one that is in the completed set. With both ruled out, no duplicate is left.
TEST(OpenDuplicateSearch, SkippedOrCompletedOccurrencesAreNotOpen) {
    Fixture fixture;
    fixture.plan(kFirst, "Review", kWeekly, OccurrenceState::Skipped);
    fixture.plan(kSecond, "Review", kWeekly);
    fixture.completed.insert(fixture.last_occurrence);
    EXPECT_EQ(fixture.search(kWeekly, {kDay}), std::nullopt);
}

TEST(OpenDuplicateSearch, ComparesTheKindOfScheduleAndTheExpression) {
    Fixture fixture;
    fixture.plan(kFirst, "Review", kWeekly);
    const Schedule daily{Schedule::Repeating{Recurrence{kDay, "daily", std::nullopt}}};
    const Schedule once{Schedule::OneTime{kDay}};
    // Another start date and a different third member, but the same kind and the same "weekly"
    // expression, so this still counts as a duplicate. The one-time schedule shares the day and
    // fails on its kind.
    const Schedule weekly_later{
        Schedule::Repeating{Recurrence{*Date::from_str("2025-01-06"), "weekly", kDay}}};
    EXPECT_EQ(fixture.search(daily, {kDay}), std::nullopt);
    EXPECT_EQ(fixture.search(once, {kDay}), std::nullopt);
    EXPECT_EQ(fixture.search(weekly_later, {kDay}), *id::ActionId::from_str(kFirst));
}

}  // namespace
}  // namespace orvella::documents::workspace
