// The recovery ceremony up to the proof: the code, the e-mail verification, the recovery key, the
// new identity and the proof, with retry and cancel from each failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/effects/identity/request.hpp"
#include "app/core/model/initialized/authenticating/recovery/tests/ceremony.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::model::initialized::authenticating::recovery {
namespace {

using log::Level;
using model::testing::request_texts;
using testing::Ceremony;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::reply;

// Written as request_texts prints them, method then path, so they can be compared with whole
// request lists.
const std::string request_verification_url = "POST v2/auth/recover/request-verification";
const std::string verify_email_url = "POST v2/auth/recover/verify-email";
const std::string verify_url = "POST v2/auth/recover/verify";
const std::string get_client_url = "GET v2/client";

// The challenge the fixture's server encrypts: 32 bytes of 0x2a.
const std::string challenge_hex = [] {
    std::string hex;
    for (int i = 0; i < 32; ++i) {
        hex += "2a";
    }
    return hex;
}();

// has_value is tested first, so an unfinished ceremony gives false instead of dereferencing an
// empty optional.
bool completed_as_cancelled(const Ceremony& ceremony) {
    return ceremony.completion.has_value() &&
           orvella::holds_alternative<RecoveryCompletion::Cancelled>(ceremony.completion->value);
}

// Told apart from a cancellation because the two completions leave a ceremony for different
// reasons: a restart follows a retry after a rejected proof.
bool completed_as_restart(const Ceremony& ceremony) {
    return ceremony.completion.has_value() &&
           orvella::holds_alternative<RecoveryCompletion::Restart>(ceremony.completion->value);
}

TEST(RecoveryStart, AsksForACodeAndRenders) {
    Ceremony ceremony;
    ceremony.start();
    EXPECT_EQ(ceremony.stage(), "requesting verification");
    // ElementsAre fixes both the order and the number of requests: the code request first, then
    // one render.
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre(request_verification_url, "render"));
    EXPECT_EQ(testing::body_text(*ceremony.probe), R"({"email":"ada@example.com"})");
    // No client token exists before the e-mail is verified, so the request must go out without the
    // header.
    EXPECT_EQ(testing::authorization(*ceremony.probe), std::nullopt);
}

TEST(RecoveryStart, ACodeRequestFailureWaitsForARetryThatAsksAgain) {
    // Rate limiting, an expired resource and a missing connection are handled alike here. Each
    // case gets its own ceremony, so no state carries over.
    for (auto failure : {reply(429), reply(410), testing::unreachable()}) {
        Ceremony ceremony;
        ceremony.start();
        // Starts after the first request, so the exact list below covers just the failure.
        const log::testing::RecordCapture capture;
        ceremony.answer_server(failure);
        EXPECT_EQ(ceremony.stage(), "failed: cloud");
        EXPECT_THAT(capture.messages(Level::warn),
                    ElementsAre("Recover verification request failed"));
        ceremony.send({RecoveryEvent::Retry{}});
        EXPECT_EQ(ceremony.stage(), "requesting verification");
        EXPECT_THAT(request_texts(*ceremony.probe),
                    ElementsAre(request_verification_url, "render"));
    }
}

TEST(RecoveryCode, TheSixthDigitSendsTheCodeWithTheDevice) {
    Ceremony ceremony;
    ceremony.start();
    ceremony.answer_server(reply(200));
    EXPECT_EQ(ceremony.stage(), "entering verification code");
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre("render"));
    // Five digits leave the stage unchanged; the sixth moves it on without a separate submit
    // event.
    ceremony.type_code("12345");
    EXPECT_EQ(ceremony.stage(), "entering verification code");
    ceremony.type_code("123456");
    EXPECT_EQ(ceremony.stage(), "verifying email");
    // Contains and back leave room for other requests between the two, whereas ElementsAre would
    // fix the full list.
    EXPECT_THAT(request_texts(*ceremony.probe), ::testing::Contains(verify_email_url));
    EXPECT_THAT(request_texts(*ceremony.probe).back(), "render");
    const auto body = testing::body_text(*ceremony.probe);
    // The match stops right after the deviceId name, so its value is not pinned down; the next
    // check picks up again at the device name.
    EXPECT_THAT(body,
                ::testing::StartsWith(R"({"email":"ada@example.com","code":"123456","deviceId":)"));
    EXPECT_THAT(body, ::testing::HasSubstr(R"("deviceName":"Desk","clientDetails":)"));
}

TEST(RecoveryCode, AWrongCodeReturnsToAnEmptyFieldWithTheWarningAndLogsNothing) {
    Ceremony ceremony;
    ceremony.start();
    ceremony.answer_server(reply(200));
    ceremony.type_code("123456");
    const log::testing::RecordCapture capture;
    // A 401 at this point means a wrong code, which the user can correct, so the workflow goes
    // back to the field instead of to a failed stage.
    ceremony.answer_server(reply(401));
    EXPECT_EQ(ceremony.stage(), "entering verification code");
    const auto& screen = ceremony.current<RecoveryStage::EnteringVerificationCode>().screen;
    EXPECT_EQ(screen.source, verify::verify_code::VerifyCodeSource::WrongCode);
    EXPECT_EQ(screen.code.content().value, "");
    // System shows that the workflow emptied the field, not the user.
    EXPECT_EQ(screen.code.content().source, forms::forms::text::content::ContentSource::System);
    // Checks records of every level, so even an informational message would fail the test.
    EXPECT_THAT(capture.records(), IsEmpty());
}

TEST(RecoveryCode, ResendAsksForANewCodeAndDismissCancels) {
    Ceremony ceremony;
    ceremony.start();
    ceremony.answer_server(reply(200));
    ceremony.send(
        {RecoveryEvent::VerificationCode{{verify::verify_code::VerifyCodeEvent::Resend{}}}});
    // Resend goes back to the request stage, so another server answer is needed before a code can
    // be typed again.
    EXPECT_EQ(ceremony.stage(), "requesting verification");
    EXPECT_THAT(request_texts(*ceremony.probe), ::testing::Contains(request_verification_url));
    EXPECT_EQ(testing::body_text(*ceremony.probe), R"({"email":"ada@example.com"})");

    ceremony.answer_server(reply(200));
    ceremony.send(
        {RecoveryEvent::VerificationCode{{verify::verify_code::VerifyCodeEvent::Dismiss{}}}});
    // Dismiss ends the ceremony for good; the step still renders although no workflow is left.
    EXPECT_TRUE(completed_as_cancelled(ceremony));
    EXPECT_THAT(request_texts(*ceremony.probe).back(), "render");
}

TEST(RecoveryCode, AnUnusableDeviceNameFailsBeforeAnythingIsSent) {
    Ceremony ceremony;
    // Replaces the constructor's "Desk" before the workflow starts. It takes effect when the sixth
    // digit is typed, as the verification request is built then.
    ceremony.system.device_context.device_name = "   ";
    ceremony.start();
    ceremony.answer_server(reply(200));
    ceremony.type_code("123456");
    EXPECT_EQ(ceremony.stage(), "failed: local identity");
    // The refusal is local: the name is found unusable while the request is being prepared, so
    // nothing reaches the server.
    EXPECT_THAT(request_texts(*ceremony.probe),
                ::testing::Not(::testing::Contains(verify_email_url)));
    ceremony.send({RecoveryEvent::Retry{}});
    // Retry begins again with a new code request, not with the code already typed.
    EXPECT_EQ(ceremony.stage(), "requesting verification");
}

// One row per server reply to the typed code, with the stage and log messages it leads to. An
// empty message list means that nothing may be logged at that level.
struct EmailFailure {
    // Used as the suffix of the test's name, so it has to be unique and made of letters, digits
    // and underscores.
    std::string name;
    effects::http::HttpResult reply;
    std::string stage;
    std::vector<std::string> warnings;
    std::vector<std::string> infos;
    // What the retry leads to: a new code request, or back to the e-mail entry.
    bool retry_cancels;
};

class RecoveryEmailFailure : public ::testing::TestWithParam<EmailFailure> {};

TEST_P(RecoveryEmailFailure, StopsAndResumesWhereTheTableSays) {
    Ceremony ceremony;
    ceremony.start();
    ceremony.answer_server(reply(200));
    ceremony.type_code("123456");
    // Opened after the code has been sent, so both message lists come from handling the reply.
    const log::testing::RecordCapture capture;
    ceremony.answer_server(GetParam().reply);
    EXPECT_EQ(ceremony.stage(), GetParam().stage);
    // Compares whole lists, so an extra, missing or reordered message fails.
    EXPECT_EQ(capture.messages(Level::warn), GetParam().warnings);
    EXPECT_EQ(capture.messages(Level::info), GetParam().infos);
    ceremony.send({RecoveryEvent::Retry{}});
    // After a cancellation the workflow is gone, and the stage text would read "completed"; the
    // completion is checked instead.
    if (GetParam().retry_cancels) {
        EXPECT_TRUE(completed_as_cancelled(ceremony));
    } else {
        EXPECT_EQ(ceremony.stage(), "requesting verification");
        EXPECT_THAT(request_texts(*ceremony.probe),
                    ElementsAre(request_verification_url, "render"));
    }
}

// Shared by the four rows that end in "failed: cloud".
const std::vector<std::string> email_failed = {"Recover email verification failed"};

// A 409 is split by its error field: recoverRequiresInvalidClient means the current client is
// active, so its retry leaves the ceremony, while another conflict counts as an ordinary cloud
// failure. The last two rows are successful replies that still fail, because recovery goes on just
// for a pending client; joined and active ones end as an unexpected outcome without a warning.
INSTANTIATE_TEST_SUITE_P(
    Replies, RecoveryEmailFailure,
    ::testing::Values(
        EmailFailure{"inactive_client_required",
                     reply(409, R"({"error":"recoverRequiresInvalidClient"})"),
                     "failed: active client",
                     {},
                     {"Recover refused because the current client is already active"},
                     true},
        EmailFailure{"other_conflict",
                     reply(409, R"({"error":"verificationRejected"})"),
                     "failed: cloud",
                     email_failed,
                     {},
                     false},
        EmailFailure{"rate_limited", reply(429), "failed: cloud", email_failed, {}, false},
        EmailFailure{"gone", reply(410), "failed: cloud", email_failed, {}, false},
        EmailFailure{
            "unreachable", testing::unreachable(), "failed: cloud", email_failed, {}, false},
        EmailFailure{
            "joined_client",
            reply(200, Ceremony().verify_email_reply(api::client::ClientAccessState::Joined)),
            "failed: unexpected outcome",
            {},
            {},
            false},
        EmailFailure{
            "active_client",
            reply(200, Ceremony().verify_email_reply(api::client::ClientAccessState::Active)),
            "failed: unexpected outcome",
            {},
            {},
            false}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(RecoveryKeyEntry, APendingClientAsksForTheKeyWithAnEmptyField) {
    Ceremony ceremony;
    ceremony.reach_key_entry();
    EXPECT_EQ(ceremony.stage(), "entering recovery key");
    // Refers into the current workflow, which is fine here because no event is sent after this
    // point.
    const auto& entering = ceremony.current<RecoveryStage::EnteringRecoveryKey>();
    EXPECT_EQ(entering.key.content().value, "");
    EXPECT_EQ(entering.key.content().source, forms::forms::text::content::ContentSource::System);
    EXPECT_EQ(entering.warning, RecoveryKeyWarning::None);
    // The client and its authentication from the e-mail reply must be carried along; the proof
    // request later depends on that token.
    EXPECT_EQ(entering.pending_client, ceremony.pending_client);
    EXPECT_EQ(entering.authentication, ceremony.authentication);
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre("render"));
}

// A key text, a challenge length and the warning they should give. The text comes from a function
// because a ceremony's key is random and known only once the object exists; lambdas without
// captures convert to this pointer type.
struct KeyRefusal {
    std::string name;
    // Given the ceremony's own key text.
    std::string (*typed)(const Ceremony&);
    // Length of the decrypted challenge in bytes; 32 is the accepted one, so a row using 32 tests
    // the key text alone.
    std::size_t challenge_size;
    RecoveryKeyWarning warning;
};

class RecoveryKeyRefused : public ::testing::TestWithParam<KeyRefusal> {};

TEST_P(RecoveryKeyRefused, ClearsTheFieldWarnsAndSendsNothing) {
    Ceremony ceremony;
    ceremony.start();
    ceremony.answer_server(reply(200));
    ceremony.type_code("123456");
    // Spelled out instead of calling reach_key_entry, which would use the default challenge size.
    ceremony.answer_server(
        reply(200, ceremony.verify_email_reply(api::client::ClientAccessState::Pending,
                                               GetParam().challenge_size)));
    ceremony.type_key(GetParam().typed(ceremony));
    const log::testing::RecordCapture capture;
    ceremony.send({RecoveryEvent::SubmitRecoveryKey{}});
    EXPECT_EQ(ceremony.stage(), "entering recovery key");
    const auto& entering = ceremony.current<RecoveryStage::EnteringRecoveryKey>();
    EXPECT_EQ(entering.warning, GetParam().warning);
    // The refused text is cleared and marked as the system's, so an entered key does not linger in
    // the field.
    EXPECT_EQ(entering.key.content(), (forms::forms::text::content::TextContent{
                                          "", forms::forms::text::content::ContentSource::System}));
    // A lone render shows that neither an identity nor a proof was requested.
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre("render"));
    EXPECT_THAT(capture.records(), IsEmpty());

    // Editing the field takes the warning away, even though "A" is no valid key either; the text
    // is checked at submit.
    ceremony.type_key("A");
    EXPECT_EQ(ceremony.current<RecoveryStage::EnteringRecoveryKey>().warning,
              RecoveryKeyWarning::None);
}

// The first two texts cannot be read as keys, hence InvalidFormat. The other two are well formed
// and give InvalidKey: a key from a separate generate call cannot open the challenge, and the
// ceremony's own key opens it but finds 31 bytes where 32 are needed.
INSTANTIATE_TEST_SUITE_P(
    Keys, RecoveryKeyRefused,
    ::testing::Values(KeyRefusal{"empty", [](const Ceremony&) { return std::string(); }, 32,
                                 RecoveryKeyWarning::InvalidFormat},
                      KeyRefusal{"not_a_key",
                                 [](const Ceremony&) { return std::string("my old key"); }, 32,
                                 RecoveryKeyWarning::InvalidFormat},
                      KeyRefusal{"another_accounts_key",
                                 [](const Ceremony&) {
                                     return encryption::recovery_key::RecoveryKeyPayload(
                                                encryption::recovery_key::RecoveryKey::generate())
                                         .text();
                                 },
                                 32, RecoveryKeyWarning::InvalidKey},
                      KeyRefusal{"challenge_not_32_bytes",
                                 [](const Ceremony& c) { return c.key_text(); }, 31,
                                 RecoveryKeyWarning::InvalidKey}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(RecoveryKeyEntry, AKeyWithSurroundingSpacesOpensTheChallengeAndAsksForAnIdentity) {
    Ceremony ceremony;
    // Two spaces in front and a newline behind, as pasted text may have; they must not stop the
    // key from being read.
    const auto typed = "  " + ceremony.key_text() + "\n";
    ceremony.reach_identity_generation(typed);
    EXPECT_EQ(ceremony.stage(), "generating identity");
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre("identity", "render"));
    // Index 0 is valid because the list above was seen to begin with the identity request.
    const auto& request = ceremony.probe->request<effects::identity::IdentityRequest>(0);
    const auto& generate =
        orvella::get<effects::identity::IdentityRequest::GenerateIdentity>(request.value);
    // The new identity is requested with an empty passphrase and without a recovery key, since the
    // account goes on using the one just typed.
    EXPECT_EQ(generate.passphrase.text(), "");
    EXPECT_FALSE(generate.with_recovery_key);
    const auto& proof = ceremony.current<RecoveryStage::GeneratingIdentity>().proof;
    // Kept as typed, white space included, although the trimmed text was what opened the
    // challenge.
    EXPECT_EQ(proof.recovery_key.text(), typed);
    // Shows that the challenge was really decrypted: the bytes match what the fixture encrypted.
    EXPECT_EQ(proof.challenge.to_hex(), challenge_hex);
}

TEST(RecoveryIdentity, AFailedOrUnexpectedIdentityIsGeneratedAgainWithoutAskingForTheKey) {
    using Generate = effects::identity::GenerateIdentityResponse;
    // Serves just to build responses. Its key differs from those of the ceremonies below, which
    // does not matter because the responses are refused.
    Ceremony sample;
    auto with_material = sample.generated_identity();
    // Turns a good response into a refused one: the presence of recovery material is enough,
    // whatever key it holds.
    orvella::get<Generate::Generated>(with_material.value).recovery =
        effects::identity::RecoveryMaterial{
            encryption::recovery_key::RecoveryKeyPayload(sample.key),
            encryption::recipient::RecipientPayload(sample.key.to_recipient())};
    auto unreadable_recipient = sample.generated_identity();
    // Text that cannot be parsed as a recipient, so the failure comes from reading the response
    // and not from generating the identity.
    orvella::get<Generate::Generated>(unreadable_recipient.value).recipient =
        encryption::recipient::RecipientPayload("age1nope");
    // The first two share one warning. The unreadable recipient leads to the same failed stage but
    // logs no warning, hence the empty list.
    const std::vector<std::pair<Generate, std::vector<std::string>>> cases = {
        {Generate{Generate::Failed{"no entropy"}},
         {"Recover identity generation failed or produced replacement recovery material"}},
        {with_material,
         {"Recover identity generation failed or produced replacement recovery material"}},
        {unreadable_recipient, {}},
    };
    for (const auto& [response, warnings] : cases) {
        Ceremony ceremony;
        ceremony.reach_identity_generation(ceremony.key_text());
        const log::testing::RecordCapture capture;
        ceremony.answer(0, effects::identity::IdentityResponse{response});
        EXPECT_EQ(ceremony.stage(), "failed: local identity");
        EXPECT_EQ(capture.messages(Level::warn), warnings);
        // Resumes at generation, because the opened challenge and the typed key are retained;
        // going back to key entry would make the user type it again.
        ceremony.send({RecoveryEvent::Retry{}});
        EXPECT_EQ(ceremony.stage(), "generating identity");
        EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre("identity", "render"));
    }
}

TEST(RecoveryProof, SendsTheChallengeAndTheNewPublicKeyAsTheRecoveringClient) {
    Ceremony ceremony;
    ceremony.reach_proof();
    EXPECT_EQ(ceremony.stage(), "verifying recovery");
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre(verify_url, "render"));
    // The whole body is compared, so an extra or reordered field fails too. The answer is the
    // decrypted challenge in hex, and the public key is the recipient from the generated identity.
    EXPECT_EQ(testing::body_text(*ceremony.probe),
              R"({"challengeAnswer":")" + challenge_hex + R"(","clientPublicKey":")" +
                  ceremony.new_recipient.to_string() + R"("})");
    // The token from the e-mail reply, which shows that the proof is sent as the pending client.
    EXPECT_EQ(testing::authorization(*ceremony.probe), "Bearer ct_recovered");
}

TEST(RecoveryProof, AnAcceptedProofFetchesTheClient) {
    // A 409 counts as accepted here: the server already has the proof, so the ceremony goes on
    // just as after a 200.
    for (auto accepted : {reply(200), reply(409, R"({"error":"already"})")}) {
        Ceremony ceremony;
        ceremony.reach_proof();
        ceremony.answer_server(accepted);
        EXPECT_EQ(ceremony.stage(), "fetching client");
        EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre(get_client_url, "render"));
        EXPECT_EQ(testing::authorization(*ceremony.probe), "Bearer ct_recovered");
    }
}

TEST(RecoveryProof, AProofThatMayNotHaveArrivedIsSentAgainUnchanged) {
    Ceremony ceremony;
    ceremony.reach_proof();
    // A copy taken before the answer, since sending an event makes probe point to another step.
    const auto sent = testing::body_text(*ceremony.probe);
    const log::testing::RecordCapture capture;
    // Without a response there is no telling whether the server took the proof, so it must be kept
    // instead of being built again.
    ceremony.answer_server(testing::unreachable());
    EXPECT_EQ(ceremony.stage(), "failed: cloud");
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("Recover verification transport failed; retaining proof for retry"));

    // Cancelling is refused in this failed stage, because the proof may already have taken effect
    // on the server. The step's command is empty, without even a render.
    ceremony.send({RecoveryEvent::Cancel{}});
    EXPECT_EQ(ceremony.stage(), "failed: cloud");
    EXPECT_THAT(request_texts(*ceremony.probe), IsEmpty());

    ceremony.send({RecoveryEvent::Retry{}});
    EXPECT_EQ(ceremony.stage(), "verifying recovery");
    EXPECT_THAT(request_texts(*ceremony.probe), ElementsAre(verify_url, "render"));
    // An identical body means the same challenge answer and the same public key; a new identity
    // here could differ from the one the server had accepted.
    EXPECT_EQ(testing::body_text(*ceremony.probe), sent);
    EXPECT_EQ(testing::authorization(*ceremony.probe), "Bearer ct_recovered");

    // The conflict tells that the first attempt did arrive, so the retry ends in success.
    ceremony.answer_server(reply(409));
    EXPECT_EQ(ceremony.stage(), "fetching client");
}

TEST(RecoveryProof, ARejectedProofRestartsTheCeremony) {
    // Any of these statuses is a definite refusal, unlike a lost connection, so there is no proof
    // worth keeping.
    for (auto rejected : {reply(403), reply(401), reply(404), reply(410), reply(400)}) {
        Ceremony retried;
        retried.reach_proof();
        const log::testing::RecordCapture capture;
        retried.answer_server(rejected);
        EXPECT_EQ(retried.stage(), "failed: cloud");
        EXPECT_THAT(capture.messages(Level::warn),
                    ElementsAre("Recover proof was rejected; restarting the ceremony"));
        // Retry ends this workflow with a restart for its owner to act on; it does not go back to
        // an earlier stage itself.
        retried.send({RecoveryEvent::Retry{}});
        EXPECT_TRUE(completed_as_restart(retried));
    }
    // After a definite refusal cancelling is allowed again, in contrast to a transport failure,
    // where the outcome is unknown.
    Ceremony cancelled;
    cancelled.reach_proof();
    cancelled.answer_server(reply(403));
    cancelled.send({RecoveryEvent::Cancel{}});
    EXPECT_TRUE(completed_as_cancelled(cancelled));
}

TEST(RecoveryCancel, IsTakenBeforeTheProofAndRefusedOnceItIsSent) {
    Ceremony before;
    // Stops one step before the proof: the identity has been requested but not answered, so
    // nothing binding has been sent.
    before.reach_identity_generation(before.key_text());
    before.send({RecoveryEvent::Cancel{}});
    EXPECT_TRUE(completed_as_cancelled(before));

    Ceremony after;
    after.reach_proof();
    const log::testing::RecordCapture capture;
    // The same event is ignored with a warning once the proof is on its way, and the stage stays
    // as it was.
    after.send({RecoveryEvent::Cancel{}});
    EXPECT_EQ(after.stage(), "verifying recovery");
    EXPECT_THAT(request_texts(*after.probe), IsEmpty());
    EXPECT_THAT(capture.messages(Level::warn),
                ElementsAre("Recover cannot be cancelled after proof submission, ignoring event"));
}

TEST(RecoveryRouting, EventsOutsideTheirStageChangeNothing) {
    // Fills the two result events below. Its content has no influence, since the stage is checked
    // and the event dropped.
    const effects::http::types::CloudError gone{effects::http::types::CloudError::Gone{}};
    // Pairs an event with the start of its warning. None of them belongs to the proof stage in
    // which the loop sends them, and the common ending ", ignoring event" is added in the
    // comparison.
    const std::vector<std::pair<RecoveryEvent, std::string>> cases = {
        {{RecoveryEvent::Retry{}}, "Recover retry outside failure stage"},
        {{RecoveryEvent::RecoveryKey{{"x", Ceremony::content_from_shell}}},
         "Recover key edit outside key-entry stage"},
        {{RecoveryEvent::SubmitRecoveryKey{}}, "Recover key submit outside key-entry stage"},
        {{RecoveryEvent::VerificationCode{{verify::verify_code::VerifyCodeEvent::Submit{}}}},
         "Recover code event outside code-entry stage"},
        {{RecoveryEvent::VerificationRequested{{}}},
         "Recover verification response outside request stage"},
        {{RecoveryEvent::EmailVerified{Unexpected(gone)}},
         "Recover email response outside verification stage"},
        {{RecoveryEvent::IdentityGenerated{
             {effects::identity::GenerateIdentityResponse::Failed{"x"}}}},
         "Recover identity response outside generation stage"},
        {{RecoveryEvent::ClientResponse{Unexpected(gone)}},
         "Recover client response outside fetch stage"},
        {{RecoveryEvent::IdentityStored{
             {effects::storage::response::StorageWriteResponse::Written{}}}},
         "Recover identity storage response outside storage stage"},
        {{RecoveryEvent::Store{}}, "Recover credential storage event outside storage stage"},
    };
    for (const auto& [event, message] : cases) {
        Ceremony ceremony;
        ceremony.reach_proof();
        const log::testing::RecordCapture capture;
        // Sends a copy, since the table is const and send takes its event by value.
        ceremony.send(event);
        EXPECT_EQ(ceremony.stage(), "verifying recovery") << message;
        // An ignored event must yield no request, so a stray answer cannot cause a second proof.
        // The message is printed on failure to tell which row broke.
        EXPECT_THAT(request_texts(*ceremony.probe), IsEmpty()) << message;
        EXPECT_THAT(capture.messages(Level::warn), ElementsAre(message + ", ignoring event"));
    }
}

TEST(RecoveryEventText, RedactsEveryAnswerAndTheTypedText) {
    // Events without content print their bare name; those with an answer keep the name and hide
    // the rest, so a log still shows the order of events.
    const std::vector<std::pair<RecoveryEvent, std::string>> cases = {
        {{RecoveryEvent::SubmitRecoveryKey{}}, "SubmitRecoveryKey"},
        {{RecoveryEvent::Retry{}}, "Retry"},
        {{RecoveryEvent::Cancel{}}, "Cancel"},
        {{RecoveryEvent::VerificationRequested{{}}}, "VerificationRequested([REDACTED])"},
        {{RecoveryEvent::RecoveryVerified{{}}}, "RecoveryVerified([REDACTED])"},
        {{RecoveryEvent::IdentityStored{
             {effects::storage::response::StorageWriteResponse::Written{}}}},
         "IdentityStored([REDACTED])"},
    };
    for (const auto& [event, text] : cases) {
        EXPECT_EQ(debug_string(event), text);
    }
    // A nested event prints its own name inside the outer one, and the redaction applies at the
    // innermost level.
    const RecoveryEvent stored{
        RecoveryEvent::Store{{store::StoringSecurityContextEvent::CurrentSessionStored{
            {effects::storage::response::StorageWriteResponse::Written{}}}}}};
    EXPECT_EQ(debug_string(stored), "Store(CurrentSessionStored([REDACTED]))");
    const auto typed =
        debug_string({RecoveryEvent::RecoveryKey{{"AGE-SECRET", Ceremony::content_from_shell}}});
    // Checks the prefix and the absence of the typed text instead of the full string, so the
    // remaining details may change without breaking the test.
    EXPECT_THAT(typed, ::testing::StartsWith("RecoveryKey("));
    EXPECT_THAT(typed, ::testing::Not(::testing::HasSubstr("AGE-SECRET")));
}

TEST(RecoveryStageText, FailedStagesNameTheirReason) {
    const std::vector<std::pair<RecoveryFailureReason, std::string>> cases = {
        {RecoveryFailureReason::ActiveClient, "failed: active client"},
        {RecoveryFailureReason::Cloud, "failed: cloud"},
        {RecoveryFailureReason::Storage, "failed: storage"},
        {RecoveryFailureReason::LocalIdentity, "failed: local identity"},
        {RecoveryFailureReason::UnexpectedOutcome, "failed: unexpected outcome"},
    };
    // The retry point is the same in all rows, so the differing texts come from the reason alone.
    for (const auto& [reason, text] : cases) {
        EXPECT_EQ(to_string(RecoveryStage{
                      RecoveryStage::Failed{{RecoveryRetryPoint::Restart{}}, reason}}),
                  text);
    }
}

}  // namespace
}  // namespace orvella::model::initialized::authenticating::recovery
