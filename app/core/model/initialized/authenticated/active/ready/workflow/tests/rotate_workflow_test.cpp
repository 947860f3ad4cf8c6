// Rotating the recovery key: the e-mail code, the current key's proof, the new key, the rotation
// with its one operation identifier, and the wait for the re-key to a newer ring generation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/drive.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/tests/fixtures.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate {
namespace {

using api::ring::RingGeneration;
using log::Level;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using workflow::testing::reply;
using Event = RotateRecoveryKeyWorkflowEvent;
using Stage = RotateRecoveryKeyStage;
using Drive =
    workflow::testing::Drive<RotateRecoveryKeyWorkflow, RotateRecoveryKeyTransition, Event>;
namespace verify_code = authenticating::verify::verify_code;
namespace key_screen = authenticating::registration::recovery_key;

// Drive reports a server call as its method and path, so these texts must match what the workflow
// sends letter for letter. They share the request lists with shorter entries such as "render".
const std::string request_verification = "POST v2/auth/rotate/request-verification";
const std::string verify_email = "POST v2/auth/rotate/verify-email";
const std::string rotate_request = "POST v2/auth/rotate";

primitives::email::EmailAddress ada() {
    return primitives::email::EmailAddress::from_str("ada@example.com").value();
}

// Drive calls this for each event. The workflow is moved in and comes back inside the outcome, if
// it goes on at all, so no test may use an older copy of it.
RotateRecoveryKeyWorkflow::Outcome step(RotateRecoveryKeyWorkflow workflow, Event event) {
    return RotateRecoveryKeyWorkflow::update(std::move(workflow), std::move(event),
                                             workflow::testing::server());
}

// Runs the real start, so the step already holds the first server call and a render. Generation 3
// is the baseline: a refresh to 3 is not newer, one to 5 is.
Drive started(RingGeneration generation = RingGeneration(3)) {
    auto begun = RotateRecoveryKeyWorkflow::start(ada(), generation, workflow::testing::server());
    return Drive(std::move(begun.state), std::move(begun.command), &step);
}

// Puts the workflow straight into a stage, with a command that does nothing. The requests a test
// then sees come from the events it sends and not from the way into the stage.
Drive at(Stage stage, RingGeneration known = RingGeneration(3)) {
    return Drive(RotateRecoveryKeyWorkflow(ada(), std::move(stage), known), RotateCommand::done(),
                 &step);
}

// Encrypts a known plaintext to the public half of the key, so opening it takes that same key. The
// default of 32 bytes makes a usable answer; another size gives a challenge that opens but holds
// no valid one.
encryption::encrypted_payload::EncryptedPayload challenge_for(
    const encryption::recovery_key::RecoveryKey& key, std::size_t size = 32) {
    const std::vector<std::uint8_t> plaintext(size, 0x2a);
    return encryption::recipient::Recipients({key.to_recipient()}).encrypt(plaintext).value();
}

Event typed_code(std::string text) {
    return {Event::VerificationCode{{verify_code::VerifyCodeEvent::Code{
        {std::move(text), forms::forms::text::content::ContentSource::User}}}}};
}

Event typed_key(std::string text) {
    return {Event::CurrentRecoveryKeyChanged{
        {std::move(text), forms::forms::text::content::ContentSource::User}}};
}

// In the stage that shows the new key this acknowledgement is also the trigger that sends the
// rotation, as no separate submit event exists.
Event saved_key() {
    return {Event::ReplacementRecoveryKey{
        {key_screen::RecoveryKeyEvent::Acknowledge{key_screen::AcknowledgmentChoice::YesSaved}}}};
}

// A complete request for tests that begin in a failed stage. The identifier and the key are fresh
// on each call, so two results are not equal; the 32-byte answer satisfies the value() on the
// challenge.
api::auth::rotate::PostAuthRotateRequest a_request() {
    const std::vector<std::uint8_t> answer(32, 0x2a);
    return {api::id::RecoveryKeyRotationOperationId::generate(),
            encryption::challenge::Challenge::from_bytes(answer).value(),
            encryption::recovery_key::RecoveryKey::generate().to_recipient()};
}

// The check for a workflow comes first because a finished or cancelled one leaves the optional
// empty. The helper then returns false instead of reading a stage that is gone.
template <class S>
bool in(const Drive& drive) {
    return drive.workflow.has_value() &&
           orvella::holds_alternative<S>(drive.workflow->stage().value);
}

// From the start to the new key on screen, with the current key proved.
Drive showing_new_key() {
    const auto current = encryption::recovery_key::RecoveryKey::generate();
    auto drive = started();
    drive.answer(reply(200));
    drive.send(typed_code("123456"));
    // The first argument picks a request of the latest step by position. Here 0 is the
    // verify-email call, whose reply carries a challenge that the key generated above can open.
    drive.answer(0,
                 reply(200, api::json::encode(api::auth::rotate::PostAuthRotateVerifyEmailResponse{
                                challenge_for(current)})));
    // The spaces and the newline around the key stand for a careless paste. The workflow has to
    // accept them, or the tests built on this helper would stop at the current-key stage.
    drive.send(
        typed_key("  " + encryption::recovery_key::RecoveryKeyPayload(current).text() + "\n"));
    drive.send({Event::SubmitCurrentRecoveryKey{}});
    return drive;
}

TEST(RotateCeremony, FromTheCodeToTheRotationOnTheServer) {
    auto drive = started();
    EXPECT_THAT(drive.requests(), ElementsAre(request_verification, "render"));
    EXPECT_EQ(drive.body(), "{}");
    drive.answer(reply(200));
    ASSERT_TRUE(in<Stage::EnteringCode>(drive));
    // Each event carries the whole text, so the second replaces the first. Five digits leave the
    // stage as it is; the sixth sends the code without a submit event.
    drive.send(typed_code("12345"));
    EXPECT_TRUE(in<Stage::EnteringCode>(drive));
    drive.send(typed_code("123456"));
    ASSERT_TRUE(in<Stage::VerifyingEmail>(drive));
    EXPECT_THAT(drive.requests(), ::testing::Contains(verify_email));
    EXPECT_EQ(drive.requests().back(), "render");

    auto shown = showing_new_key();
    ASSERT_TRUE(in<Stage::ShowingReplacementKey>(shown));
    EXPECT_THAT(shown.requests(), ElementsAre("render", "other"));
    // This reference points into the workflow's stage and is good until the next send replaces it.
    // The new key is therefore copied to a string and the recipient held by value, as both are
    // needed for longer.
    const auto& showing = orvella::get<Stage::ShowingReplacementKey>(shown.workflow->stage().value);
    const auto new_key = std::string(showing.screen.recovery_key());
    // Parses the text on the screen back into a key and derives its public half. The equality
    // below shows that the key the user writes down is the one the server will be given.
    const auto recipient = encryption::recovery_key::RecoveryKeyPayload(new_key)
                               .into_recovery_key()
                               .value()
                               .to_recipient();
    EXPECT_EQ(showing.request.replacement_recovery_public_key, recipient);

    shown.send(saved_key());
    ASSERT_TRUE(in<Stage::Rotating>(shown));
    const auto sent = shown.requests();
    EXPECT_EQ(sent, (std::vector<std::string>{"render", rotate_request, "render"}));
    // Position 1 is the rotation, since the step renders before and after it. The body must name
    // the same public key that was checked on the screen.
    const auto body = shown.body(1);
    EXPECT_THAT(body, HasSubstr(R"("operationId":")"));
    EXPECT_THAT(body, HasSubstr(R"("replacementRecoveryPublicKey":")" + recipient.to_string()));
}

TEST(RotateCeremony, AWrongCodeReturnsToTheCodeWithTheWarningAndLogsNothing) {
    auto drive = started();
    drive.answer(reply(200));
    drive.send(typed_code("123456"));
    // The capture begins after the code was sent, so it sees just the records of the 401 answer. A
    // mistyped code is a normal event and must leave no record at all.
    const log::testing::RecordCapture capture;
    drive.answer(0, reply(401));
    ASSERT_TRUE(in<Stage::EnteringCode>(drive));
    const auto& screen = orvella::get<Stage::EnteringCode>(drive.workflow->stage().value).screen;
    EXPECT_EQ(screen.source, verify_code::VerifyCodeSource::WrongCode);
    EXPECT_EQ(screen.code.content().value, "");
    EXPECT_THAT(capture.records(), IsEmpty());
}

TEST(RotateCurrentKey, AKeyThatDoesNotOpenTheChallengeIsRefusedWithoutAServerCall) {
    const auto current = encryption::recovery_key::RecoveryKey::generate();
    const auto other = encryption::recovery_key::RecoveryKey::generate();
    const auto text_of = [](const encryption::recovery_key::RecoveryKey& key) {
        return encryption::recovery_key::RecoveryKeyPayload(key).text();
    };
    struct Row {
        std::string typed;
        std::size_t challenge_size;
        RecoveryKeyWarning warning;
    };
    // The first two texts do not parse as keys. The third is a well-formed key that cannot decrypt
    // the challenge. The last is the right key, but the 31 bytes it uncovers are one short of a
    // challenge answer, and that too counts as an invalid key.
    for (const auto& row : std::vector<Row>{
             {"", 32, RecoveryKeyWarning::InvalidFormat},
             {"not a key", 32, RecoveryKeyWarning::InvalidFormat},
             {text_of(other), 32, RecoveryKeyWarning::InvalidKey},
             {text_of(current), 31, RecoveryKeyWarning::InvalidKey},
         }) {
        SCOPED_TRACE(row.challenge_size);
        auto drive = at({Stage::EnteringCurrentKey{
            challenge_for(current, row.challenge_size),
            forms::forms::text::field::Field(forms::forms::text::field::FieldKind::ExactText),
            std::nullopt}});
        drive.send(typed_key(row.typed));
        drive.send({Event::SubmitCurrentRecoveryKey{}});
        ASSERT_TRUE(in<Stage::EnteringCurrentKey>(drive));
        const auto& entering =
            orvella::get<Stage::EnteringCurrentKey>(drive.workflow->stage().value);
        EXPECT_EQ(entering.key_warning, row.warning);
        EXPECT_EQ(entering.key_field.content().value, row.typed) << "the typed key is kept";
        // A single render and no server call: the key is judged on the device by trying to open
        // the challenge.
        EXPECT_THAT(drive.requests(), ElementsAre("render"));
        // Any edit removes the warning, even one that is no better a key. The stage is fetched
        // anew below because the send replaced the one that entering refers to.
        drive.send(typed_key("x"));
        EXPECT_FALSE(orvella::get<Stage::EnteringCurrentKey>(drive.workflow->stage().value)
                         .key_warning.has_value());
    }
}

TEST(RotateFailure, ATransportFailureKeepsTheRequestForARetry) {
    // Rate limiting, a server error and an unreachable server share one path: the stage keeps the
    // request so that the same one can go out again.
    for (const auto& failure : {reply(429), reply(500), workflow::testing::unreachable()}) {
        auto drive = showing_new_key();
        drive.send(saved_key());
        // Taken before the failure, to compare with the body of the retry. A request built anew
        // would carry another operation identifier and so differ.
        const auto first_body = drive.body(1);
        const log::testing::RecordCapture capture;
        drive.answer(1, failure);
        ASSERT_TRUE(in<Stage::FailedRotation>(drive));
        EXPECT_THAT(capture.messages(Level::warn), ElementsAre("recovery-key rotation failed"));
        // A failed answer does not prove that the server left the old key in place, so the
        // workflow can no longer be abandoned here.
        drive.send({Event::Cancel{}});
        EXPECT_TRUE(in<Stage::FailedRotation>(drive)) << "cancel is refused once submitted";
        drive.send({Event::Retry{}});
        ASSERT_TRUE(in<Stage::Rotating>(drive));
        // The retry sends first and renders afterwards, so the rotation is at position 0 here,
        // while in the first submission it was at 1.
        EXPECT_THAT(drive.requests(), ElementsAre(rotate_request, "render"));
        EXPECT_EQ(drive.body(0), first_body) << "the same operation identifier";
    }
}

TEST(RotateFailure, ARefusedRotationStartsAgainFromTheCode) {
    // With these two statuses the server has turned the request down, so no request is kept. Retry
    // then leads back to asking for a new e-mail code instead of sending the old proof again.
    for (const auto status : {403, 409}) {
        auto drive = showing_new_key();
        drive.send(saved_key());
        drive.answer(1, reply(static_cast<std::uint16_t>(status)));
        ASSERT_TRUE(in<Stage::FailedRotation>(drive));
        EXPECT_FALSE(orvella::get<Stage::FailedRotation>(drive.workflow->stage().value)
                         .retry_request.has_value());
        drive.send({Event::Retry{}});
        ASSERT_TRUE(in<Stage::RequestingVerification>(drive));
        EXPECT_THAT(drive.requests(), ElementsAre(request_verification, "render"));
    }
    // The contrast to the refused cancel: with the new key on screen but not yet acknowledged,
    // nothing was submitted and the workflow may still end.
    auto cancelled = showing_new_key();
    cancelled.send({Event::Cancel{}});
    EXPECT_EQ(cancelled.completion, RotateRecoveryKeyTransition::Cancelled);
    EXPECT_THAT(cancelled.requests(), ElementsAre("render")) << "nothing reaches the server";
}

TEST(RotateRefresh, ANewerGenerationMovesOnlyTheStagesThatWaitForIt) {
    struct Row {
        std::string name;
        Stage stage;
        std::uint32_t refreshed;
        std::optional<std::uint32_t> target;  // Rekeying's target afterwards, if rekeying
        // The generation the workflow counts as its baseline after the event. It rises in stages
        // where a newer ring cannot come from this rotation, and stays at 3 once the ring may be
        // the result of it.
        std::uint32_t known;
    };
    // Waiting at 3 and refreshed to 5 gives a re-key with target 5. A running re-key takes the
    // larger number: 7 stays over 5, and 4 rises to 6. A failure that kept its request also moves
    // to the re-key, since the newer ring suggests the rotation went through after all; one
    // without a request just takes 5 as its baseline.
    const std::vector<Row> rows{
        {"not newer", {Stage::WaitingForNewRing{}}, 3, std::nullopt, 3},
        {"entering code", {Stage::VerifyingEmail{}}, 5, std::nullopt, 5},
        {"waiting", {Stage::WaitingForNewRing{}}, 5, 5, 3},
        {"rekeying keeps the larger", {Stage::Rekeying{RingGeneration(7)}}, 5, 7, 3},
        {"rekeying raised", {Stage::Rekeying{RingGeneration(4)}}, 6, 6, 3},
        {"failed with retry",
         {Stage::FailedRotation{RotationFailure::Rotation, a_request()}},
         5,
         5,
         3},
        {"failed without retry",
         {Stage::FailedRotation{RotationFailure::Rotation, std::nullopt}},
         5,
         std::nullopt,
         5},
        {"completed", {Stage::CompletedRotation{}}, 5, std::nullopt, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto drive = at(row.stage);
        drive.send({Event::Refreshed{RingGeneration(row.refreshed)}});
        // Not even a render is asked for, whether or not the stage changed.
        EXPECT_THAT(drive.requests(), IsEmpty());
        EXPECT_EQ(drive.workflow->known_ring_generation(), RingGeneration(row.known));
        const auto* rekeying = orvella::get_if<Stage::Rekeying>(&drive.workflow->stage().value);
        EXPECT_EQ(rekeying ? std::optional(rekeying->target_generation.value()) : std::nullopt,
                  row.target);
    }
}

TEST(RotateRefresh, ARefreshBeforeTheServersAnswerIsRemembered) {
    auto drive = showing_new_key();
    drive.send(saved_key());
    // The later events replace the last step, so the one holding the rotation call is kept aside
    // and its request 1 is answered after them.
    const auto rotation = drive.last_step();
    drive.send({Event::Refreshed{RingGeneration(5)}});
    // A lower generation that arrives late must not undo the higher one. After 5 and then 4 the
    // target is 5, and the answer leads straight to the re-key without a wait for another refresh.
    drive.send({Event::Refreshed{RingGeneration(4)}});
    drive.answer(1, reply(200), rotation);
    ASSERT_TRUE(in<Stage::Rekeying>(drive));
    EXPECT_EQ(orvella::get<Stage::Rekeying>(drive.workflow->stage().value).target_generation,
              RingGeneration(5));
}

TEST(RotateRekey, ARekeyBelowTheTargetChangesNothing) {
    auto drive = at({Stage::Rekeying{RingGeneration(5)}});
    // Generation 4 is below the target of 5 and is dropped without a render. Generation 6
    // completes the rotation, so the rule is at least the target and not an exact match.
    drive.send({Event::Rekeyed{RingGeneration(4)}});
    EXPECT_TRUE(in<Stage::Rekeying>(drive));
    EXPECT_THAT(drive.requests(), IsEmpty());
    drive.send({Event::Rekeyed{RingGeneration(6)}});
    EXPECT_TRUE(in<Stage::CompletedRotation>(drive));
    EXPECT_THAT(drive.requests(), ElementsAre("render"));
}

TEST(RotateRekey, CompletesOnceTheConductorIsSyncedAtTheTarget) {
    ReadyWorkflowSlot slot = ReadyWorkflow{ReadyWorkflow::RotateRecoveryKey{
        RotateRecoveryKeyWorkflow(ada(), {Stage::Rekeying{RingGeneration(5)}}, RingGeneration(3))}};
    // Reads the slot afresh on each call and returns the position of the stage in its variant. The
    // numbers 7 and 8 below depend on that order and must change when a stage is inserted before
    // them.
    const auto stage_name = [&] {
        return orvella::get<ReadyWorkflow::RotateRecoveryKey>(slot->value)
            .workflow.stage()
            .value.index();
    };
    const auto server = workflow::testing::server();
    // Both conditions are needed. At the target but not synced, or synced at 4 when 5 is wanted,
    // the command is empty and the stage stays.
    EXPECT_TRUE(finish_rotate_rekey_if_synced(slot, false, RingGeneration(5), server).is_done());
    EXPECT_TRUE(finish_rotate_rekey_if_synced(slot, true, RingGeneration(4), server).is_done());
    EXPECT_EQ(stage_name(), 7U) << "still rekeying";
    auto rendered = finish_rotate_rekey_if_synced(slot, true, RingGeneration(5), server);
    EXPECT_EQ(stage_name(), 8U) << "completed";
    EXPECT_THAT(model::testing::request_texts(runtime::testing::Probe(std::move(rendered))),
                ElementsAre("render"));

    // The slot still holds a moved-from workflow after this line. Applying the outcome is what
    // empties it, so nothing may read the slot's workflow in between.
    auto workflow = std::move(orvella::get<ReadyWorkflow::RotateRecoveryKey>(slot->value).workflow);
    const log::testing::RecordCapture capture;
    auto ended = apply_rotate_recovery_key_outcome(
        RotateRecoveryKeyWorkflow::update(std::move(workflow), {Event::Acknowledge{}}, server),
        slot);
    EXPECT_FALSE(slot.has_value());
    const auto records = capture.records(Level::info);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].message, "recovery-key rotation workflow completed");
    EXPECT_THAT(records[0].fields, ElementsAre(log::Field("transition", "Completed")));
    // The asset worker forgets the identity it opened before the rotation.
    EXPECT_THAT(model::testing::request_texts(runtime::testing::Probe(std::move(ended))),
                ElementsAre("asset forget", "render", "render"));
}

TEST(RotateStages, EventsOutsideTheirStageAreRefused) {
    struct Row {
        Event event;
        std::string warning;
    };
    // Waiting for the new ring is a stage that accepts none of these events. Refreshed is absent
    // because this stage does act on it.
    const std::vector<Row> rows{
        {typed_code("1"), "verification-code event outside code-entry stage"},
        {{Event::VerificationRequested{{}}}, "verification response outside request stage"},
        {typed_key("x"), "recovery-key edit outside current-key stage"},
        {{Event::SubmitCurrentRecoveryKey{}}, "recovery-key submit outside current-key stage"},
        {saved_key(), "replacement-key event outside replacement-key stage"},
        {{Event::RotationCompleted{{}}}, "rotation response outside rotating stage"},
        {{Event::Rekeyed{RingGeneration(9)}}, "rekey completion outside rekey stage"},
        {{Event::Acknowledge{}}, "acknowledge outside completed rotation stage"},
        {{Event::Retry{}}, "retry outside failed rotation stage"},
        {{Event::Cancel{}}, "cannot cancel after recovery-key rotation submission"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.warning);
        auto drive = at({Stage::WaitingForNewRing{}});
        const log::testing::RecordCapture capture;
        drive.send(row.event);
        EXPECT_TRUE(in<Stage::WaitingForNewRing>(drive));
        EXPECT_THAT(drive.requests(), IsEmpty());
        // Exactly one warning for each event, with its full text. Together with the unchanged
        // stage and the empty requests it shows that a late or misplaced event has no other
        // effect.
        EXPECT_THAT(capture.messages(Level::warn), ElementsAre(row.warning + ", ignoring event"));
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::active::ready::workflow::rotate
