// Avatar changes through the ready model: the edits of the people step and of the screens go to
// the store's avatar handling (never to the activity), and the prepared material and the storage
// answers end with the document naming the stored avatar and the conductor holding its material,
// or with the warnings of the answers that find nothing waiting. An integration command's answer
// waits for its picture's outcome: the refusal with its reason, or the save naming the picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/core/domain/people/contact/operations.hpp"
#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/storage/files/testing/samples.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/model/testing/ready_harness.hpp"
#include "app/core/workspace_sync/testing/outbox_fakes.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::testing {
namespace {

using effects::storage::response::StorageResponse;
using integration::command::CommandFailure;
using integration::integration::IntegrationEvent;
using integration::integration::Response;
using ::testing::ElementsAre;
using workspace_activity::activity::WorkspaceActivityEvent;
using Edit = workspace_activity::avatar::AvatarEvent;
using EditTarget = workspace_activity::avatar::AvatarTarget;

WorkspaceActivityEvent active_avatar(Edit edit) {
    using Active = workspace_activity::active::ActiveWorkspaceEvent;
    return {WorkspaceActivityEvent::Active{Active{Active::Avatar{std::move(edit)}}}};
}

WorkspaceActivityEvent people_avatar(Edit edit) {
    return {WorkspaceActivityEvent::Onboarding{workspace_activity::onboard::OnboardingEvent{
        workspace_activity::onboard::OnboardingEvent::People{
            {workspace_activity::onboard::people::PeopleScreenEvent::Avatar{std::move(edit)}}}}}};
}

Edit set_image(EditTarget target) {
    return {Edit::Set{std::move(target), {{9, 9}, "png"}}};
}

// The asset worker's answer to the prepare request at `index` of `probe`.
effects::asset::AssetResponse prepared_from(const HarnessProbe& probe, std::size_t index = 0) {
    const auto& request = orvella::get<effects::asset::PrepareAssetRequest>(
        probe.request<effects::asset::AssetRequest>(index).value);
    return {effects::asset::PrepareAssetResponse{
        request.trace,
        effects::asset::PreparedAssetMaterial{
            effects::storage::files::testing::encrypted(6), request.content,
            documents::assets::AssetContentHash::from_hex(std::string(64, 'c')).value().digest(),
            request.content_extension, request.ring_generation, request.identifiers}}};
}

// Answers request `index` of `asked` and sends the one event it produces.
std::vector<std::string> answer(ReadyHarness& harness, HarnessProbe& asked, std::size_t index,
                                auto response) {
    EXPECT_TRUE(asked.answer(index, std::move(response)));
    auto events = asked.take_events();
    EXPECT_EQ(events.size(), 1U);
    return events.empty() ? std::vector<std::string>{} : harness.ready(std::move(events[0]));
}

// Sets the user's (or a contact's) avatar and answers the prepare request: the requests of the
// two material writes are left in the harness's probe.
void prepare(ReadyHarness& harness, EditTarget target = {EditTarget::User{}}) {
    harness.activity(active_avatar(set_image(std::move(target))));
    auto asked = harness.take_probe();
    answer(harness, *asked, 0, prepared_from(*asked));
}

const StorageResponse routing_written{StorageResponse::Written{}};

TEST(ReadyAvatarRouting, EditsOfThePeopleStepAndOfTheScreensGoToTheStoreNotTheActivity) {
    struct Case {
        const char* name;
        bool onboarded;
        bool people_step;
        bool set;
        std::vector<std::string> requests;
        std::uint64_t edits;
    };
    // A removal is one document edit: saved by the flush, and "saving" shows.
    const Case cases[] = {
        {"a screen sets", true, false, true, {"other"}, 0},
        {"a screen removes", true, false, false, {"render", "document", "render"}, 1},
        {"the people step sets", false, true, true, {"other"}, 0},
        {"the people step removes", false, true, false, {"render", "document", "render"}, 1},
        {"a screen's edit during onboarding", false, false, true, {"other"}, 0},
    };
    for (const auto& entry : cases) {
        ReadyHarness harness(harness_workspace(entry.onboarded));
        const bool onboarding = harness.model().activity().is_onboarding();
        const Edit edit =
            entry.set ? set_image({EditTarget::User{}}) : Edit{Edit::Remove{{EditTarget::User{}}}};
        log::testing::RecordCapture capture("warn");
        EXPECT_EQ(harness.activity(entry.people_step ? people_avatar(edit) : active_avatar(edit)),
                  entry.requests)
            << entry.name;
        EXPECT_TRUE(capture.messages(log::Level::warn).empty()) << entry.name;
        EXPECT_EQ(harness.model().avatars().pending_target().has_value(), entry.set) << entry.name;
        EXPECT_EQ(harness.model().conductor().document().edit_generation(), entry.edits)
            << entry.name;
        EXPECT_EQ(harness.model().activity().is_onboarding(), onboarding) << entry.name;
    }
}

// The save of the document naming a stored picture, the picture's upload starting beside it (it
// reads the asset's upload records), and the render.
::testing::Matcher<std::vector<std::string>> saved_beside_the_upload() {
    using ::testing::EndsWith;
    return ElementsAre("document", EndsWith("/accepted.asset"), EndsWith("/inflight.upload"),
                       EndsWith("/pending.upload"), "render");
}

TEST(ReadyAvatarRouting, AStoredAvatarIsRecordedByTheConductorAndNamedByTheDocument) {
    ReadyHarness harness(harness_workspace(true));
    prepare(harness);
    auto material_writes = harness.take_probe();
    ASSERT_EQ(material_writes->request_count(), 2U);
    EXPECT_FALSE(harness.model().avatars().pending_target().has_value());
    ASSERT_TRUE(harness.model().avatars().storage().has_value());
    const auto stored_id = harness.model().avatars().storage()->document_asset_id;

    EXPECT_THAT(answer(harness, *material_writes, 1, routing_written), ::testing::IsEmpty());
    const auto reference_write = answer(harness, *material_writes, 0, routing_written);
    ASSERT_EQ(reference_write.size(), 1U);
    EXPECT_THAT(reference_write[0], ::testing::EndsWith("/reference.toml"));
    EXPECT_FALSE(harness.document().user_avatar.has_value());

    auto reference = harness.take_probe();
    EXPECT_THAT(answer(harness, *reference, 0, routing_written), saved_beside_the_upload())
        << "the document edit is saved, and \"saving\" shows";
    EXPECT_FALSE(harness.model().avatars().storage().has_value());
    ASSERT_TRUE(harness.document().user_avatar.has_value());
    EXPECT_EQ(harness.document().user_avatar->document_asset_id, stored_id);
    EXPECT_EQ(harness.model().conductor().document().edit_generation(), 1U);
    EXPECT_TRUE(harness.model().conductor().asset_materials().materials().contains(stored_id));
}

TEST(ReadyAvatarRouting, AnswersThatFindNothingWaitingWarnAndRenderOnly) {
    ReadyHarness harness(harness_workspace(true));
    harness.activity(active_avatar(set_image({EditTarget::User{}})));
    auto asked = harness.take_probe();
    const auto prepared = prepared_from(*asked);
    {
        log::testing::RecordCapture capture("warn");
        EXPECT_THAT(
            harness.ready({ReadyActiveModelEvent::Avatar{{avatar::AvatarEvent::ContentStored{
                {effects::storage::response::StorageWriteResponse::Written{}}}}}}),
            ElementsAre("render"));
        EXPECT_THAT(capture.messages(log::Level::warn),
                    ElementsAre("avatar storage event arrived with no pending avatar storage"));
    }
    answer(harness, *asked, 0, prepared);
    const auto storing = harness.model().avatars().storage()->document_asset_id;

    log::testing::RecordCapture capture("warn");
    auto again = orvella::get<effects::asset::PrepareAssetResponse>(prepared.value);
    EXPECT_THAT(
        harness.ready({ReadyActiveModelEvent::Avatar{{avatar::AvatarEvent::Prepared{again}}}}),
        ElementsAre("render"));
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("prepared avatar response arrived with no pending avatar target"));
    EXPECT_EQ(harness.model().avatars().storage()->document_asset_id, storing);
}

TEST(ReadyAvatarRouting, AFailedWriteOrAVanishedOwnerLeavesTheDocumentAsItWas) {
    {
        ReadyHarness harness(harness_workspace(true));
        prepare(harness);
        auto material_writes = harness.take_probe();
        log::testing::RecordCapture capture("warn");
        // Refused by the disk: told, and the disk tried until it takes a write.
        EXPECT_THAT(answer(harness, *material_writes, 0,
                           StorageResponse{StorageResponse::Error{"disk full"}}),
                    ::testing::AllOf(::testing::Contains("render"),
                                     ::testing::Contains(::testing::EndsWith("/disk.probe"))));
        // The other write's answer comes after the storage ended.
        EXPECT_THAT(answer(harness, *material_writes, 1, routing_written), ElementsAre("render"));
        EXPECT_THAT(capture.messages(log::Level::warn),
                    ElementsAre("avatar storage failed before document update",
                                "avatar storage event arrived with no pending avatar storage"));
        EXPECT_FALSE(harness.document().user_avatar.has_value());
        EXPECT_TRUE(harness.model().conductor().asset_materials().materials().empty());
    }
    auto document = harness_workspace(true);
    document.contacts.emplace(
        documents::id::ContactId::generate(),
        documents::people::contact::ContactDocument{"Henry", "Ford", {}, {}, {}, {}});
    ReadyHarness harness(std::move(document));
    const auto grace = harness.document().contacts.begin()->first;
    prepare(harness, {EditTarget::Contact{domain_identifiers::ContactIdValue::from(grace)}});
    auto material_writes = harness.take_probe();
    answer(harness, *material_writes, 0, routing_written);
    answer(harness, *material_writes, 1, routing_written);
    auto reference = harness.take_probe();
    ASSERT_TRUE(harness.model().conductor().apply_operation(
        domain::people::contact::remove::RemoveContactOperation{grace}, harness.system().today));
    log::testing::RecordCapture capture("warn");
    answer(harness, *reference, 0, routing_written);
    const auto warnings = capture.messages(log::Level::warn);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].rfind("avatar set failed: ", 0), 0U) << warnings[0];
    EXPECT_EQ(harness.model().conductor().asset_materials().materials().size(), 1U)
        << "the stored material stays recorded";
}

// An onboarding workspace whose people step lists Henry Ford, ready to be finished.
documents::workspace::WorkspaceDocument onboarding_with_henry(documents::id::ContactId henry) {
    auto document = harness_workspace(false);
    document.user_context = "Engines";
    document.contacts.emplace(
        henry, documents::people::contact::ContactDocument{"Henry", "Ford", {}, {}, {}, {}});
    return document;
}

// Sets `edit` from the people step and answers its first file write as a full disk refusing it:
// the requests that answer made, with the probe holding them.
std::vector<std::string> refuse_people_picture(ReadyHarness& harness, const Edit& edit,
                                               std::unique_ptr<HarnessProbe>& probing) {
    harness.activity(people_avatar(edit));
    auto asked = harness.take_probe();
    answer(harness, *asked, 0, prepared_from(*asked));
    auto material_writes = harness.take_probe();
    auto refused =
        answer(harness, *material_writes, 0,
               StorageResponse{StorageResponse::Error{
                   "No space left on device", effects::storage::StorageFailureKind::DiskFull}});
    probing = harness.take_probe();
    answer(harness, *material_writes, 1, routing_written);
    return refused;
}

// A picture chosen on the people step whose files the disk refused: no screen of an active
// workspace is there to keep it, so the onboarding keeps it with the reason (leaving would lose
// it) and sets it again, unchosen, once the disk takes a write.
TEST(ReadyAvatarRouting, APictureTheDiskRefusedDuringOnboardingIsKeptAndSetAgainOnceItTakesWrites) {
    const auto henry = documents::id::ContactId::generate();
    ReadyHarness harness(onboarding_with_henry(henry));
    const Edit edit =
        set_image({EditTarget::Contact{domain_identifiers::ContactIdValue::from(henry)}});
    std::unique_ptr<HarnessProbe> probing;
    const auto refused = refuse_people_picture(harness, edit, probing);
    const auto* onboarding = harness.model().activity().onboarding();
    ASSERT_NE(onboarding, nullptr);
    ASSERT_EQ(onboarding->refused_pictures().size(), 1U) << "the refused picture was dropped";
    EXPECT_EQ(onboarding->refused_pictures()[0].edit, edit);
    EXPECT_EQ(onboarding->refused_pictures()[0].reason,
              effects::storage::StorageFailureKind::DiskFull);
    EXPECT_TRUE(onboarding->has_unsaved_edits(harness.document()));
    const auto disk_probe =
        std::find_if(refused.begin(), refused.end(),
                     [](const std::string& request) { return request.ends_with("/disk.probe"); });
    ASSERT_NE(disk_probe, refused.end()) << "the disk is not tried again";
    EXPECT_FALSE(harness.model().avatars().pending_target().has_value());

    const auto retried = answer(
        harness, *probing, static_cast<std::size_t>(disk_probe - refused.begin()), routing_written);
    EXPECT_THAT(retried, ::testing::Contains("other")) << "the picture was not set again";
    EXPECT_TRUE(harness.model().activity().onboarding()->refused_pictures().empty());
    ASSERT_TRUE(harness.model().avatars().pending_target().has_value());
}

// Onboarding finished while the disk still refuses the picture: the active workspace keeps it to
// be set again, as it keeps the pictures refused on its own screens.
TEST(ReadyAvatarRouting, APictureTheDiskRefusedDuringOnboardingStaysKeptOnceOnboardingEnds) {
    namespace onboard = workspace_activity::onboard;
    const auto henry = documents::id::ContactId::generate();
    ReadyHarness harness(onboarding_with_henry(henry));
    const Edit edit =
        set_image({EditTarget::Contact{domain_identifiers::ContactIdValue::from(henry)}});
    std::unique_ptr<HarnessProbe> probing;
    refuse_people_picture(harness, edit, probing);
    const auto step = [&harness](onboard::OnboardingEvent event) {
        harness.activity({WorkspaceActivityEvent::Onboarding{std::move(event)}});
    };
    step({onboard::OnboardingEvent::User{{onboard::user::UserScreenEvent::Submit{}}}});
    step({onboard::OnboardingEvent::Goal{
        {onboard::goal_screen::GoalScreenEvent::Select{onboard::goal::Goal::LeadMyTeam}}}});
    step({onboard::OnboardingEvent::Goal{{onboard::goal_screen::GoalScreenEvent::Proceed{}}}});
    step({onboard::OnboardingEvent::People{{onboard::people::PeopleScreenEvent::Proceed{}}}});
    step({onboard::OnboardingEvent::Review{{onboard::review::ReviewScreenEvent::Finish{}}}});

    const auto* active = harness.model().activity().active();
    ASSERT_NE(active, nullptr) << "onboarding did not finish";
    const auto& kept = active->unstored.kept().commands;
    ASSERT_EQ(kept.size(), 1U) << "the refused picture was dropped as onboarding ended";
    const auto* picture =
        orvella::get_if<workspace_activity::active::KeptCommand::Picture>(&kept[0].value);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->edit, edit);
}

// The integration API's edit of the user setting a picture of `size` bytes.
ReadyActiveModelEvent integration_picture(std::size_t size) {
    using commands::avatar::AvatarEdit;
    using commands::request::CommandRequest;
    AvatarEdit avatar{AvatarEdit::Set{{std::vector<std::uint8_t>(size, 9), "png"}}};
    CommandRequest request{CommandRequest::UpdateUser{{{}, {}, {}, std::move(avatar)}}};
    return {ReadyActiveModelEvent::Integration{{IntegrationEvent::Command{
        integration::request::RequestIdValue::from_str("6ba7b810-9dad-11d1-80b4-00c04fd430c1")
            .value(),
        std::move(request)}}}};
}

// Where `probe` asks the asset worker, if it does.
std::optional<std::size_t> asset_request(const HarnessProbe& probe) {
    for (std::size_t index = 0; index < probe.request_count(); ++index) {
        if (probe.is_request<effects::asset::AssetRequest>(index)) {
            return index;
        }
    }
    return std::nullopt;
}

// The answer filed for the one integration request, once filed.
const Response* filed_answer(const ReadyHarness& harness) {
    const auto& responses = harness.model().integration().responses();
    return responses.size() == 1 ? &responses.begin()->second.response : nullptr;
}

Response picture_refused(std::string reason, bool too_large) {
    return {Response::CommandFailed{{CommandFailure::AvatarRefused{std::move(reason), too_large}}}};
}

TEST(ReadyAvatarRouting, AnIntegrationPictureTheCoreRefusesIsAnsweredWithItsReasonUnstored) {
    using Error = effects::asset::AssetRuntimeError;
    struct Case {
        const char* name;
        std::size_t size;
        // Answers what the refusal waits for, given the probe of the command.
        void (*refuse)(ReadyHarness&, HarnessProbe&);
        const char* reason;
        // Only a picture over the limit can be mended by the person with a smaller one.
        bool too_large = false;
    };
    const std::vector<Case> cases{
        {"one byte over the limit, refused at the entrance", 4'194'305,
         [](ReadyHarness&, HarnessProbe& asked) { EXPECT_FALSE(asset_request(asked).has_value()); },
         "asset is too large: 4194305 bytes (limit 4194304 bytes); resize the image and retry",
         true},
        {"refused by the worker", 9,
         [](ReadyHarness& harness, HarnessProbe& asked) {
             EXPECT_EQ(filed_answer(harness), nullptr) << "the answer waits for the worker";
             const auto index = asset_request(asked).value();
             const auto& request = orvella::get<effects::asset::PrepareAssetRequest>(
                 asked.request<effects::asset::AssetRequest>(index).value);
             answer(harness, asked, index,
                    effects::asset::AssetResponse{effects::asset::PrepareAssetResponse{
                        request.trace, Unexpected{Error{Error::Encrypt{"no recipient"}}}}});
         },
         "encrypt: no recipient"},
        {"a material write failing", 9,
         [](ReadyHarness& harness, HarnessProbe& asked) {
             answer(harness, asked, asset_request(asked).value(),
                    prepared_from(asked, *asset_request(asked)));
             auto writes = harness.take_probe();
             answer(harness, *writes, 0, StorageResponse{StorageResponse::Error{"disk full"}});
         },
         "the picture could not be stored: disk full"},
    };
    for (const auto& entry : cases) {
        ReadyHarness harness(harness_workspace(true));
        harness.ready(integration_picture(entry.size));
        auto asked = harness.take_probe();
        entry.refuse(harness, *asked);
        const auto* filed = filed_answer(harness);
        ASSERT_NE(filed, nullptr) << entry.name;
        EXPECT_EQ(*filed, picture_refused(entry.reason, entry.too_large)) << entry.name;
        EXPECT_FALSE(harness.document().user_avatar.has_value()) << entry.name;
        EXPECT_TRUE(harness.model().conductor().asset_materials().materials().empty())
            << entry.name << ": nothing to upload";
    }
}

// The answer waits for the picture's preparation, its writes and the save of the document naming
// it, so a caller told "done" finds the picture kept.
TEST(ReadyAvatarRouting, AnIntegrationPictureIsAnsweredOnceStoredAndNamedBySavedDocument) {
    namespace outbox = workspace_sync::conductor::scheduler::tasks::outbox_testing;
    ReadyHarness harness(harness_workspace(true));
    harness.ready(integration_picture(9));
    auto asked = harness.take_probe();
    const auto& service = harness.model().integration();
    ASSERT_EQ(service.awaiting_avatar().size(), 1U);
    answer(harness, *asked, asset_request(*asked).value(),
           prepared_from(*asked, *asset_request(*asked)));
    auto writes = harness.take_probe();
    answer(harness, *writes, 0, routing_written);
    answer(harness, *writes, 1, routing_written);
    auto reference = harness.take_probe();
    EXPECT_THAT(answer(harness, *reference, 0, routing_written), saved_beside_the_upload());
    EXPECT_TRUE(service.awaiting_avatar().empty());
    EXPECT_EQ(filed_answer(harness), nullptr) << "the document naming it is not saved yet";

    outbox::FakeRuntime runtime;
    outbox::FakeDisk disk;
    auto saving = harness.take_probe();
    answer(harness, *saving, 0,
           runtime.apply(saving->request<effects::document::DocumentRequest>(0)));
    auto storing = harness.take_probe();
    answer(harness, *storing, 0, disk.apply(storing->request<effects::storage::StorageRequest>(0)));
    const auto* filed = filed_answer(harness);
    ASSERT_NE(filed, nullptr);
    EXPECT_TRUE(orvella::holds_alternative<Response::UserEdited>(filed->value));
    EXPECT_TRUE(harness.document().user_avatar.has_value());
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::testing
