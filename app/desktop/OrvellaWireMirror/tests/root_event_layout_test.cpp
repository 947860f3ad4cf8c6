// The root event and the launch settings its start case carries, on both sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/desktop/OrvellaWireMirror/tests/event_rows.hpp"

namespace orvella::app::testing {
namespace {

using api::client::details::ShellType;
using effects::environment::RuntimeKind;
using effects::time::timezone::Timezone;
using effects::time::timezone::TimezoneSelection;
using forms::AutosaveTiming;
using localization::Locale;
using model::initialized::InitializedEvent;
using workspace_activity::selection::DefaultSelectionBehavior;

// Checks the root event's layout by table: events with their bytes, damaged or unknown bytes with
// each side's verdict, and internal cases the core has to refuse to write. The start event built
// here is the common base. It leaves the timezone at its default, the device's zone, which is
// written last, so start_prefix can stop just before it and rows append a zone of their own. A
// change to a setting here therefore needs the same change in start_prefix.
model::Event::Start apple_start() {
    model::Event::Start start;
    start.environment = {RuntimeKind::Production, {"abc"}};
    start.locale = Locale::English;
    start.shell_type = ShellType::Apple;
    start.default_selection_behavior = DefaultSelectionBehavior::Automatic;
    start.autosave_timing = AutosaveTiming::Debounced;
    return start;
}

// Takes a plain function pointer, so the lambdas in the table cannot capture. Each call changes a
// fresh start event, and no row sees another row's settings.
model::Event start_with(void (*change)(model::Event::Start&)) {
    auto start = apple_start();
    change(start);
    return model::Event{std::move(start)};
}

// Index 0, the environment (production at abc), then english, apple, automatic and debounced.
const Bytes start_prefix = concat({indices({0, 0}), text("abc"), indices({0, 2, 0, 1})});

TEST(RootEventLayout, EventsAndLaunchSettings) {
    expect_event_layouts({
        {"TimeChanged", model::Event{model::Event::TimeChanged{}}, indices({2})},
        {"UserDirected",
         model::Event{
             model::Event::DefaultSelectionBehaviorChanged{DefaultSelectionBehavior::UserDirected}},
         indices({1, 1})},
        {"StartWithTheDevicesZone", model::Event{apple_start()},
         concat({start_prefix, indices({0})})},
        {"StartInUtc", start_with([](auto& s) {
             // Overridden is index 1 and Utc is index 0 inside it, which gives the 1, 0 after the
             // prefix. A named zone is 1, 1 and then its text.
             s.timezone = {TimezoneSelection::Overridden{{Timezone::Utc{}}}};
         }),
         concat({start_prefix, indices({1, 0})})},
        {"StartInANamedZone", start_with([](auto& s) {
             s.timezone = {TimezoneSelection::Overridden{{Timezone::Named{"Europe/Paris"}}}};
         }),
         concat({start_prefix, indices({1, 1}), text("Europe/Paris")})},
        {"StartOnLinuxInLocalDevelopment", start_with([](auto& s) {
             // Changes the five settings that start_prefix fixes, so the bytes are written out in
             // full: 57 for the locale, 5 for Linux, 1 for user-directed, 0 for immediate, and a
             // last 0 for the device's zone.
             s.environment = {RuntimeKind::Development, {"http://127.0.0.1:3000"}};
             s.locale = Locale::PersianDari;
             s.shell_type = ShellType::Linux;
             s.default_selection_behavior = DefaultSelectionBehavior::UserDirected;
             s.autosave_timing = AutosaveTiming::Immediate;
         }),
         concat({indices({0, 2}), text("http://127.0.0.1:3000"), indices({57, 5, 1, 0, 0})})},
        {"StartOnStaging", start_with([](auto& s) {
             // Only the environment changes, to kind 1, so the indices after its text are the
             // usual 0, 2, 0, 1 and the zone's 0.
             s.environment = {RuntimeKind::Staging, {""}};
         }),
         concat({indices({0, 1}), text(""), indices({0, 2, 0, 1, 0})})},
        {"InitializedAuthenticatedLogout",
         authenticated({model::initialized::authenticated::AuthenticatedEvent::Logout{}}),
         indices({4, 1, 2})},
    });
    // Seven indices of four bytes, an eight-byte text length and the three letters of abc: 28 + 8
    // + 3 = 39.
    EXPECT_EQ(wire::encode(model::Event{apple_start()}).value().size(), 39U);
}

TEST(RootEventLayout, EachSideAcceptsItsOwnIndices) {
    // Stops after the environment's kind, where the text's eight-byte length should begin, hence
    // the 8 bytes needed and 0 remaining in the core's error.
    const Bytes start_cut_after_kind = indices({0, 0});
    // The last number of a refusal is how many indices the core accepts, counted from 0: locale 57
    // is read in the table above, and 58 is refused with 58 accepted. Inputs can end at the bad
    // index because nothing after it is reached. For InitializedEvent the core accepts 0 and 1
    // while the shell also knows 2, so 4, 2, 0 passes on the shell alone and 3 is refused by both.
    expect_verdicts({
        refused_on_both("Event5", indices({5}), "Event", 5, 5),
        // The system context's case exists only in the shell's declaration.
        {"SystemContextTimeChanged", indices({4, 2, 0}), core_refusal(2, 2), std::nullopt},
        {"SystemContextTimeFetched", indices({4, 2, 1, 1}), core_refusal(2, 2), std::nullopt},
        {"SystemContextNextCheck2", indices({4, 2, 1, 2}), core_refusal(2, 2),
         shell_refusal("NextCheck", 2)},
        refused_on_both("InitializedEvent3", indices({4, 3}), "InitializedEvent", 3, 2),
        refused_on_both("RuntimeKind3", indices({0, 3}), "RuntimeKind", 3, 3),
        refused_on_both("Locale58", concat({indices({0, 0}), text("abc"), indices({58})}), "Locale",
                        58, 58),
        refused_on_both("ShellType6", concat({indices({0, 0}), text("abc"), indices({0, 6})}),
                        "ShellType", 6, 6),
        refused_on_both("DefaultSelectionBehavior2", indices({1, 2}), "DefaultSelectionBehavior", 2,
                        2),
        refused_on_both("AutosaveTiming2",
                        concat({indices({0, 0}), text("abc"), indices({0, 5, 0, 2})}),
                        "AutosaveTiming", 2, 2),
        refused_on_both("TimezoneSelection2", concat({start_prefix, indices({2})}),
                        "TimezoneSelection", 2, 2),
        refused_on_both("Timezone2", concat({start_prefix, indices({1, 2})}), "Timezone", 2, 2),
        {"StartCutShort", start_cut_after_kind, "unexpected end of input: needed 8 bytes, 0 remain",
         "Input is too small"},
        {"EndsInsideTheIndex", Bytes{2, 0}, "unexpected end of input: needed 4 bytes, 2 remain",
         "Input is too small"},
    });
}

// The cases are listed by hand, so a new internal case is covered only once it has a line here.
TEST(RootEventLayout, InternalCasesOfTheInitializedPhaseNeverCross) {
    expect_internal(initialized({InitializedEvent::MarkingClientInvalidated{}}),
                    "InitializedEvent::MarkingClientInvalidated");
    // The shell can read this case at index 2, as the verdicts above show, yet the core must still
    // refuse to write it.
    expect_internal(initialized({InitializedEvent::SystemContext{}}),
                    "InitializedEvent::SystemContext");
    expect_internal(initialized({InitializedEvent::AuthenticationCredentialDeleted{}}),
                    "InitializedEvent::AuthenticationCredentialDeleted");
    expect_internal(initialized({InitializedEvent::DocumentRuntimeReset{}}),
                    "InitializedEvent::DocumentRuntimeReset");
}

}  // namespace
}  // namespace orvella::app::testing
