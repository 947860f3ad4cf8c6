// The rest of the activity's events through the ready model: the activity takes them with the
// store and the settings, a commit that ends onboarding turns the activity into the active
// workspace in the same update, and an account workflow starts from the account's facts in the
// client snapshot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/domain/people/user/update.hpp"
#include "app/core/model/initialized/authenticated/active/ready/integration_conductor_store.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using workspace_activity::activity::WorkspaceActivityEvent;
namespace onboard = workspace_activity::onboard;

// Wraps one step's event in the activity's onboarding case, so that the tests send it through the
// ready model and not to the onboarding itself.
WorkspaceActivityEvent onboarding_step(onboard::OnboardingEvent event) {
    return {WorkspaceActivityEvent::Onboarding{std::move(event)}};
}

TEST(ReadyActivityRouting, TheActivityTakesItsEventsWithTheStoreAndTheSettings) {
    // With true the workspace starts past onboarding, which both halves of this test rely on.
    ReadyHarness harness(harness_workspace(true));
    using Active = workspace_activity::active::ActiveWorkspaceEvent;
    using Destination = workspace_activity::screens::WorkspaceDestination;
    const auto requests = harness.activity({WorkspaceActivityEvent::Active{Active{
        Active::Navigate{{Destination::Group{documents::people::group::ContactGroup::Guide}}}}}});
    EXPECT_THAT(requests, Contains("render"));
    const auto& screens = harness.model().activity().active()->navigation.screens;
    // Navigating adds to the opening screen and does not replace it: the first screen stays at
    // index 0 and the group is at index 1.
    ASSERT_EQ(screens.size(), 2U);
    EXPECT_EQ(to_string(screens[1]), "group guide");

    // The capture starts after the navigation, so the exact match below covers the warnings of the
    // onboarding event alone.
    log::testing::RecordCapture capture("warn");
    harness.activity(onboarding_step(
        {onboard::OnboardingEvent::People{{onboard::people::PeopleScreenEvent::Proceed{}}}}));
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("onboarding event arrived in Active, ignoring event"));
}

TEST(ReadyActivityRouting, FinishingOnboardingOpensTheActiveWorkspaceInTheSameUpdate) {
    // With false the workspace is still onboarding. Its context and one contact are put straight
    // into the document, so the steps below only submit, select and proceed.
    auto document = harness_workspace(false);
    document.user_context = "Engines";
    document.contacts.emplace(
        documents::id::ContactId::generate(),
        documents::people::contact::ContactDocument{"Grace", "Hopper", {}, {}, {}, {}});
    ReadyHarness harness(std::move(document));
    harness.activity(onboarding_step(
        {onboard::OnboardingEvent::User{{onboard::user::UserScreenEvent::Submit{}}}}));
    // The goal is selected in one event and confirmed by the next; Proceed itself carries no goal.
    harness.activity(onboarding_step({onboard::OnboardingEvent::Goal{
        {onboard::goal_screen::GoalScreenEvent::Select{onboard::goal::Goal::LeadMyTeam}}}}));
    harness.activity(onboarding_step(
        {onboard::OnboardingEvent::Goal{{onboard::goal_screen::GoalScreenEvent::Proceed{}}}}));
    harness.activity(onboarding_step(
        {onboard::OnboardingEvent::People{{onboard::people::PeopleScreenEvent::Proceed{}}}}));
    // Four steps have been passed and onboarding still runs, so the change checked below can only
    // come from Finish.
    ASSERT_TRUE(harness.model().activity().is_onboarding());

    log::testing::RecordCapture capture("info");
    // One event is sent and no other follows, so the stage, the activity and the render checked
    // below all belong to this single update.
    const auto requests = harness.activity(onboarding_step(
        {onboard::OnboardingEvent::Review{{onboard::review::ReviewScreenEvent::Finish{}}}}));
    // The document's stage and the activity's own state are held apart. The commit changes the
    // first, and the second has to follow it, or the onboarding would stay open over an active
    // document.
    EXPECT_EQ(harness.document().stage, documents::workspace::Stage::Active);
    ASSERT_FALSE(harness.model().activity().is_onboarding());
    EXPECT_EQ(harness.model().activity().active()->navigation.screens.size(), 1U);
    EXPECT_THAT(requests, Contains("render"));
    // Contains lets the same update log other info lines; only the reconciling one is required.
    EXPECT_THAT(capture.messages(log::Level::info),
                Contains("reconciling workspace activity with document stage"));
}

TEST(ReadyActivityRouting, ARotationStartsFromTheAccountFactsOfTheSnapshot) {
    ReadyHarness harness(harness_workspace(true));
    // A reference into the harness's snapshot, so the changes made here are what the model reads
    // at the next event.
    auto& active = orvella::get<api::client::ClientSnapshot::Active>(harness.snapshot().value);
    // The sync part is copied, given generation 7 and boxed again. The open workspace stays at
    // generation 2, and the two numbers must differ for the last check to tell which source was
    // read.
    auto sync = *active.sync;
    sync.ring.generation = api::ring::RingGeneration(7);
    active.sync = api::Box<api::client::SyncSnapshot>(std::move(sync));
    const auto email = active.account->user.email;

    // Sent as the ready model's own Workflow case, not through the activity.
    harness.ready({ReadyActiveModelEvent::Workflow{
        workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::StartRotateRecoveryKey{}}}});
    ASSERT_NE(harness.model().workflow(), nullptr);
    // Yields null when another workflow was started, which the assertion below turns into a
    // failure before the pointer is read.
    const auto* rotation = orvella::get_if<workflow::ReadyWorkflow::RotateRecoveryKey>(
        &harness.model().workflow()->value);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->workflow.email(), email);
    EXPECT_EQ(rotation->workflow.known_ring_generation(), api::ring::RingGeneration(7))
        << "the snapshot's ring, not the open workspace's (generation 2)";
}

TEST(ReadyActivityRouting, TheIntegrationsStoreCommitsLikeTheActivitysAndSaysWhatItIsToldOf) {
    ReadyHarness harness(harness_workspace(true));
    avatar::ReadyAvatars avatars;
    const auto encrypted = encrypted::EncryptedContext::unlocked(
        model::testing::sample_encrypted_context().identity(),
        encryption::passphrase::Passphrase::from_text(std::string("passphrase")));
    // The store works on the harness's own conductor, so an edit made through it shows in the
    // harness's document without any event being sent. The locale and the flag are handed in
    // beside it.
    IntegrationConductorStore store(
        ConductorWorkspaceStore(harness.model().conductor(), avatars, encrypted,
                                harness.system().today, harness.system().timezone.zone()),
        localization::Locale::German, true);
    // Only the first of the three patches carries a change, and it is the first name.
    ASSERT_TRUE(store.apply_operation(domain::people::user::update::UpdateUserOperation::profile(
        domain::people::user::update::TextPatch::changed("Ann"), {}, {})));
    EXPECT_EQ(harness.document().user_first_name, "Ann");
    // One committed operation counts as one edit: the generation goes from 0 to 1.
    EXPECT_EQ(harness.model().conductor().document().edit_generation(), 1U);
    EXPECT_EQ(store.locale(), localization::Locale::German);
    // This workspace is past onboarding and the answer is still true: the store repeats the flag
    // it was given and does not work it out from the activity.
    EXPECT_TRUE(store.has_unsaved_onboarding_edits());
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::testing
