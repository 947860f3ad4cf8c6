// The events the tasks screen builds itself carry the typed text unchanged, with the user as its
// source, under the identifiers the core sent, wrapped into the root event.
#include "app/desktop/OrvellaKit/Views/Tasks/tasks_events.hpp"

#include <gtest/gtest.h>

#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaWireMirror/tasks/tasks_screen_event.hpp"

namespace orvella::kit::tasks {
namespace {

namespace screen = workspace_activity::screens::tasks;
using forms::forms::date::date_picker::DatePickerEvent;
using forms::forms::text::content::ContentSource;
using view::components::form::FormFieldId;
using Screen = app::TasksScreenEvent;

// Both ids must be in a form that from_str accepts, since the tests take value() from the result
// without checking it first.
constexpr auto task_id = "6f1c2a4e-0b7d-4c55-9a3e-1d2f3b4c5d6e";
constexpr auto entry_id = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Wraps the text as an edit expression without reading it as a date, so "next friday" is carried
// just as "2025-03-09" is.
DatePickerEvent typed(const char* text) {
    return {DatePickerEvent::EditExpression{text}};
}

TEST(TasksEvents, CustomDatesGoToTheTaskTheOccurrenceOrTheFilterTheyWereTypedFor) {
    // The same id text makes both a task id and an occurrence id, so the two expectations below
    // differ in the kind of event and id, not in the text.
    const auto task = domain_identifiers::TaskIdValue::from_str(task_id).value();
    const auto occurrence = domain_identifiers::OccurrenceIdValue::from_str(task_id).value();
    EXPECT_EQ(task_date_event(task_id, "2025-03-09"),
              into(Screen{Screen::EditTaskDate{task, typed("2025-03-09")}}));
    EXPECT_EQ(occurrence_date_event(task_id, "next friday"),
              into(Screen{Screen::EditOccurrenceDate{occurrence, typed("next friday")}}));
    using Filter = screen::TasksSectionFilter;
    // Adds the layers shared by the filter events, section event, screen event and root event, so
    // each expectation names just the filter change it is about.
    const auto filter = [](Filter value) {
        return into(Screen{Screen::TasksSection{{screen::TasksSectionEvent::Filter{value}}}});
    };
    EXPECT_EQ(filter_start_date_event("2025-01-01"),
              filter({Filter::StartDate{typed("2025-01-01")}}));
    EXPECT_EQ(filter_end_date_event("2025-12-31"), filter({Filter::EndDate{typed("2025-12-31")}}));
    EXPECT_EQ(search_event("ada"), filter({Filter::Search{{"ada", ContentSource::User}}}));
    EXPECT_EQ(search_event(""), filter({Filter::Search{{"", ContentSource::User}}}))
        << "clearing the field sends the empty text";
}

TEST(TasksEvents, TheJournalFormsTextsAreLiveTextOfItsAttachmentOrNextActionEditsOfItsEntry) {
    // Builds the inner event for attachment 7, the number the calls below pass in. Observations
    // and Comments carry the same inner shape, and the outer screen event alone tells them apart.
    const auto live = [](std::string text) {
        return app::AttachedLiveTextEvent{
            7, {app::LiveTextContentEvent::Edited{{std::move(text), ContentSource::User}}}};
    };
    EXPECT_EQ(journal_entry_live_text_event(7, FormFieldId::Observations, "went well"),
              into(Screen{Screen::Observations{live("went well")}}));
    EXPECT_EQ(journal_entry_live_text_event(7, FormFieldId::Comments, ""),
              into(Screen{Screen::Comments{live("")}}));
    // The next action's name is not live text, so asking for it by this route gives no event; it
    // has its own function, checked below, which addresses the entry by id instead of by
    // attachment number.
    EXPECT_EQ(journal_entry_live_text_event(7, FormFieldId::NextActionEventName, "x"),
              std::nullopt);

    const auto entry = domain_identifiers::EntryIdValue::from_str(entry_id).value();
    using Next = screen::EntryNextActionEvent;
    // The entry's id travels beside the edit, and the name is marked as the user's text; the date
    // edit after it uses the picker's expression, which has no source of its own here.
    EXPECT_EQ(entry_next_action_name_event(entry_id, "Lunch"),
              into(Screen{Screen::EditEntryNextAction{
                  entry, {Next::EditEventName{{"Lunch", ContentSource::User}}}}}));
    EXPECT_EQ(
        entry_next_action_date_event(entry_id, "2025-03-09"),
        into(Screen{Screen::EditEntryNextAction{entry, {Next::EditDate{typed("2025-03-09")}}}}));
}

TEST(TasksEvents, TheScheduleFormsTitleAndDateAreEditsOfItsTask) {
    using Form = workspace_activity::workflows::action::ActionFormEvent;
    const auto task = domain_identifiers::TaskIdValue::from_str(task_id).value();
    // Wraps a form edit for the task under test. The task is captured by reference, which holds
    // because the lambda is used only within this test.
    const auto edit = [&task](Form form) {
        return into(Screen{
            Screen::EditScheduleTask{task, {screen::ScheduleTaskEvent::Form{std::move(form)}}}});
    };
    // Title and date go through the same form event but differ inside: the title is text with the
    // user as source, while "tomorrow" stays an unresolved picker expression.
    EXPECT_EQ(schedule_task_title_event(task_id, "Call"),
              edit({Form::EditTitle{{"Call", ContentSource::User}}}));
    EXPECT_EQ(schedule_task_date_event(task_id, "tomorrow"),
              edit({Form::EditDate{typed("tomorrow")}}));
}

}  // namespace
}  // namespace orvella::kit::tasks
