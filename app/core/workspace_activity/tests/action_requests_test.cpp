// What an action's saves publish: the added action with its schedule, and an edit with the
// action it belongs to, only the parts it changed, and its resolved repetition.
#include "app/core/workspace_activity/command_feed/action_requests.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::command_feed {
namespace {

using documents::people::individual::IndividualId;
using documents::work::action_kind::ActionKind;
using documents::work::action_kind::Owner;
using domain::date_value::DateValue;
using screens::tasks::ScheduleEdit;
using Request = orvella::commands::request::CommandRequest;
using RecurrenceEdit = orvella::commands::update_action::ActionRecurrenceEdit;
using DateEdit = domain::concrete_operation_value::DateOperationValue;
using TitlePatch = documents::OperationValue<primitives::string::NonEmptyString>;

// Given to each store as its current day. The dates in the cases are spelled out and not counted
// from it.
const auto kPublishDay = testing::day("2026-03-02");

// Requests carry dates in their own value type, while commits hold plain calendar dates. Expected
// requests therefore go through this conversion.
DateValue published_date(const char* iso) {
    return DateValue::from(testing::day(iso));
}

// An edit commit names an occurrence, but the request has to name the action that owns it.
// action_edit_request() finds that action through the reader and yields no request when the
// occurrence is unknown or the repetition cannot be parsed.
TEST(ActionRequests, AnEditPublishesTheActionAndWhatChanged) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    kPublishDay);
    // One single action and one weekly series are stored, so that the edits can go both ways: from
    // one-time to repeating and from repeating to one-time.
    const auto lunch =
        subject.add_action(IndividualId::user(), "Lunch", testing::day("2026-03-04"));
    const auto review =
        subject.add_series(IndividualId::user(), "Review", "weekly", testing::day("2026-02-23"));
    // Taken after both additions, so that the occurrences named in the cases can be found through
    // it.
    const auto reader = subject.store().reader();
    const auto lunch_id = domain_identifiers::ActionIdValue::from(lunch.action_id);
    const auto review_id = domain_identifiers::ActionIdValue::from(review.action_id);

    struct Case {
        const char* name;
        screens::tasks::ActionEditCommit commit;
        // Empty means that nothing may be published for this commit.
        std::optional<orvella::commands::update_action::ActionEdit> published;
    };
    const auto brunch = primitives::string::NonEmptyString::from_str("Brunch").value();
    // In the second case the repetition brings only its expression, so its start is filled from
    // the date edited in the same commit: 2026-03-06 appears both as the changed date and as the
    // start of the series. Turning the weekly review into a one-time action publishes Remove and
    // leaves the date unchanged. "whenever" is no repetition, and the freshly generated occurrence
    // id belongs to no stored action, so both of these yield nothing, even though the latter also
    // carries a valid title.
    const std::vector<Case> cases{
        {"a new title only",
         {lunch.occurrence_id,
          TitlePatch::changed(brunch),
          std::nullopt,
          {},
          {},
          {ScheduleEdit::NoChange{}}},
         {{lunch_id,
           domain::concrete_operation_value::TextOperationValue::changed("Brunch"),
           {DateEdit::Unchanged{}},
           {},
           {RecurrenceEdit::Unchanged{}},
           {}}}},
        {"repeating from the edited date, now theirs",
         {lunch.occurrence_id,
          {},
          testing::day("2026-03-06"),
          {},
          documents::OperationValue<Owner>::changed(Owner::Theirs),
          {ScheduleEdit::Repeating{std::nullopt, "every 2 weeks", std::nullopt}}},
         {{lunch_id,
           {},
           {DateEdit::Changed{published_date("2026-03-06")}},
           documents::OperationValue<Owner>::changed(Owner::Theirs),
           {RecurrenceEdit::Set{published_date("2026-03-06"), "every 2 weeks", std::nullopt}},
           {}}}},
        {"a series made one-time",
         {review.occurrence_id,
          {},
          std::nullopt,
          documents::OperationValue<ActionKind>::changed(ActionKind::Commitment),
          {},
          {ScheduleEdit::OneTime{}}},
         {{review_id,
           {},
           {DateEdit::Unchanged{}},
           {},
           {RecurrenceEdit::Remove{}},
           documents::OperationValue<ActionKind>::changed(ActionKind::Commitment)}}},
        {"a repetition that does not parse",
         {review.occurrence_id,
          {},
          std::nullopt,
          {},
          {},
          {ScheduleEdit::Repeating{std::nullopt, "whenever", std::nullopt}}},
         std::nullopt},
        {"an occurrence gone meanwhile",
         {documents::id::OccurrenceId::generate(),
          TitlePatch::changed(brunch),
          std::nullopt,
          {},
          {},
          {ScheduleEdit::NoChange{}}},
         std::nullopt},
    };
    for (const auto& test : cases) {
        const auto request = action_edit_request(test.commit, reader);
        // An expected refusal ends the case here, as there is no request to compare.
        if (!test.published) {
            EXPECT_FALSE(request) << test.name;
            continue;
        }
        ASSERT_TRUE(request) << test.name;
        // Compares the whole request, so a field that the commit left alone must also come out as
        // unchanged, not merely the edited one.
        EXPECT_EQ(*request, (Request{Request::UpdateAction{*test.published}})) << test.name;
    }
}

// An addition needs no reader: everything it publishes is in the commit. The commit is put
// together by hand here, so the conversion is tested apart from the workflow that normally
// produces it.
TEST(ActionRequests, AnAddPublishesItsTargetAndSchedule) {
    const auto contact = documents::id::ContactId::generate();
    const orvella::commands::individual::IndividualTarget target{
        orvella::commands::individual::IndividualTarget::Contact{contact}};
    using Schedule = documents::work::schedule::Schedule;
    // Target, kind and owner all differ from what a blank form has, so a default slipping into the
    // request would show.
    const workflows::action::ActionCommit commit{
        primitives::string::NonEmptyString::from_str("Walk").value(), target,
        Schedule{Schedule::Repeating{
            {testing::day("2026-03-01"), "every 2 weeks", testing::day("2026-05-31")}}},
        ActionKind::Commitment, Owner::Theirs};
    using Added = orvella::commands::add_action::ActionSchedule;
    // Both bounds must survive the conversion, the optional end of 2026-05-31 included. The
    // expression is passed on as text.
    EXPECT_EQ(action_add(commit),
              (orvella::commands::add_action::ActionAdd{
                  target,
                  ActionKind::Commitment,
                  "Walk",
                  {Added::Recurring{published_date("2026-03-01"), "every 2 weeks",
                                    published_date("2026-05-31")}},
                  Owner::Theirs}));
    // The one-time branch is checked on action_schedule() alone, since the other fields of the
    // addition do not depend on the kind of schedule.
    EXPECT_EQ(action_schedule(Schedule{Schedule::OneTime{testing::day("2026-03-09")}}),
              (Added{Added::OneTime{published_date("2026-03-09")}}));
}

}  // namespace
}  // namespace orvella::workspace_activity::command_feed
