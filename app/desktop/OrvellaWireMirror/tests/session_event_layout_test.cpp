// The events of the signed-out and signed-in sessions inside the root event, on both sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/api/json/document.hpp"
#include "app/desktop/OrvellaWireMirror/tests/event_rows.hpp"

namespace orvella::app::testing {
namespace {

namespace auth = model::initialized::authenticating;
namespace session = model::initialized::authenticated;
using auth::AuthenticatingEvent;
using auth::recovery::RecoveryEvent;
using auth::registration::RegistrationEvent;
using auth::registration::enter_name::EnterNameEvent;
using auth::registration::recovery_key::AcknowledgmentChoice;
using auth::registration::recovery_key::RecoveryKeyEvent;
using auth::verify::VerifyEvent;
using auth::verify::enter_email::EnterEmailEvent;
using auth::verify::verify_code::VerifyCodeEvent;
using session::AuthenticatedEvent;
using session::activating::ActivatingEvent;
using session::cloud_session::CloudSessionEvent;
using session::cloud_session::poke_receiver::PokeReceiverEvent;
using session::failed::FailedEvent;
using session::locked::LockedEvent;

// Wraps a step event in EnterEmail, then VerifyEmail, then the signed-out session, so its bytes
// start with the indices 4, 0, 0, 0 and the event's own case comes fifth: Login ends up as 4, 0,
// 0, 0, 1.
RootEvent enter_email(EnterEmailEvent event) {
    return authenticating({AuthenticatingEvent::VerifyEmail{{VerifyEvent::EnterEmail{event}}}});
}

// The prefix here is 4, 0, 0, 1. VerifyCodeEvent also serves account recovery, where it sits under
// another parent, so the same Submit is 4, 0, 0, 1, 1 from here and 4, 0, 2, 0, 1 through
// recovery().
RootEvent sign_in_code(VerifyCodeEvent event) {
    return authenticating({AuthenticatingEvent::VerifyEmail{{VerifyEvent::VerifyCode{event}}}});
}

// Adds one level below the signed-out session, giving the prefix 4, 0, 1. Callers pick the step
// themselves: 0 for the name and 1 for the recovery key.
RootEvent registration(RegistrationEvent event) {
    return authenticating({AuthenticatingEvent::Register{std::move(event)}});
}

// Gives the prefix 4, 0, 2. Recovery has no separate step level for most of its cases, so Retry is
// just 4, 0, 2, 3, while the verification code nests a whole VerifyCodeEvent under index 0.
RootEvent recovery(RecoveryEvent event) {
    return authenticating({AuthenticatingEvent::Recovery{std::move(event)}});
}

// The signed-in counterpart: authenticated() contributes 4, 1 and Session adds 0, so Refresh is 4,
// 1, 0, 1.
RootEvent cloud_session(CloudSessionEvent event) {
    return authenticated({AuthenticatedEvent::Session{std::move(event)}});
}

// Each number in a row is the case index at one level of nesting, outermost first. YesSaved reads
// 4, 0, 1, 1, 0, 1: the root's case 4, the signed-out session, Register, RecoveryKey, Acknowledge
// and finally the choice itself. Reordering the cases of a type at any level changes the numbers
// of the rows that pass through it.
TEST(AuthenticatingEventLayout, BridgeCases) {
    // A case without fields ends at its index, while an edit goes on with its text and then the
    // source of that text. EmptyEmailEditBySystem spells this out: empty text still writes its
    // length, and the source System follows as index 1. The other edits go through typed() and
    // typed_bytes(), which have to agree on the source they use.
    expect_event_layouts({
        {"Login", enter_email({EnterEmailEvent::Login{}}), indices({4, 0, 0, 0, 1})},
        {"Recover", enter_email({EnterEmailEvent::Recover{}}), indices({4, 0, 0, 0, 2})},
        {"EmailEdit", enter_email({EnterEmailEvent::Email{typed("a@b.c")}}),
         concat({indices({4, 0, 0, 0, 0}), typed_bytes("a@b.c")})},
        {"EmptyEmailEditBySystem",
         enter_email(
             {EnterEmailEvent::Email{{"", forms::forms::text::content::ContentSource::System}}}),
         concat({indices({4, 0, 0, 0, 0}), text(""), indices({1})})},
        {"SignInCodeEdit", sign_in_code({VerifyCodeEvent::Code{typed("123456")}}),
         concat({indices({4, 0, 0, 1, 0}), typed_bytes("123456")})},
        {"SignInCodeSubmit", sign_in_code({VerifyCodeEvent::Submit{}}), indices({4, 0, 0, 1, 1})},
        {"SignInCodeResend", sign_in_code({VerifyCodeEvent::Resend{}}), indices({4, 0, 0, 1, 2})},
        {"SignInCodeDismiss", sign_in_code({VerifyCodeEvent::Dismiss{}}), indices({4, 0, 0, 1, 3})},
        {"FirstName",
         registration({RegistrationEvent::EnterName{{EnterNameEvent::FirstName{typed("A")}}}}),
         concat({indices({4, 0, 1, 0, 0}), typed_bytes("A")})},
        {"LastName",
         registration({RegistrationEvent::EnterName{{EnterNameEvent::LastName{typed("B")}}}}),
         concat({indices({4, 0, 1, 0, 1}), typed_bytes("B")})},
        {"NameSubmit", registration({RegistrationEvent::EnterName{{EnterNameEvent::Submit{}}}}),
         indices({4, 0, 1, 0, 2})},
        {"YesSaved",
         registration({RegistrationEvent::RecoveryKey{
             {RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::YesSaved}}}}),
         indices({4, 0, 1, 1, 0, 1})},
        {"ShowAgain",
         registration({RegistrationEvent::RecoveryKey{
             {RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::ShowAgain}}}}),
         indices({4, 0, 1, 1, 0, 2})},
        {"CopyRecoveryKey",
         registration({RegistrationEvent::RecoveryKey{{RecoveryKeyEvent::CopyToClipboard{}}}}),
         indices({4, 0, 1, 1, 1})},
        {"RecoveryCode", recovery({RecoveryEvent::VerificationCode{{VerifyCodeEvent::Submit{}}}}),
         indices({4, 0, 2, 0, 1})},
        {"RecoveryKeyEdit", recovery({RecoveryEvent::RecoveryKey{typed("k")}}),
         concat({indices({4, 0, 2, 1}), typed_bytes("k")})},
        {"SubmitRecoveryKey", recovery({RecoveryEvent::SubmitRecoveryKey{}}),
         indices({4, 0, 2, 2})},
        {"RecoveryRetry", recovery({RecoveryEvent::Retry{}}), indices({4, 0, 2, 3})},
        {"RecoveryCancel", recovery({RecoveryEvent::Cancel{}}), indices({4, 0, 2, 4})},
        {"SignInRetry", authenticating({AuthenticatingEvent::Retry{}}), indices({4, 0, 3})},
    });
}

// Each refused index comes right after the last one used at that level in the rows above:
// RecoveryEvent has rows for 0 to 4 and refuses 5. Cases that stay inside the core take no index
// of their own here, which is why RecoveryKeyEvent refuses 2 although it also has a
// ClipboardResult case.
TEST(AuthenticatingEventLayout, IndicesBeyondTheBridgeCases) {
    // The outer indices in each row are valid, so reading gets as far as the type named in the row
    // and fails there, not at the root. The last row has no bad index at all: 4, 0, 0, 0, 0
    // announces an email edit, and the input ends where the eight-byte length of its text should
    // start, hence 8 bytes needed and 0 remaining.
    expect_verdicts({
        refused_on_both("AuthenticatingEvent4", indices({4, 0, 4}), "AuthenticatingEvent", 4, 4),
        refused_on_both("VerifyEvent2", indices({4, 0, 0, 2}), "VerifyEvent", 2, 2),
        refused_on_both("EnterEmailEvent3", indices({4, 0, 0, 0, 3}), "EnterEmailEvent", 3, 3),
        refused_on_both("VerifyCodeEvent4", indices({4, 0, 0, 1, 4}), "VerifyCodeEvent", 4, 4),
        refused_on_both("RegistrationEvent2", indices({4, 0, 1, 2}), "RegistrationEvent", 2, 2),
        refused_on_both("EnterNameEvent3", indices({4, 0, 1, 0, 3}), "EnterNameEvent", 3, 3),
        refused_on_both("RecoveryKeyEvent2", indices({4, 0, 1, 1, 2}), "RecoveryKeyEvent", 2, 2),
        refused_on_both("AcknowledgmentChoice3", indices({4, 0, 1, 1, 0, 3}),
                        "AcknowledgmentChoice", 3, 3),
        refused_on_both("RecoveryEvent5", indices({4, 0, 2, 5}), "RecoveryEvent", 5, 5),
        {"EndsAfterThePrefixOfAnEdit", indices({4, 0, 0, 0, 0}),
         "unexpected end of input: needed 8 bytes, 0 remain", "Input is too small"},
    });
}

// The expected name is that of the type that owns the case, not the path to it: an event nested in
// VerifyEmail is reported as VerifyEvent::RequestingVerificationCode, without the outer
// AuthenticatingEvent. A case moved to another type therefore needs its expected name changed too.
TEST(AuthenticatingEventLayout, InternalCasesNeverCross) {
    using effects::identity::GenerateIdentityResponse;
    // Stands in as the error for the recovery cases that carry a cloud result, so they can be
    // built without making up a successful response.
    const effects::http::types::CloudError gone{effects::http::types::CloudError::Gone{}};
    expect_internal(authenticating({AuthenticatingEvent::ApiHealth{}}),
                    "AuthenticatingEvent::ApiHealth");
    expect_internal(authenticating({AuthenticatingEvent::CloudFileRead{}}),
                    "AuthenticatingEvent::CloudFileRead");
    expect_internal(authenticating({AuthenticatingEvent::Store{}}), "AuthenticatingEvent::Store");
    expect_internal(authenticating({AuthenticatingEvent::VerifyEmail{
                        {VerifyEvent::RequestingVerificationCode{}}}}),
                    "VerifyEvent::RequestingVerificationCode");
    // The step's own cases EnterEmail and VerifyCode do have indices, 0 and 1. This one is their
    // sibling in the same VerifyEvent, so whether an event can be written depends on the innermost
    // case and not on its parents.
    expect_internal(
        authenticating({AuthenticatingEvent::VerifyEmail{{VerifyEvent::VerifyingCodeWithCloud{
            orvella::Unexpected(orvella::effects::http::types::CloudError{
                orvella::effects::http::types::CloudError::Gone{}})}}}}),
        "VerifyEvent::VerifyingCodeWithCloud");
    // Here failure is a case of the response type itself and not an Unexpected around it, so the
    // event is built from a plain GenerateIdentityResponse value.
    expect_internal(registration({RegistrationEvent::Identity{
                        {effects::identity::GenerateIdentityResponse::Failed{"no entropy"}}}}),
                    "RegistrationEvent::Identity");
    expect_internal(
        registration({RegistrationEvent::RegisteringWithCloud{Unexpected(
            effects::http::types::CloudError{effects::http::types::CloudError::BadRequest{}})}}),
        "RegistrationEvent::RegisteringWithCloud");
    expect_internal(registration({RegistrationEvent::StoringEncryptionContext{}}),
                    "RegistrationEvent::StoringEncryptionContext");
    // The error is nested twice: Unexpected marks the result as failed, and the
    // DocumentRuntimeError inside it holds its Runtime case with the message.
    expect_internal(registration({RegistrationEvent::InitialWorkspaceGenerated{
                        Unexpected(effects::document::DocumentRuntimeError{
                            effects::document::DocumentRuntimeError::Runtime{"worker stopped"}})}}),
                    "RegistrationEvent::InitialWorkspaceGenerated");
    // Of the clipboard pair, the request CopyToClipboard has a wire form, 4, 0, 1, 1, 1, and the
    // result that answers it has none.
    expect_internal(
        registration({RegistrationEvent::RecoveryKey{{RecoveryKeyEvent::ClipboardResult{}}}}),
        "RecoveryKeyEvent::ClipboardResult");
    expect_internal(recovery({RecoveryEvent::VerificationRequested{}}),
                    "RecoveryEvent::VerificationRequested");
    expect_internal(recovery({RecoveryEvent::EmailVerified{Unexpected(gone)}}),
                    "RecoveryEvent::EmailVerified");
    expect_internal(
        recovery({RecoveryEvent::IdentityGenerated{{GenerateIdentityResponse::Failed{"x"}}}}),
        "RecoveryEvent::IdentityGenerated");
    expect_internal(recovery({RecoveryEvent::RecoveryVerified{}}),
                    "RecoveryEvent::RecoveryVerified");
    expect_internal(recovery({RecoveryEvent::ClientResponse{Unexpected(gone)}}),
                    "RecoveryEvent::ClientResponse");
    expect_internal(recovery({RecoveryEvent::IdentityStored{}}), "RecoveryEvent::IdentityStored");
    // Store exists in both AuthenticatingEvent and RecoveryEvent, so the type in the expected name
    // is what tells this check from the one near the top of the test.
    expect_internal(recovery({RecoveryEvent::Store{}}), "RecoveryEvent::Store");
}

// These are the choices' text forms, lower case with spaces, apart from the indices that go on the
// wire. NotPayingAttention is checked here alone; the layout rows cover YesSaved as 1 and
// ShowAgain as 2.
TEST(AuthenticatingEventLayout, AcknowledgmentTextForms) {
    EXPECT_EQ(to_string(AcknowledgmentChoice::NotPayingAttention), "not paying attention");
    EXPECT_EQ(to_string(AcknowledgmentChoice::YesSaved), "yes saved");
    EXPECT_EQ(to_string(AcknowledgmentChoice::ShowAgain), "show again");
}

// Rows here begin with 4, 1. Two of them log out but are different events: Logout belongs to the
// session itself and is 4, 1, 2, while FailedLogout comes from the failed state and is 4, 1, 4, 1.
TEST(AuthenticatedEventLayout, BridgeCases) {
    // RevokeClient carries bare text straight after its index, with no source index behind it as
    // an edit has. Its value "abc" is not shaped like a client id, so the row also shows that the
    // text is carried as it is, without being checked as an id.
    expect_event_layouts({
        {"Logout", authenticated({AuthenticatedEvent::Logout{}}), indices({4, 1, 2})},
        {"RevokeClientTakesAnyText", authenticated({AuthenticatedEvent::RevokeClient{"abc"}}),
         concat({indices({4, 1, 3}), text("abc")})},
        {"Refresh", cloud_session({CloudSessionEvent::Refresh{}}), indices({4, 1, 0, 1})},
        {"SseOpen",
         cloud_session({CloudSessionEvent::PokeReceiver{{PokeReceiverEvent::SseOpen{}}}}),
         indices({4, 1, 0, 0, 0})},
        {"SsePoked",
         cloud_session({CloudSessionEvent::PokeReceiver{{PokeReceiverEvent::SsePoked{}}}}),
         indices({4, 1, 0, 0, 1})},
        {"PassphraseEdit",
         authenticated({AuthenticatedEvent::Locked{{LockedEvent::Passphrase{typed("p")}}}}),
         concat({indices({4, 1, 1, 0}), typed_bytes("p")})},
        {"Unlock", authenticated({AuthenticatedEvent::Locked{{LockedEvent::Submit{}}}}),
         indices({4, 1, 1, 1})},
        {"UnlockRetry", authenticated({AuthenticatedEvent::Locked{{LockedEvent::Retry{}}}}),
         indices({4, 1, 1, 2})},
        {"UnlockCancel", authenticated({AuthenticatedEvent::Locked{{LockedEvent::Cancel{}}}}),
         indices({4, 1, 1, 3})},
        {"Restart", authenticated({AuthenticatedEvent::Failed{{FailedEvent::Restart{}}}}),
         indices({4, 1, 4, 0})},
        {"FailedLogout", authenticated({AuthenticatedEvent::Failed{{FailedEvent::Logout{}}}}),
         indices({4, 1, 4, 1})},
        {"DownloadAgain",
         authenticated({AuthenticatedEvent::Failed{{FailedEvent::DownloadAgain{}}}}),
         indices({4, 1, 4, 2})},
        {"Activating",
         authenticated({AuthenticatedEvent::Activating{{ActivatingEvent::Placeholder{}}}}),
         indices({4, 1, 5, 0})},
    });
}

// At the session level the rows above use the indices 0 to 5, and the refused one is 7; index 6
// has no row in this test. In the nested types the refused index directly follows the last one
// used, as with LockedEvent, which has rows for 0 to 3 and refuses 4.
TEST(AuthenticatedEventLayout, IndicesBeyondTheBridgeCases) {
    expect_verdicts({
        refused_on_both("AuthenticatedEvent7", indices({4, 1, 7}), "AuthenticatedEvent", 7, 7),
        refused_on_both("CloudSessionEvent2", indices({4, 1, 0, 2}), "CloudSessionEvent", 2, 2),
        refused_on_both("PokeReceiverEvent2", indices({4, 1, 0, 0, 2}), "PokeReceiverEvent", 2, 2),
        refused_on_both("LockedEvent4", indices({4, 1, 1, 4}), "LockedEvent", 4, 4),
        refused_on_both("FailedEvent3", indices({4, 1, 4, 3}), "FailedEvent", 3, 3),
        refused_on_both("ActivatingEvent1", indices({4, 1, 5, 1}), "ActivatingEvent", 1, 1),
    });
}

TEST(AuthenticatedEventLayout, InternalCasesNeverCross) {
    // These names leave out the type, because every row belongs to AuthenticatedEvent and the loop
    // puts the prefix in front. A case of a nested type does not fit this table, as its expected
    // name would start with the wrong type.
    const struct {
        AuthenticatedEvent event;
        std::string name;
    } authenticated_cases[] = {
        {{AuthenticatedEvent::SecretStored{}}, "SecretStored"},
        {{AuthenticatedEvent::UnlockIdentityValidated{}}, "UnlockIdentityValidated"},
        {{AuthenticatedEvent::UnlockSecretStored{}}, "UnlockSecretStored"},
        {{AuthenticatedEvent::DocumentRuntimeReset{}}, "DocumentRuntimeReset"},
        {{AuthenticatedEvent::LoggingOut{}}, "LoggingOut"},
        {{AuthenticatedEvent::ClientRevoked{}}, "ClientRevoked"},
    };
    for (const auto& c : authenticated_cases) {
        // Builds the full name from the row, for example "AuthenticatedEvent::SecretStored".
        // CloudSessionEvent has a SecretStored as well, checked below under its own prefix.
        expect_internal(authenticated(c.event), "AuthenticatedEvent::" + c.name);
    }
    using effects::http::types::CloudError;
    // CloudSnapshotTimestamped needs a real snapshot, and decoding one from JSON is shorter than
    // filling in its nested parts. The adjacent literals join into a single JSON text, so a comma
    // or brace at a seam counts. The result is taken with value() straight away, so the text has
    // to stay one that the decoder accepts when the snapshot's fields change.
    const auto pending = api::json::decode<api::client::ClientSnapshot>(
                             R"({"client":{"id":"22222222-2222-4222-8222-222222222222",)"
                             R"("details":{"shellType":"linux","osName":"Debian","osVersion":"12",)"
                             R"("browserName":null,"browserVersion":null},)"
                             R"("device":{"id":"00000000-0000-4000-8000-00000000000d",)"
                             R"("name":"Desk"}},"status":"pending"})")
                             .value();
    // Names are written in full here because the table mixes two types: the PokeReceiver rows
    // expect PokeReceiverEvent as the owner even though they pass through CloudSessionEvent. Their
    // siblings SseOpen and SsePoked do cross, as 4, 1, 0, 0, 0 and 4, 1, 0, 0, 1, so the
    // receiver's events are split case by case.
    const struct {
        CloudSessionEvent event;
        std::string name;
    } session_cases[] = {
        {{CloudSessionEvent::Polled{Unexpected(CloudError{CloudError::Unauthorized{}})}},
         "CloudSessionEvent::Polled"},
        {{CloudSessionEvent::CloudSnapshotTimestamped{pending, {}}},
         "CloudSessionEvent::CloudSnapshotTimestamped"},
        {{CloudSessionEvent::CloudFileStored{
             Unexpected(effects::storage::response::StorageWriteResponse::WriteError{
                 "disk full", effects::storage::StorageFailureKind::DiskFull})}},
         "CloudSessionEvent::CloudFileStored"},
        {{CloudSessionEvent::SessionReconciled{Unexpected(CloudError{CloudError::Unauthorized{}})}},
         "CloudSessionEvent::SessionReconciled"},
        {{CloudSessionEvent::PollRetryTimerFired{}}, "CloudSessionEvent::PollRetryTimerFired"},
        {{CloudSessionEvent::RefreshTimerFired{}}, "CloudSessionEvent::RefreshTimerFired"},
        {{CloudSessionEvent::SecretStored{}}, "CloudSessionEvent::SecretStored"},
        {{CloudSessionEvent::SecretDeleted{}}, "CloudSessionEvent::SecretDeleted"},
        {{CloudSessionEvent::OwedPollTimerFired{}}, "CloudSessionEvent::OwedPollTimerFired"},
        {{CloudSessionEvent::PokeReceiver{{PokeReceiverEvent::SseAuthRejected{}}}},
         "PokeReceiverEvent::SseAuthRejected"},
        {{CloudSessionEvent::PokeReceiver{{PokeReceiverEvent::SseDisconnected{}}}},
         "PokeReceiverEvent::SseDisconnected"},
        {{CloudSessionEvent::PokeReceiver{{PokeReceiverEvent::RetryTimerFired{}}}},
         "PokeReceiverEvent::RetryTimerFired"},
        {{CloudSessionEvent::PokeReceiver{{PokeReceiverEvent::SteadyTimerFired{}}}},
         "PokeReceiverEvent::SteadyTimerFired"},
    };
    for (const auto& c : session_cases) {
        // Unlike the first loop, this one wraps the event in Session before the root and passes
        // the name on unchanged.
        expect_internal(cloud_session(c.event), c.name);
    }
}

}  // namespace
}  // namespace orvella::app::testing
