// The next-action form: choosing between an event and a deferral keeps the picked date, and the
// form resolves only when every part is valid.
#include "app/core/workspace_activity/workflows/next_action_form.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/workspace_activity/tests/fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::workflows::next_action_form {
namespace {

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using E = NextActionFormEvent;

// Stands for today in both update and resolve. A fresh event is dated seven days later, so the
// default date the cases expect is 2026-03-09.
const auto kFormDay = testing::day("2026-03-02");

E named(std::string text) {
    return {E::EditEventName{TextContent{std::move(text), ContentSource::User}}};
}

// Flattens the result into one string so a table row can state kind, name and date together.
// "none" means unresolved, and the loop below also reads it as the mark of an invalid form.
std::string resolved(const NextActionForm& form) {
    const auto next = form.resolve(kFormDay);
    if (!next) {
        return "none";
    }
    if (const auto* event = orvella::get_if<ResolvedNextAction::Event>(&next->value)) {
        return event->name.as_str() + " on " + event->date.into_iso_string();
    }
    // Whatever is not an Event is read as a Defer, so a further kind of action would need its own
    // branch above.
    return "defer to " +
           orvella::get<ResolvedNextAction::Defer>(next->value).date.into_iso_string();
}

TEST(NextActionForm, ResolvesOnceEveryPartIsValid) {
    struct Case {
        const char* name;
        std::vector<E> events;
        std::string expected;
    };
    const E event{E::ChooseEvent{}};
    const E defer{E::ChooseDefer{}};
    const auto on_ninth = E::select_date(testing::day("2026-03-09"));
    // The order of events is what each row tests. In the switching row the defer step discards
    // "Call", the date 2026-04-01 picked while deferring carries over to the event, and "Visit"
    // then completes it. Without a new name the same switch resolves to nothing.
    const std::vector<Case> cases{
        {"nothing chosen", {}, "none"},
        {"a fresh event without a name", {event}, "none"},
        {"a fresh event a week ahead", {event, named("  Call  ")}, "Call on 2026-03-09"},
        {"a name of spaces", {event, named("   ")}, "none"},
        {"a deferral", {defer, E::select_date(testing::day("2026-04-01"))}, "defer to 2026-04-01"},
        {"switching back empties the name but keeps the date",
         {event, named("Call"), defer, E::select_date(testing::day("2026-04-01")), event,
          named("Visit")},
         "Visit on 2026-04-01"},
        {"switching back without a new name", {event, named("Call"), defer, event}, "none"},
        {"choosing the event twice keeps the name",
         {event, named("Call"), event},
         "Call on 2026-03-09"},
        {"a date before any choice is ignored", {on_ninth, defer}, "defer to 2026-03-09"},
        {"a name while deferring is ignored", {defer, named("Call"), event}, "none"},
    };
    for (const auto& test : cases) {
        // A new form per row, since several rows depend on nothing having been chosen yet.
        NextActionForm form;
        for (const auto& step : test.events) {
            form.update(step, kFormDay);
        }
        EXPECT_EQ(resolved(form), test.expected) << test.name;
        // Validity and resolution must agree: a form that resolves to "none" may not call itself
        // valid, and the reverse.
        EXPECT_EQ(form.is_valid(kFormDay), test.expected != "none") << test.name;
    }
}

TEST(NextActionForm, NameEditsWithoutAnEventAreLogged) {
    log::testing::RecordCapture capture("info");
    NextActionForm form;
    form.update(named("Call"), kFormDay);
    // Comparing the whole list also proves that the ignored edit warns exactly once.
    EXPECT_EQ(capture.messages(log::Level::warn),
              std::vector<std::string>{"event name edit without a selected event; ignoring"});

    form.choose_event();
    const auto& chosen = orvella::get<NextActionForm::Event>(form.state());
    // The earlier "Call" was dropped and not held back for later: the event starts with an empty
    // name whose source is the system, not the user.
    EXPECT_EQ(chosen.name.content(), (TextContent{"", ContentSource::System}));
    // A find result of 0 means the text starts with "edit date"; what follows the prefix is left
    // open.
    EXPECT_EQ(to_string(E::select_date(testing::day("2025-03-09"))).find("edit date"), 0u);
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::next_action_form
