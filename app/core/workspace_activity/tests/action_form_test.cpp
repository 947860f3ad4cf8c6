// The action form and the add-action workflow: kind and owner, the recurrence section's choices
// and custom editor, when the form saves, and what a save hands to the commit pipeline.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"
#include "app/core/workspace_activity/workflows/action/action_workflow.hpp"
#include "lib/temporal/recurrence/schedule.hpp"

namespace orvella::workspace_activity::workflows::action {
namespace {

using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::date::date_picker::DatePickerOption;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using Section = RecurrenceSectionEvent;

// 2026-03-02 is a Monday. It is passed as "today" to each call that needs one, so no result
// depends on the real clock.
const auto kToday = testing::day("2026-03-02");
const auto kChosen = testing::day("2026-03-10");

ActionFormEvent recurrence(Section event) {
    return {ActionFormEvent::Recurrence{std::move(event)}};
}
// Two layers are wrapped here: the choice goes into a section event, and recurrence() then puts
// that into the form event that update() takes.
ActionFormEvent select(RecurrenceSelection selection) {
    return recurrence(Section{Section::Select{std::move(selection)}});
}
RecurrenceSelection selected(std::string expression) {
    return {RecurrenceSelection::Selected{std::move(expression)}};
}
// Shared both as events to send and as expected values, so a case compares against the same object
// it selected.
const RecurrenceSelection kNone{RecurrenceSelection::None{}};
const RecurrenceSelection kCustom{RecurrenceSelection::Custom{}};
// Sends an absolute date. The relative choices of the picker, such as "in 3 days", and its empty
// choice are separate options that the repeating-order test builds itself.
ActionFormEvent pick_date(temporal::date::Date date) {
    return {ActionFormEvent::EditDate{
        DatePickerEvent{DatePickerEvent::Select{DatePickerOption::from_date(date)}}}};
}
// The text is marked as coming from the user, unlike the System source that a freshly opened
// form's empty title carries.
ActionFormEvent title(std::string text) {
    return {ActionFormEvent::EditTitle{TextContent{std::move(text), ContentSource::User}}};
}

// Events are applied in list order to one form, and later events act on the state left by earlier
// ones, so the order within a case is part of what it tests. With an empty list the result is the
// blank form for the user.
ActionForm form_after(const std::vector<ActionFormEvent>& events) {
    auto form = ActionForm::blank(IndividualTarget{IndividualTarget::User{}});
    for (const auto& event : events) {
        form.update(event, kToday);
    }
    return form;
}

// Kind and owner are coupled: an Event belongs to Mine whatever was asked, while a Commitment may
// be either. Each case therefore checks both fields together, even if its events touch just one of
// them.
TEST(ActionForm, AnEventIsAlwaysTheUsersOwn) {
    struct Case {
        const char* name;
        std::vector<ActionFormEvent> events;
        ActionKind kind;
        Owner owner;
    };
    const auto kind = [](ActionKind k) { return ActionFormEvent{ActionFormEvent::SelectKind{k}}; };
    const auto owner = [](Owner o) { return ActionFormEvent{ActionFormEvent::SelectOwner{o}}; };
    // In the second case Theirs is accepted under Commitment and then falls back to Mine when the
    // kind returns to Event. The third sends no kind at all, so it also shows that a blank form
    // starts as an Event. The last selects Commitment twice, which must not reset the owner.
    const std::vector<Case> cases{
        {"a commitment of theirs",
         {kind(ActionKind::Commitment), owner(Owner::Theirs)},
         ActionKind::Commitment,
         Owner::Theirs},
        {"back to an event",
         {kind(ActionKind::Commitment), owner(Owner::Theirs), kind(ActionKind::Event)},
         ActionKind::Event,
         Owner::Mine},
        {"theirs asked for an event", {owner(Owner::Theirs)}, ActionKind::Event, Owner::Mine},
        {"a commitment keeps its owner",
         {kind(ActionKind::Commitment), owner(Owner::Theirs), kind(ActionKind::Commitment)},
         ActionKind::Commitment,
         Owner::Theirs},
    };
    for (const auto& test : cases) {
        const auto form = form_after(test.events);
        EXPECT_EQ(form.kind, test.kind) << test.name;
        EXPECT_EQ(form.owner, test.owner) << test.name;
    }
}

// Selection, start and end are checked together because one event can change several of them:
// selecting None, for instance, also drops the bounds. The cases run without a title, since
// nothing here saves.
TEST(ActionForm, RecurrenceSectionFollowsItsChoices) {
    struct Case {
        const char* name;
        std::vector<ActionFormEvent> events;
        RecurrenceSelection selection;
        // Compared with the start that series_start() works out, not with a stored field, so a
        // picked date counts even when no start was typed.
        std::optional<temporal::date::Date> starting;
        std::optional<temporal::date::Date> ending;
        bool editor_open;
    };
    // The text goes in unparsed, which lets a case send an impossible date such as 2026-13-01 and
    // see how the section treats it.
    const auto starting = [](std::optional<std::string> text) {
        return recurrence(Section{Section::Starting{std::move(text)}});
    };
    const auto ending = [](std::optional<std::string> text) {
        return recurrence(Section{Section::Ending{std::move(text)}});
    };
    const auto dismiss = recurrence(Section{Section::DismissExpression{}});
    const auto submit = recurrence(Section{Section::SubmitExpression{}});
    const auto typed = [](std::string text) {
        return recurrence(Section{Section::EditExpression{std::move(text)}});
    };
    // Two sources feed the start. With 2026-03-10 picked and no start typed, the series starts on
    // that day; with no date picked, a typed 2026-04-01 is used; with neither, there is no start.
    // Typing 2026-13-01 after 2026-04-01 leaves 2026-04-01 in place, because month 13 does not
    // parse. Dismissing the custom choice goes back to what was selected before it, either "every
    // 2 weeks" or None, and "whenever" is not accepted on submit, so the selection stays Custom.
    const std::vector<Case> cases{
        {"repeating without a date waits for one",
         {select(selected("every 2 weeks"))},
         selected("every 2 weeks"),
         std::nullopt,
         std::nullopt,
         false},
        {"repeating starts on the chosen date",
         {pick_date(kChosen), select(selected("every 2 weeks"))},
         selected("every 2 weeks"),
         kChosen,
         std::nullopt,
         false},
        {"none clears the series bounds",
         {select(selected("every 2 weeks")), ending("2026-06-01"), select(kNone)},
         kNone,
         std::nullopt,
         std::nullopt,
         false},
        {"custom opens over the selected expression",
         {pick_date(kChosen), select(selected("every 2 weeks")), select(kCustom)},
         kCustom,
         kChosen,
         std::nullopt,
         true},
        {"dismissing custom restores the expression and keeps the start",
         {select(selected("every 2 weeks")), starting("2026-04-01"), select(kCustom), dismiss},
         selected("every 2 weeks"),
         testing::day("2026-04-01"),
         std::nullopt,
         false},
        {"dismissing custom over none clears the bounds",
         {select(kCustom), dismiss},
         kNone,
         std::nullopt,
         std::nullopt,
         false},
        {"an unparseable custom expression keeps the editor open",
         {select(kCustom), typed("whenever"), submit},
         kCustom,
         std::nullopt,
         std::nullopt,
         false},
        {"a submitted custom expression is selected in its printed form",
         {pick_date(kChosen), select(kCustom), typed("every 3 days"), submit},
         selected("every 3 days"),
         kChosen,
         std::nullopt,
         false},
        {"an invalid start date is ignored",
         {select(selected("every 2 weeks")), starting("2026-04-01"), starting("2026-13-01")},
         selected("every 2 weeks"),
         testing::day("2026-04-01"),
         std::nullopt,
         false},
        {"a start date is read",
         {select(selected("every 2 weeks")), starting("2026-05-04"), ending("2026-09-01")},
         selected("every 2 weeks"),
         testing::day("2026-05-04"),
         testing::day("2026-09-01"),
         false},
    };
    for (const auto& test : cases) {
        // Names the case in each failure below, which matters because the expectations are shared
        // by all rows.
        SCOPED_TRACE(test.name);
        const auto form = form_after(test.events);
        EXPECT_EQ(form.recurrence.selection, test.selection);
        // The picked date has to be resolved against today first, since the picker can also hold
        // an offset rather than a calendar date.
        EXPECT_EQ(form.recurrence.series_start(form.date.resolved(kToday)), test.starting);
        EXPECT_EQ(form.recurrence.ending, test.ending);
        // The literal fits because the case that sets this flag selects "every 2 weeks" before
        // Custom: the editor starts from the expression it replaces. Another case that sets the
        // flag must select the same expression first.
        if (test.editor_open) {
            ASSERT_TRUE(form.recurrence.editor);
            EXPECT_EQ(form.recurrence.expression, "every 2 weeks");
        }
    }
}

// A valid schedule and a saveable form are separate results. The blank title row shows the
// difference: its schedule is "once 2026-03-10", yet it cannot be saved. An error or either kind
// of schedule is turned into one string so that a single column can describe all outcomes.
TEST(ActionForm, SchedulesAndSaving) {
    struct Case {
        const char* name;
        std::vector<ActionFormEvent> events;
        std::string schedule;  // the error's message, or the schedule
        bool can_save;
    };
    // The repeating row types no start, so the 2026-03-10 in its result comes from the picked
    // date. While Custom is selected and nothing has been submitted there is no expression to
    // repeat by, and the schedule is an error although a date is present. A title of three spaces
    // counts as empty.
    const std::vector<Case> cases{
        {"no date",
         {title("Lunch")},
         "expected action date to have a value but it has no value",
         false},
        {"one-time", {title("Lunch"), pick_date(kChosen)}, "once 2026-03-10", true},
        {"repeating from the chosen date",
         {title("Lunch"), pick_date(kChosen), select(selected("every 2 weeks"))},
         "from 2026-03-10 every 2 weeks",
         true},
        {"an open custom editor",
         {title("Lunch"), pick_date(kChosen), select(kCustom)},
         "expected custom recurrence to have a value but it has no value",
         false},
        {"a blank title", {title("   "), pick_date(kChosen)}, "once 2026-03-10", false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto form = form_after(test.events);
        // Asked for separately from can_save(), so a failing row shows whether the schedule or the
        // saving rule moved.
        const auto schedule = form.schedule(kToday);
        std::string shown;
        if (!schedule) {
            // The message is compared word for word, so rewording these domain errors means
            // updating the table.
            shown = domain::error::to_string(schedule.error());
        } else if (const auto* once = orvella::get_if<Schedule::OneTime>(&schedule->value)) {
            shown = "once " + once->date.into_iso_string();
        } else {
            // Reached only when the schedule exists and is not one-time, which leaves the
            // repeating form to read.
            const auto& series = orvella::get<Schedule::Repeating>(schedule->value).recurrence;
            shown = "from " + series.starting.into_iso_string() + " " + series.repeats;
        }
        EXPECT_EQ(shown, test.schedule);
        EXPECT_EQ(form.can_save(kToday), test.can_save);
    }
}

// The list is None, then the common schedules, then Custom, with a selected expression added only
// if the common ones lack it. Were there 6 common schedules, a blank form would offer 8 choices,
// still 8 after selecting a common one, and 9 after selecting "every 5 days".
TEST(ActionForm, OptionsListEachChoiceOnce) {
    // Both this list and the form's options are built for the same day. The text of a schedule is
    // also printed relative to a day, so a different day on either side could make equal choices
    // look different.
    const auto common = temporal::recurrence::RecurrenceSchedule::common(kToday);
    auto form = form_after({});
    EXPECT_EQ(form.recurrence.options(kToday).size(), common.size() + 2);

    // Any common entry would do; index 2 needs the list to hold at least three. It is selected by
    // its printed text, because that text is what a selection stores and what the options are
    // matched by.
    form.update(select(selected(common[2].into_string(kToday))), kToday);
    const auto options = form.recurrence.options(kToday);
    EXPECT_EQ(options.size(), common.size() + 2);
    // None stays first and Custom last whatever is selected, so the two fixed choices keep their
    // places.
    EXPECT_EQ(options.front(), kNone);
    EXPECT_EQ(options.back(), kCustom);

    // Replaces the common selection with one that the common list does not contain, which is what
    // makes the extra entry appear.
    form.update(select(selected("every 5 days")), kToday);
    const auto with_own = form.recurrence.options(kToday);
    // Must hold before the index below is used, hence an assertion that stops the test.
    ASSERT_EQ(with_own.size(), common.size() + 3);
    // The added expression sits directly before Custom, the last entry: with 9 options it is at
    // index 7.
    EXPECT_EQ(with_own[with_own.size() - 2], selected("every 5 days"));
}

// Walks one workflow from opening through a refused save and four edits to an accepted save.
// update() takes the workflow by value and returns either a continuing arm at index 0, with the
// new state, or a finished arm at index 1, with the transition, so the state must be put back into
// the variable after each step.
TEST(ActionWorkflow, SaveHandsOverTheValidatedActionOrStaysOpen) {
    auto grace = documents::id::ContactId::generate();
    const IndividualTarget target{IndividualTarget::Contact{grace}};
    auto workflow = ActionWorkflow::add_for(target);
    EXPECT_EQ(workflow.form.target, target);
    const ActionWorkflowEvent save{ActionWorkflowEvent::Save{}};

    // Not yet valid: the save is ignored and the workflow stays as it was.
    auto invalid = update(std::move(workflow), save, kToday);
    // Checked before index 0 is read, since that arm exists only while the workflow continues.
    ASSERT_TRUE(invalid.is_continuing());
    auto kept = std::move(orvella::get<0>(invalid.arm));
    // A refused save still returns a command, and it carries exactly one request.
    EXPECT_EQ(runtime::testing::Probe<ActionWorkflowEvent>(std::move(kept.command)).request_count(),
              1u);
    // The variable was moved from by the update above. The edits below need the state that came
    // back.
    workflow = std::move(kept.state);

    // Commitment has to be selected before Theirs: a new form is an Event, and an Event would turn
    // the owner back into Mine. The title has spaces on both sides so that trimming can be seen in
    // the commit.
    for (auto event : {title("  Call Grace "), pick_date(kChosen),
                       ActionFormEvent{ActionFormEvent::SelectKind{ActionKind::Commitment}},
                       ActionFormEvent{ActionFormEvent::SelectOwner{Owner::Theirs}}}) {
        auto outcome =
            update(std::move(workflow),
                   ActionWorkflowEvent{ActionWorkflowEvent::Form{std::move(event)}}, kToday);
        ASSERT_TRUE(outcome.is_continuing());
        workflow = std::move(orvella::get<0>(outcome.arm).state);
    }
    auto saved = update(std::move(workflow), save, kToday);
    ASSERT_FALSE(saved.is_continuing());
    // Index 1 is the finished arm, which the assertion above has established.
    auto& transition = orvella::get<1>(saved.arm).transition;
    // A finished workflow may have ended in another way than saving, so the pointer form is used
    // and tested before it is read.
    auto* attempt = orvella::get_if<ActionWorkflowTransition::Saved>(&transition.value);
    ASSERT_NE(attempt, nullptr);
    const auto& commit = attempt->attempt->commit;
    // The commit holds the trimmed title, not the text as typed: "  Call Grace " has become "Call
    // Grace".
    EXPECT_EQ(commit.title.as_str(), "Call Grace");
    EXPECT_EQ(commit.target, target);
    EXPECT_EQ(commit.schedule, Schedule{Schedule::OneTime{kChosen}});
    EXPECT_EQ(commit.kind, ActionKind::Commitment);
    EXPECT_EQ(commit.owner, Owner::Theirs);
    // The attempt keeps the workflow beside the commit. Opening it for a single target gave it an
    // Individual recipient context around that same target.
    EXPECT_EQ(attempt->attempt->workflow.recipients,
              recipients::RecipientContext{recipients::RecipientContext::Individual{target}});
}

// A person may choose Repeats and the Date in any order, change the Date afterwards or clear it
// and choose again: the series always starts on the Date the field shows.
TEST(ActionWorkflow, ARepeatingActionStartsOnTheChosenDateInEveryOrder) {
    // 2026-12-18 is a Friday. The weekday matters, because the custom editor opens with today's
    // weekday chosen and the built case has to take it off again.
    const auto friday = testing::day("2026-12-18");
    // Builds relative choices, unlike pick_date(). They become calendar dates only when resolved
    // against the day given to update().
    const auto date_in = [](temporal::offset::RelativeOffset offset) {
        return ActionFormEvent{ActionFormEvent::EditDate{DatePickerEvent{DatePickerEvent::Select{
            DatePickerOption{DatePickerOption::Offset{std::move(offset)}}}}}};
    };
    using Offset = temporal::offset::RelativeOffset;
    // From Friday 2026-12-18, three days lead to Monday 2026-12-21 and one week to Friday
    // 2026-12-25. Interval::from() returns a wrapped value that is dereferenced directly, which
    // relies on 3 and 1 being accepted.
    const auto in_3_days = date_in({Offset::Days{*temporal::recurrence::Interval::from(3)}});
    const auto in_a_week = date_in({Offset::InWeeks{*temporal::recurrence::Interval::from(1)}});
    // An explicit empty choice in the picker, used to clear a date that was set before.
    const ActionFormEvent no_date{ActionFormEvent::EditDate{
        DatePickerEvent{DatePickerEvent::Select{DatePickerOption{DatePickerOption::None{}}}}}};
    // Serves as input and as expected output, so it must be spelled exactly as the custom editor
    // prints the same rule.
    const std::string rule = "every 2 weeks on Monday and Thursday";
    const auto repeats = select(selected(rule));
    // These events reach the editor inside the section. The interval becomes 2, Monday and
    // Thursday are switched on, and a weekday that is already on, here Friday, is switched off by
    // the same event. What remains prints as the rule above.
    const auto custom = [](recurrence_editor::RecurrenceEditorEvent event) {
        return recurrence(Section{Section::EditCustom{std::move(event)}});
    };
    using Editor = recurrence_editor::RecurrenceEditorEvent;
    // Built in the custom editor, which opens on today's weekday, then the date.
    const std::vector<ActionFormEvent> built{select(kCustom),
                                             custom({Editor::Interval{"2"}}),
                                             custom({Editor::Weekday{"monday"}}),
                                             custom({Editor::Weekday{"thursday"}}),
                                             custom({Editor::Weekday{"friday"}}),
                                             recurrence(Section{Section::SubmitExpression{}}),
                                             in_3_days};
    // Enters the whole rule as text instead of building it from parts. It takes effect only once
    // SubmitExpression follows.
    const auto typed = recurrence(Section{Section::EditExpression{rule}});
    struct Case {
        const char* name;
        std::vector<ActionFormEvent> events;
        const char* starting;
    };
    // The expected start is that of the last date chosen, wherever the repetition was set.
    // 2026-12-25 is a Friday and so not one of the rule's weekdays; the start is still that date
    // and is not moved to the next Monday or Thursday.
    const std::vector<Case> cases{
        {"date, then repeats", {in_3_days, repeats}, "2026-12-21"},
        {"repeats before the date", {repeats, in_3_days}, "2026-12-21"},
        {"the date changed after repeats", {in_3_days, repeats, in_a_week}, "2026-12-25"},
        {"repeats, date, date changed", {repeats, in_3_days, in_a_week}, "2026-12-25"},
        {"the date cleared and chosen again",
         {in_3_days, repeats, no_date, in_a_week},
         "2026-12-25"},
        {"built in the custom editor before the date", built, "2026-12-21"},
        {"the date changed while the custom editor is open",
         {in_3_days, select(kCustom), typed, in_a_week,
          recurrence(Section{Section::SubmitExpression{}})},
         "2026-12-25"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto workflow = ActionWorkflow::add_for(IndividualTarget{IndividualTarget::User{}});
        // A copy, because the table is const while the title has to be inserted and the events are
        // moved out in the loop.
        auto events = test.events;
        // Without a title the save would be refused, whatever the dates say.
        events.insert(events.begin(), title("Stand-up"));
        for (auto& event : events) {
            auto outcome =
                update(std::move(workflow),
                       ActionWorkflowEvent{ActionWorkflowEvent::Form{std::move(event)}}, friday);
            // Edits never finish the workflow. If one did, there would be no state at index 0 for
            // the next step.
            ASSERT_TRUE(outcome.is_continuing());
            workflow = std::move(orvella::get<0>(outcome.arm).state);
        }
        auto saved =
            update(std::move(workflow), ActionWorkflowEvent{ActionWorkflowEvent::Save{}}, friday);
        ASSERT_FALSE(saved.is_continuing());
        const auto* attempt = orvella::get_if<ActionWorkflowTransition::Saved>(
            &orvella::get<1>(saved.arm).transition.value);
        ASSERT_NE(attempt, nullptr);
        // A one-time schedule here would mean that the repetition was lost along the way, for
        // example when the date was cleared and chosen again.
        const auto* series =
            orvella::get_if<Schedule::Repeating>(&attempt->attempt->commit.schedule.value);
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->recurrence.starting.into_iso_string(), test.starting);
        // Also proves the built case: the editor's parts have to print as the very text the other
        // cases select or type.
        EXPECT_EQ(series->recurrence.repeats, rule);
    }
}

// An action needs one person as its target. A group names nobody in particular, so opening yields
// nothing, while Everyone carries an individual that becomes the preselected target.
TEST(ActionWorkflow, OpensOnlyWithSomeoneToPreselect) {
    const auto document = testing::active_workspace();
    const domain::workspace::WorkspaceReader reader(document);
    using recipients::RecipientContext;
    EXPECT_FALSE(ActionWorkflow::add(
        RecipientContext{RecipientContext::Group{documents::people::group::ContactGroup::Guide}},
        reader));
    const auto opened = ActionWorkflow::add(
        RecipientContext{RecipientContext::Everyone{IndividualTarget{IndividualTarget::User{}}}},
        reader);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->form.target, IndividualTarget{IndividualTarget::User{}});
    // An untouched title is empty and has the System source, which tells it apart from one the
    // user has emptied.
    EXPECT_EQ(opened->form.title.content(), (TextContent{"", ContentSource::System}));
    // The date field does not demand a value by itself. It is the form's schedule() that reports a
    // missing date and so holds back the save.
    EXPECT_FALSE(opened->form.date.required);
    EXPECT_EQ(opened->form.kind, ActionKind::Event);
    // The empty title has no non-empty form, the same rule that keeps a title of spaces from being
    // saved.
    EXPECT_EQ(ActionTitle{""}.into_non_empty().has_value(), false);
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::action
