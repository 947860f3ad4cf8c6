// The locked kind: typing, checking and storing the passphrase, its three attempts, and the
// failures that can be retried with the same candidate.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/core/model/testing/authenticated_fixture.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticated::testing {
namespace {

using effects::identity::ValidateIdentityResponse;
using effects::secret::SecretStoreResponse;
using locked::LockedEvent;
using locked::UnlockError;
using locked::UnlockStage;
using ::testing::ElementsAre;

// The request text the driver reports when the passphrase is written. Its key is the sample prefix
// plus ".encryptionPassphrase", the same key a stored reply has to name before the session
// unlocks.
const std::string store_passphrase =
    "secret store " + model::testing::sample_key_prefix + ".encryptionPassphrase";

// Marks the text as coming from the user, as if a person had entered it in the field. Each call
// carries the whole content of the field, not one keystroke.
AuthenticatedEvent typed(std::string text) {
    return {AuthenticatedEvent::Locked{{LockedEvent::Passphrase{
        {std::move(text), forms::forms::text::content::ContentSource::User}}}}};
}

AuthenticatedEvent locked_event(LockedEvent event) {
    return {AuthenticatedEvent::Locked{std::move(event)}};
}

// Hands the model a check result directly, with no need for a pending request. That lets a test
// deliver an answer in a stage that never asked for one.
AuthenticatedEvent validated(ValidateIdentityResponse response) {
    return {AuthenticatedEvent::UnlockIdentityValidated{std::move(response)}};
}

AuthenticatedEvent stored(SecretStoreResponse response) {
    return {AuthenticatedEvent::UnlockSecretStored{std::move(response)}};
}

// The suffix decides which key the reply claims was written. ".encryptionPassphrase" matches the
// request, while ".clientToken" lets a test send a successful write of some other key.
SecretStoreResponse stored_under(std::string suffix) {
    return {SecretStoreResponse::Stored{{model::testing::sample_key_prefix + suffix}}};
}

// Requires the model to be in the locked kind. The tests call it again after every event instead
// of keeping the reference, so that each check reads the state the last event left.
const locked::LockedActivity& activity(const Driver& driver) {
    return orvella::get<AuthenticatedModelKind::Locked>(driver.model().kind().value).activity;
}

// Leaves the driver in the Validating stage with its identity request still unanswered. The check
// inside is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value.
Driver submitted(std::string text) {
    Driver driver({false, ClientAccessState::Active, true});
    driver.send(typed(std::move(text)));
    EXPECT_THAT(driver.send(locked_event({LockedEvent::Submit{}})),
                ElementsAre("identity", render));
    return driver;
}

TEST(Locked, ThreeWrongPassphrasesUseUpTheAttempts) {
    Driver driver({false, ClientAccessState::Active, true});
    struct Step {
        std::uint8_t attempts;
        UnlockError error;
    };
    // The count starts at 3 and each wrong answer takes one off: 3 to 2, 2 to 1, 1 to 0. Only the
    // answer that brings it to 0 changes the error to TooManyAttempts.
    for (const auto& [attempts, error] :
         {Step{2, UnlockError::WrongPassphrase}, Step{1, UnlockError::WrongPassphrase},
          Step{0, UnlockError::TooManyAttempts}}) {
        driver.send(typed("wrong"));
        EXPECT_THAT(driver.send(locked_event({LockedEvent::Submit{}})),
                    ElementsAre("identity", render));
        EXPECT_THAT(driver.send(validated({ValidateIdentityResponse::WrongPassphrase{}})),
                    ElementsAre(render));
        EXPECT_EQ(activity(driver).attempts_remaining(), attempts);
        EXPECT_EQ(activity(driver).error(), error);
        EXPECT_EQ(activity(driver).stage(), UnlockStage::Editing);
        // A wrong answer empties the field and drops the candidate, so every turn of the loop has
        // to type before it can submit again.
        EXPECT_TRUE(activity(driver).passphrase().content().value.empty());
        EXPECT_FALSE(activity(driver).has_candidate());
    }
    // Typing clears the error even with no attempts left, but it does not bring submission back.
    // The submit below therefore yields only a render, with no "identity" request.
    driver.send(typed("again"));
    EXPECT_EQ(activity(driver).error(), UnlockError::None);
    EXPECT_FALSE(activity(driver).can_submit());
    EXPECT_THAT(driver.send(locked_event({LockedEvent::Submit{}})), ElementsAre(render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::Editing);
}

TEST(Locked, TypingWhileTheCandidateIsCheckedIsDropped) {
    auto driver = submitted("first");
    EXPECT_THAT(driver.send(typed("second")), ElementsAre(render));
    EXPECT_EQ(activity(driver).passphrase().content().value, "first");
    EXPECT_EQ(activity(driver).stage(), UnlockStage::Validating);
    // Cancel has no effect either while an answer is awaited. It gives the candidate up only from
    // a failed stage, as the worker failure test shows.
    EXPECT_THAT(driver.send(locked_event({LockedEvent::Cancel{}})), ElementsAre(render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::Validating);
}

TEST(Locked, AValidatedPassphraseIsStoredThenUnlocksTheSession) {
    // Has to exist before the first event, because the last check expects the complete list of
    // warnings.
    log::testing::RecordCapture capture;
    auto driver = submitted("passphrase");
    // Answers request 0, the identity check, through the probe, so the reply becomes an event by
    // way of the request's own callback and not by a hand-made one.
    ASSERT_TRUE(
        driver.probe().answer(0, effects::identity::IdentityResponse{
                                     ValidateIdentityResponse{ValidateIdentityResponse::Valid{}}}));
    auto answers = driver.probe().take_events();
    // Stops the test here if no event came back, since the next line reads answers[0].
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_THAT(driver.send(std::move(answers[0])), ElementsAre(store_passphrase, render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::Persisting);

    // A write reported under another key counts as a failed one: the session stays locked, but the
    // checked candidate is kept for a retry.
    EXPECT_THAT(driver.send(stored(stored_under(".clientToken"))), ElementsAre(render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::PersistenceFailed);
    EXPECT_TRUE(activity(driver).has_candidate());
    EXPECT_FALSE(driver.model().session().encrypted_context.is_unlocked());

    // The retry repeats only the write. No "identity" request appears, as the candidate has
    // already been validated.
    EXPECT_THAT(driver.send(locked_event({LockedEvent::Retry{}})),
                ElementsAre(store_passphrase, render));
    EXPECT_THAT(driver.send(stored(stored_under(".encryptionPassphrase"))),
                ElementsAre(read_accepted_workspace, render));
    EXPECT_EQ(driver.kind(), active_reading);
    const auto& encrypted = driver.model().session().encrypted_context;
    // An ASSERT, because the next line dereferences the passphrase, which is present only once
    // unlocked.
    ASSERT_TRUE(encrypted.is_unlocked());
    EXPECT_EQ(encrypted.passphrase()->expose_secret(), "passphrase");
    // Exactly one warning: the reply with the wrong key logs it, and the successful retry adds
    // none.
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("unlock passphrase persistence failed"));
}

TEST(Locked, AWorkerFailureCostsNoAttemptAndIsRetriedWithTheSameCandidate) {
    auto driver = submitted("passphrase");
    // Failed means the check itself did not finish, which says nothing about the passphrase, so
    // the count stays at 3.
    EXPECT_THAT(driver.send(validated({ValidateIdentityResponse::Failed{"worker stopped"}})),
                ElementsAre(render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::ValidationFailed);
    EXPECT_EQ(activity(driver).attempts_remaining(), 3);
    EXPECT_THAT(driver.send(locked_event({LockedEvent::Retry{}})), ElementsAre("identity", render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::Validating);

    // Fails the retried check as well, to get back to ValidationFailed, the stage from which
    // Cancel returns to an empty field.
    driver.send(validated({ValidateIdentityResponse::Failed{"worker stopped"}}));
    EXPECT_THAT(driver.send(locked_event({LockedEvent::Cancel{}})), ElementsAre(render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::Editing);
    EXPECT_FALSE(activity(driver).has_candidate());
    EXPECT_TRUE(activity(driver).passphrase().content().value.empty());
}

TEST(Locked, AnswersOutsideTheirStageAreRefused) {
    log::testing::RecordCapture capture;
    Driver driver({false, ClientAccessState::Active, true});
    // Neither reply may move the model on from Editing: the first must not start a write, and the
    // second must not unlock the session.
    driver.send(validated({ValidateIdentityResponse::Valid{}}));
    driver.send(stored(stored_under(".encryptionPassphrase")));
    // A Cancel with nothing to cancel only redraws. It logs nothing, so the list below holds just
    // the two refused replies.
    EXPECT_THAT(driver.send(locked_event({LockedEvent::Cancel{}})), ElementsAre(render));
    EXPECT_EQ(activity(driver).stage(), UnlockStage::Editing);
    EXPECT_THAT(capture.messages(log::Level::warn),
                ElementsAre("identity validation response received outside validating stage, "
                            "ignoring event",
                            "unlock secret response received outside persisting stage, ignoring "
                            "event"));
}

}  // namespace
}  // namespace orvella::model::initialized::authenticated::testing
