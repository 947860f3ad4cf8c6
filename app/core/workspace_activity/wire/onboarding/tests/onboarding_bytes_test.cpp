// Byte layouts of the onboarding's events, as the root event carries them after the onboarding
// index: one index for the step, then that step's event.
#include <gtest/gtest.h>

#include <string>

#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::workspace_activity::onboard {
namespace {

using documents::people::group::ContactGroup;
using forms::forms::text::content::ContentSource;
using goal::Goal;
using goal_screen::GoalScreenEvent;
using people::PeopleScreenEvent;
using review::ReviewScreenEvent;
using user::UserScreenEvent;
using wire::testing::concat;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;

// Pins the bytes of the onboarding's events, so that a reordered case or a changed payload shows
// up as a failing row. Tables of events with their expected bytes go to `expect_layouts`, and byte
// strings that must not decode go to `expect_refusals`. The last test calls `wire::decode` for the
// core directly, because it looks at how an identifier's text is parsed. The identifier below
// serves both as the source of the events' contact and as the text expected in the bytes, so the
// two cannot drift apart.
constexpr const char* onboarding_contact = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Puts a people step event into the root of the onboarding, which adds the step index 2 in front
// of the event's own bytes.
OnboardingEvent onboarding_people(PeopleScreenEvent event) {
    return {OnboardingEvent::People{std::move(event)}};
}

// Taking `value()` at once requires that the constant parses. The rows for Edit and Delete also
// need it in canonical form, since they expect exactly this text back.
domain_identifiers::ContactIdValue onboarding_contact_id() {
    return domain_identifiers::ContactIdValue::from_str(onboarding_contact).value();
}

// An edit's payload is its text followed by the index of the text's source, where `User` is 0. A
// case without payload ends after its own index, so `Submit` is just step 0 and case 3.
TEST(OnboardingEventsLayout, UserAndGoalSteps) {
    // Indices are four bytes with the lowest byte first. SelectSomethingElse reads as step 1
    // (goal), case 0 (select) and goal 5, while AttractCustomers is goal 0, which pins both ends
    // of the goal list.
    wire::testing::expect_layouts({
        layout("UserFirstName",
               OnboardingEvent{OnboardingEvent::User{
                   {UserScreenEvent::EditFirstName{{"Ada", ContentSource::User}}}}},
               concat({index(0), index(0), text("Ada"), index(0)})),
        layout("UserContext",
               OnboardingEvent{OnboardingEvent::User{
                   {UserScreenEvent::EditContext{{"Founder", ContentSource::User}}}}},
               concat({index(0), index(2), text("Founder"), index(0)})),
        layout("UserSubmit", OnboardingEvent{OnboardingEvent::User{{UserScreenEvent::Submit{}}}},
               "00 00 00 00 03 00 00 00"),
        layout(
            "SelectSomethingElse",
            OnboardingEvent{OnboardingEvent::Goal{{GoalScreenEvent::Select{Goal::SomethingElse}}}},
            "01 00 00 00 00 00 00 00 05 00 00 00"),
        layout("SelectAttractCustomers",
               OnboardingEvent{
                   OnboardingEvent::Goal{{GoalScreenEvent::Select{Goal::AttractCustomers}}}},
               "01 00 00 00 00 00 00 00 00 00 00 00"),
        layout("GoalProceed", OnboardingEvent{OnboardingEvent::Goal{{GoalScreenEvent::Proceed{}}}},
               "01 00 00 00 01 00 00 00"),
        layout("GoalBack", OnboardingEvent{OnboardingEvent::Goal{{GoalScreenEvent::Back{}}}},
               "01 00 00 00 02 00 00 00"),
    });
}

// The rows cover the step's cases from 0 to 7 in order. Inserting a case anywhere but at the end
// shifts the later indices and breaks the rows behind it.
TEST(OnboardingEventsLayout, PeopleStepCasesKeepTheirPlaces) {
    using workflows::contact::ContactWorkflowEvent;
    using workflows::contact_delete::ContactDeleteWorkflowEvent;
    // Nested events add one index per level. AvatarRemoveUser is people 2, avatar 0, remove 1,
    // user target 0, and ContactSave is people 2, contact 5, then 0A, which makes save case 10 of
    // the contact workflow's event.
    wire::testing::expect_layouts({
        layout("AvatarRemoveUser",
               onboarding_people({PeopleScreenEvent::Avatar{
                   {avatar::AvatarEvent::Remove{{avatar::AvatarTarget::User{}}}}}}),
               concat({index(2), index(0), index(1), index(0)})),
        layout("Add", onboarding_people({PeopleScreenEvent::Add{}}), "02 00 00 00 01 00 00 00"),
        layout("Edit", onboarding_people({PeopleScreenEvent::Edit{onboarding_contact_id()}}),
               concat({index(2), index(2), text(onboarding_contact)})),
        layout("Delete", onboarding_people({PeopleScreenEvent::Delete{onboarding_contact_id()}}),
               concat({index(2), index(3), text(onboarding_contact)})),
        layout("ContactDeleteCancel",
               onboarding_people(
                   {PeopleScreenEvent::ContactDelete{{ContactDeleteWorkflowEvent::Cancel{}}}}),
               "02 00 00 00 04 00 00 00 01 00 00 00"),
        layout("ContactSave",
               onboarding_people({PeopleScreenEvent::Contact{{ContactWorkflowEvent::Save{}}}}),
               "02 00 00 00 05 00 00 00 0A 00 00 00"),
        layout("Proceed", onboarding_people({PeopleScreenEvent::Proceed{}}),
               "02 00 00 00 06 00 00 00"),
        layout("Back", onboarding_people({PeopleScreenEvent::Back{}}), "02 00 00 00 07 00 00 00"),
    });
}

// The group edit writes its group before the text: step 3, case 0, group 2 for `Guide`, then
// "Mentors" and the source index 0.
TEST(OnboardingEventsLayout, ReviewStep) {
    // Adds the review step around the event, so each row below names only what differs; its bytes
    // begin with index 3.
    const auto review = [](ReviewScreenEvent event) {
        return OnboardingEvent{OnboardingEvent::Review{std::move(event)}};
    };
    // CheckInNone goes through two more levels than Back: step 3, case 1 for the check-in, then 0
    // for the picker's select and 0 for the option `None`. All sixteen bytes are indices, as no
    // date follows.
    wire::testing::expect_layouts({
        layout("GuideContext",
               review({ReviewScreenEvent::EditGroupContext{ContactGroup::Guide,
                                                           {"Mentors", ContentSource::User}}}),
               concat({index(3), index(0), index(2), text("Mentors"), index(0)})),
        layout("CheckInNone",
               review({ReviewScreenEvent::EditCheckIn{
                   {forms::forms::date::date_picker::DatePickerEvent::Select{
                       {forms::forms::date::date_picker_option::DatePickerOption::None{}}}}}}),
               "03 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00"),
        layout("Back", review({ReviewScreenEvent::Back{}}), "03 00 00 00 02 00 00 00"),
        layout("EditUser", review({ReviewScreenEvent::EditUser{}}), "03 00 00 00 03 00 00 00"),
        layout("Finish", review({ReviewScreenEvent::Finish{}}), "03 00 00 00 04 00 00 00"),
    });
}

// Each row uses the first index after the last valid one. The indices before it must be valid, or
// the refusal would name an outer type instead.
TEST(OnboardingEventsLayout, IndicesPastTheCasesAreRefused) {
    // PeopleContact passes through step 2 and case 5 before 12 is refused by
    // `ContactWorkflowEvent`. Goal fails at 6 because `SomethingElse`, at 5, is the last goal.
    // Adding a case to one of these types means raising the number in its row.
    wire::testing::expect_refusals({
        refused_index<OnboardingEvent>("Onboarding", index(4), "OnboardingEvent", 4, 4),
        refused_index<OnboardingEvent>("User", concat({index(0), index(4)}), "UserScreenEvent", 4,
                                       4),
        refused_index<OnboardingEvent>("GoalScreen", concat({index(1), index(3)}),
                                       "GoalScreenEvent", 3, 3),
        refused_index<OnboardingEvent>("Goal", concat({index(1), index(0), index(6)}), "Goal", 6,
                                       6),
        refused_index<OnboardingEvent>("People", concat({index(2), index(8)}), "PeopleScreenEvent",
                                       8, 8),
        refused_index<OnboardingEvent>("Review", concat({index(3), index(5)}), "ReviewScreenEvent",
                                       5, 5),
        refused_index<OnboardingEvent>("ReviewGroup", concat({index(3), index(0), index(4)}),
                                       "ContactGroup", 4, 4),
        refused_index<OnboardingEvent>("PeopleContact", concat({index(2), index(5), index(12)}),
                                       "ContactWorkflowEvent", 12, 12),
    });
}

// Edit and Delete carry their contact as plain text on the wire, so bytes that are well formed can
// still be refused once the core parses the identifier.
TEST(OnboardingEventsLayout, TheCoreReadsEditAndDeleteAsContactIdentifiers) {
    // 2 is Edit and 3 is Delete, the same places the layout rows above give them.
    for (const std::uint32_t people_case : {2U, 3U}) {
        // "Ada" is a complete text with a correct length, so reading the bytes succeeds and only
        // the identifier's parser can object.
        const auto refusal = wire::decode<OnboardingEvent>(
            concat({index(2), index(people_case), text("Ada")}), wire::Side::core);
        // The assertion has to come before `error()` is read, and the streamed case number tells
        // which of the two failed.
        ASSERT_FALSE(refusal.has_value()) << people_case;
        // The expected description is taken from the parser itself, so rewording it there does not
        // break this test; only the prefix is fixed here.
        EXPECT_EQ(refusal.error().message,
                  "invalid value: " +
                      domain_identifiers::ContactIdValue::from_str("Ada").error().description);

        // The same identifier with a blank before it and a line break after it, counted in the
        // text's length.
        const auto padded = wire::decode<OnboardingEvent>(
            concat(
                {index(2), index(people_case), text(std::string(" ") + onboarding_contact + "\n")}),
            wire::Side::core);
        // The message is streamed only when the assertion fails, which is the one situation where
        // `error()` holds something.
        ASSERT_TRUE(padded.has_value()) << padded.error().message;
        // Equality with an event built from the bare identifier shows that the surrounding white
        // space is dropped while parsing.
        EXPECT_EQ(padded.value(),
                  people_case == 2U
                      ? onboarding_people({PeopleScreenEvent::Edit{onboarding_contact_id()}})
                      : onboarding_people({PeopleScreenEvent::Delete{onboarding_contact_id()}}));
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::onboard
