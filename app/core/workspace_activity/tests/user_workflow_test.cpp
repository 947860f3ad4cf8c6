// Editing the user's profile: which fields count as changed, the first invalid one stopping a
// save, and the picture change handed on after the update.
#include "app/core/workspace_activity/workflows/user/user_workflow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/commands/request/command_request.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::workspace_activity::workflows::user {
namespace {

using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using E = UserWorkflowEvent;
using Patch = documents::OperationValue<std::string>;

// Drives the user edit workflow by feeding it events and checks what a save produces. The workflow
// passes by value through update: arm 0 of the result carries the next state, which the loops move
// back in for the next event, and arm 1 carries the transition that ends it. A save with an
// invalid field keeps the workflow going and logs a warning, while a good one gives an attempt
// holding the text patches and the picture change. Typed text is marked as coming from the user.
TextContent typed(std::string text) {
    return TextContent{std::move(text), ContentSource::User};
}

// The warning of a refused save, or the three patches ("-" for unchanged).
std::string saved(std::vector<E> events) {
    // Patches are measured against this stored profile, whose context is empty.
    auto workflow = UserWorkflow::open("Ada", "Lovelace", "");
    for (auto& event : events) {
        workflow =
            std::move(orvella::get<0>(update(std::move(workflow), std::move(event)).arm).state);
    }
    // Read before the save, because update takes the workflow away. It must agree with the outcome
    // in both branches below.
    const bool could_save = workflow.can_save();
    // Starts after the edits, so the first warning captured comes from the save.
    log::testing::RecordCapture capture("info");
    auto outcome = update(std::move(workflow), E{E::Save{}});
    if (outcome.is_continuing()) {
        EXPECT_FALSE(could_save);
        // A refusal that logged nothing would make at throw, so a silent refusal fails the test as
        // well.
        return capture.messages(log::Level::warn).at(0);
    }
    EXPECT_TRUE(could_save);
    // The attempt is reached through outcome, which must stay alive until the patches have been
    // read.
    const auto& attempt =
        *orvella::get<UserWorkflowTransition::Saved>(orvella::get<1>(outcome.arm).transition.value)
             .attempt;
    const auto shown = [](const Patch& patch) { return patch.is_changed() ? *patch.value() : "-"; };
    return shown(attempt.first_name) + "|" + shown(attempt.last_name) + "|" +
           shown(attempt.context);
}

TEST(UserWorkflow, SavesTheTrimmedChangesOrNamesTheFirstInvalidField) {
    struct Case {
        const char* name;
        std::vector<E> events;
        std::string expected;
    };
    // Text is trimmed before it is compared with the stored value: "  Ada " becomes "Ada" and
    // gives no patch, while " Augusta " gives "Augusta". An empty context is accepted while
    // untouched, but one typed as a blank is refused. When first name and context are both blank,
    // the warning names the first name.
    const std::vector<Case> cases{
        {"nothing changed", {}, "-|-|-"},
        {"an untouched empty context", {E{E::EditFirstName{typed(" Augusta ")}}}, "Augusta|-|-"},
        {"the stored name with blanks around it", {E{E::EditFirstName{typed("  Ada ")}}}, "-|-|-"},
        {"a blank last name",
         {E{E::EditLastName{typed("  ")}}},
         "user edit save fired with an invalid last name"},
        {"a blank first name before a blank context",
         {E{E::EditFirstName{typed("")}}, E{E::EditContext{typed(" ")}}},
         "user edit save fired with an invalid first name"},
        {"a context typed then cleared",
         {E{E::EditContext{typed(" ")}}},
         "user edit save fired with invalid context"},
        {"a new context", {E{E::EditContext{typed("I build engines.")}}}, "-|-|I build engines."},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(saved(test.events), test.expected) << test.name;
    }
}

TEST(UserWorkflow, TheLastPictureRequestIsHandedOn) {
    auto workflow = UserWorkflow::open("Ada", "Lovelace", "");
    // Taking the picture event consumes the workflow, so it is done on a copy and the original
    // goes on. With no picture request there is no event.
    EXPECT_FALSE(UserWorkflow(workflow).into_avatar_event());
    const orvella::commands::avatar::AvatarContent picture{{1, 2, 3}, "png"};
    // Elements of an initializer list are const, so each event is copied before it is moved into
    // update. The removal comes second and replaces the picture set before it; the two do not
    // cancel out to no change.
    for (auto event : {E{E::SetAvatar{picture}}, E{E::RemoveAvatar{}}}) {
        workflow =
            std::move(orvella::get<0>(update(std::move(workflow), std::move(event)).arm).state);
    }
    const avatar::AvatarTarget user{avatar::AvatarTarget::User{}};
    EXPECT_EQ(UserWorkflow(workflow).into_avatar_event(),
              (avatar::AvatarEvent{avatar::AvatarEvent::Remove{user}}));
    // The other way round, a picture set after a removal wins and brings its content along.
    workflow =
        std::move(orvella::get<0>(update(std::move(workflow), E{E::SetAvatar{picture}}).arm).state);
    EXPECT_EQ(std::move(workflow).into_avatar_event(),
              (avatar::AvatarEvent{avatar::AvatarEvent::Set{user, picture}}));
}

TEST(UserWorkflow, PublishesTheSavedPatchesWithThePictureChange) {
    using orvella::commands::avatar::AvatarEdit;
    using Request = orvella::commands::request::CommandRequest;
    const orvella::commands::avatar::AvatarContent picture{{7}, "jpg"};
    struct Case {
        const char* name;
        std::vector<E> events;
        Request::UpdateUser published;
    };
    // A save without edits still publishes a request, with each part marked unchanged. A picture
    // change travels in the same request as the text patches, as the second case shows.
    const std::vector<Case> cases{
        {"nothing changed",
         {},
         {{Patch::unchanged(), Patch::unchanged(), Patch::unchanged(), {AvatarEdit::Unchanged{}}}}},
        {"a new first name and picture",
         {E{E::EditFirstName{typed(" Ada B ")}}, E{E::SetAvatar{picture}}},
         {{Patch::changed("Ada B"),
           Patch::unchanged(),
           Patch::unchanged(),
           {AvatarEdit::Set{picture}}}}},
        {"the picture removed",
         {E{E::RemoveAvatar{}}},
         {{Patch::unchanged(), Patch::unchanged(), Patch::unchanged(), {AvatarEdit::Remove{}}}}},
    };
    for (const auto& test : cases) {
        auto workflow = UserWorkflow::open("Ada", "Lovelace", "");
        // Copied because the cases are const and update takes the event over.
        for (auto event : test.events) {
            workflow =
                std::move(orvella::get<0>(update(std::move(workflow), std::move(event)).arm).state);
        }
        auto outcome = update(std::move(workflow), E{E::Save{}});
        // Has to hold before arm 1 is read below, since a refused save carries no transition.
        ASSERT_FALSE(outcome.is_continuing()) << test.name;
        const auto& attempt = *orvella::get<UserWorkflowTransition::Saved>(
                                   orvella::get<1>(outcome.arm).transition.value)
                                   .attempt;
        EXPECT_EQ(attempt.as_command_request(), Request{test.published}) << test.name;
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::workflows::user
