// The events of the open workspace and its account workflows inside the root event, on both
// sides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/identity/response.hpp"
#include "app/desktop/OrvellaWireMirror/tests/event_rows.hpp"

namespace orvella::app::testing {
namespace {

namespace active_ns = model::initialized::authenticated::active;
namespace wf = active_ns::ready::workflow;
using active_ns::ActiveModelEvent;
using active_ns::bootstrapping::ActiveModelBootstrapEvent;
using active_ns::ready::ReadyActiveModelEvent;
using effects::storage::response::StorageReadResponse;
using effects::storage::response::StorageWriteResponse;
using forms::forms::text::content::ContentSource;
using integration::integration::IntegrationEvent;
using model::initialized::authenticating::registration::recovery_key::AcknowledgmentChoice;
using model::initialized::authenticating::registration::recovery_key::RecoveryKeyEvent;
using model::initialized::authenticating::verify::verify_code::VerifyCodeEvent;
using wf::ReadyWorkflowEvent;
using wf::admit::AdmitClientsWorkflowEvent;
using wf::change_passphrase::ChangePassphraseWorkflowEvent;
using wf::delete_account::DeleteAccountWorkflowEvent;
using wf::lock::LockWorkflowEvent;
using wf::rotate::RotateRecoveryKeyWorkflowEvent;
using workspace_sync::conductor::WorkspaceConductorEvent;

// Root, initialized, authenticated, active and ready: the prefix of every ready-model event.
const Bytes ready_path = indices({4, 1, 6, 1});
// Then the ready model's workflow case.
const Bytes workflow_path = concat({ready_path, indices({4})});

// One identifier serves both the value and the expected bytes. It crosses as its 36 characters of
// text behind an eight-byte length, 44 bytes in all, and not as 16 raw bytes.
constexpr const char* request_text = "6ba7b810-9dad-11d1-80b4-00c04fd430c8";
integration::request::RequestIdValue request_id() {
    return integration::request::RequestIdValue::from_str(request_text).value();
}

// Builds a longer path from a shared prefix, which stays as it was: after(ready_path, {2, 0, 1})
// is 4, 1, 6, 1, 2, 0, 1, each written as a four-byte index.
Bytes after(const Bytes& path, std::initializer_list<std::uint32_t> rest) {
    return concat({path, indices(rest)});
}

// Wraps the event in the active model's case 0, so its bytes begin 4, 1, 6, 0 where a ready-model
// event has 4, 1, 6, 1.
RootEvent bootstrap(ActiveModelBootstrapEvent event) {
    return active({ActiveModelEvent::Bootstrap{std::move(event)}});
}

RootEvent conductor(WorkspaceConductorEvent event) {
    return ready({ReadyActiveModelEvent::Conductor{std::move(event)}});
}

// Pairs each event, built from its types, with bytes put together by hand. Reordering the cases of
// a variant on the path shifts an index and shows up here, although a round trip through the
// changed types would still succeed.
TEST(ActiveWorkspaceEventLayout, BridgeCases) {
    // The query's row reads as integration 0, query 0, the request's text, then 4 for the groups
    // query; acknowledge is 2 at the query's level. A storage failure writes its message and then
    // its kind: DiskFull is 0, and the write error that names no kind still writes one, as 1.
    // Found content has the layout of text, a length and then its bytes, so the single byte 0x41
    // is expected as text("A").
    expect_event_layouts({
        {"Reset", ready({ReadyActiveModelEvent::Reset{}}), after(ready_path, {1})},
        {"IntegrationQuery",
         ready({ReadyActiveModelEvent::Integration{{IntegrationEvent::Query{
             request_id(), {integration::query::QueryRequest::Groups{}}}}}}),
         concat({after(ready_path, {0, 0}), text(request_text), indices({4})})},
        {"IntegrationAcknowledge",
         ready({ReadyActiveModelEvent::Integration{{IntegrationEvent::Acknowledge{request_id()}}}}),
         concat({after(ready_path, {0, 2}), text(request_text)})},
        {"StartLock", workflow({ReadyWorkflowEvent::StartLock{}}), after(workflow_path, {0})},
        {"RingFileWritten",
         conductor({WorkspaceConductorEvent::RingFileWritten{{StorageWriteResponse::Written{}}}}),
         after(ready_path, {2, 0, 0})},
        {"RingFileWriteError",
         conductor({WorkspaceConductorEvent::RingFileWritten{
             {StorageWriteResponse::WriteError{"full"}}}}),
         concat({after(ready_path, {2, 0, 1}), text("full"), indices({1})})},
        {"AcceptedWorkspaceNotFound",
         bootstrap(
             {ActiveModelBootstrapEvent::AcceptedWorkspaceRead{{StorageReadResponse::NotFound{}}}}),
         indices({4, 1, 6, 0, 0, 1})},
        {"AcceptedWorkspaceReadOnAFullDisk",
         bootstrap(
             {ActiveModelBootstrapEvent::AcceptedWorkspaceRead{{StorageReadResponse::ReadError{
                 "full", effects::storage::StorageFailureKind::DiskFull}}}}),
         concat({indices({4, 1, 6, 0, 0, 2}), text("full"), indices({0})})},
        {"AcceptedWorkspaceFound",
         bootstrap({ActiveModelBootstrapEvent::AcceptedWorkspaceRead{
             {StorageReadResponse::Found{{{0x41}}}}}}),
         concat({indices({4, 1, 6, 0, 0, 0}), text("A")})},
    });
}

// Starts from raw indices, and states the verdict of each side apart, because the two sides
// declare different cases under the same index.
TEST(ActiveWorkspaceEventLayout, EachSideAcceptsItsOwnIndices) {
    const auto contact =
        domain_identifiers::ContactIdValue::from_str("0f8fad5b-d9cb-469f-a165-70867728950e")
            .value();
    // A row gives the bytes, the core's verdict and the shell's, where nullopt means the value is
    // accepted. core_refusal takes the index met and how many cases the core accepts: Hydrating is
    // 3 against 1, while the shell reads it. Bootstrap index 5 and conductor index 2 lie past the
    // shell's cases as well, so both refuse. The last avatar row differs by depth: the core stops
    // at the avatar edit's index 1, and the shell reads on to the target and refuses its 2.
    expect_verdicts({
        refused_on_both("ActiveModelEvent2", indices({4, 1, 6, 2}), "ActiveModelEvent", 2, 2),
        // The shell declares the bootstrap's later steps and the conductor's scheduler without
        // payload; the core accepts none of them.
        {"Hydrating", indices({4, 1, 6, 0, 3}), core_refusal(3, 1), std::nullopt},
        {"ReadingWorkspaceFiles", indices({4, 1, 6, 0, 1}), core_refusal(1, 1), std::nullopt},
        refused_on_both("ActiveModelBootstrapEvent5", indices({4, 1, 6, 0, 5}),
                        "ActiveModelBootstrapEvent", 5, 1),
        {"Scheduler", after(ready_path, {2, 1}), core_refusal(1, 1), std::nullopt},
        refused_on_both("WorkspaceConductorEvent2", after(ready_path, {2, 2}),
                        "WorkspaceConductorEvent", 2, 1),
        // Case 5 carries the windows' avatar edit in the shell; the core reads the inner index and
        // refuses every value.
        {"AvatarRemoveUser", after(ready_path, {5, 1, 0}), core_refusal(1, 0), std::nullopt},
        {"AvatarSetContact",
         concat({after(ready_path, {5, 0, 1}), text(contact.as_str()),
                 Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0x89, 0x50}, Bytes{1}, text("png")}),
         core_refusal(0, 0), std::nullopt},
        {"AvatarTarget2", after(ready_path, {5, 1, 2}), core_refusal(1, 0),
         shell_refusal("AvatarTarget", 2)},
        refused_on_both("ReadyActiveModelEvent6", after(ready_path, {6}), "ReadyActiveModelEvent",
                        6, 6),
    });
}

// Starts from values where the test above starts from bytes. Each call gives the whole root event
// and the name of its innermost case alone, since that case is what keeps the event on its side,
// however deep it sits.
TEST(ActiveWorkspaceEventLayout, InternalCasesNeverCross) {
    // The core accepts one bootstrap case from bytes, the accepted workspace's read at index 0;
    // these four are the steps that lie beyond it.
    expect_internal(bootstrap({ActiveModelBootstrapEvent::ReadingWorkspaceFiles{}}),
                    "ActiveModelBootstrapEvent::ReadingWorkspaceFiles");
    expect_internal(bootstrap({ActiveModelBootstrapEvent::DiscoveringAssets{}}),
                    "ActiveModelBootstrapEvent::DiscoveringAssets");
    expect_internal(bootstrap({ActiveModelBootstrapEvent::Hydrating{}}),
                    "ActiveModelBootstrapEvent::Hydrating");
    expect_internal(bootstrap({ActiveModelBootstrapEvent::WorkspaceVersionsDownload{}}),
                    "ActiveModelBootstrapEvent::WorkspaceVersionsDownload");
    expect_internal(conductor({WorkspaceConductorEvent::Scheduler{}}),
                    "WorkspaceConductorEvent::Scheduler");
    using active_ns::ready::avatar::AvatarEvent;
    // The core reads none of the avatar cases from bytes, so avatar events appear here by their
    // internal cases and have no row in the layouts above.
    expect_internal(ready({ReadyActiveModelEvent::Avatar{{AvatarEvent::Prepared{}}}}),
                    "AvatarEvent::Prepared");
    expect_internal(ready({ReadyActiveModelEvent::Avatar{{AvatarEvent::ReferenceStored{}}}}),
                    "AvatarEvent::ReferenceStored");
    expect_internal(ready({ReadyActiveModelEvent::Avatar{{AvatarEvent::PendingUploadStored{}}}}),
                    "AvatarEvent::PendingUploadStored");
    expect_internal(ready({ReadyActiveModelEvent::Avatar{{AvatarEvent::ContentStored{}}}}),
                    "AvatarEvent::ContentStored");
}

// Covers the ready model's workflow event from case 1 to case 10; case 0, the lock's start, has
// its row in the active workspace test. Cases 1 to 5 carry nothing, and 6 to 10 each hold the
// event of one workflow with an index of its own.
TEST(WorkflowEventLayout, BridgeCases) {
    using W = ReadyWorkflowEvent;
    using C = ChangePassphraseWorkflowEvent;
    using D = DeleteAccountWorkflowEvent;
    using L = LockWorkflowEvent;
    using R = RotateRecoveryKeyWorkflowEvent;
    using A = AdmitClientsWorkflowEvent;
    const Bytes p = workflow_path;
    // Submitting a passphrase change is workflow_path, 7 for the workflow and 3 for the submit.
    // Typed fields use typed_bytes and not text, because their content holds a source beside the
    // characters, while the admission rows carry plain text. Rotation nests deepest: the saved
    // replacement key is 10, then 3 for the replacement step, 0 for its acknowledge and 1 for
    // YesSaved.
    expect_event_layouts({
        {"StartChangePassphrase", workflow({W::StartChangePassphrase{}}), after(p, {1})},
        {"StartDeleteAccount", workflow({W::StartDeleteAccount{}}), after(p, {2})},
        {"StartRotateRecoveryKey", workflow({W::StartRotateRecoveryKey{}}), after(p, {3})},
        {"Dismiss", workflow({W::Dismiss{}}), after(p, {4})},
        {"Retry", workflow({W::Retry{}}), after(p, {5})},
        {"Approve", workflow({W::Admit{{A::Approve{"abc"}}}}),
         concat({after(p, {6, 0}), text("abc")})},
        {"Reject", workflow({W::Admit{{A::Reject{"abc"}}}}),
         concat({after(p, {6, 1}), text("abc")})},
        {"AcknowledgeAdmission", workflow({W::Admit{{A::Acknowledge{}}}}), after(p, {6, 2})},
        {"OldPassphrase", workflow({W::ChangePassphrase{{C::OldPassphrase{typed("o")}}}}),
         concat({after(p, {7, 0}), typed_bytes("o")})},
        {"NewPassphrase", workflow({W::ChangePassphrase{{C::NewPassphrase{typed("n")}}}}),
         concat({after(p, {7, 1}), typed_bytes("n")})},
        {"ConfirmNewPassphrase",
         workflow({W::ChangePassphrase{{C::ConfirmPassphrase{typed("n")}}}}),
         concat({after(p, {7, 2}), typed_bytes("n")})},
        {"SubmitPassphraseChange", workflow({W::ChangePassphrase{{C::Submit{}}}}),
         after(p, {7, 3})},
        {"CancelPassphraseChange", workflow({W::ChangePassphrase{{C::Cancel{}}}}),
         after(p, {7, 4})},
        {"RetryPassphraseChange", workflow({W::ChangePassphrase{{C::Retry{}}}}), after(p, {7, 5})},
        {"BeginVerification", workflow({W::DeleteAccount{{D::BeginVerification{}}}}),
         after(p, {8, 0})},
        {"CancelDeletion", workflow({W::DeleteAccount{{D::Cancel{}}}}), after(p, {8, 1})},
        {"CodeChanged", workflow({W::DeleteAccount{{D::CodeChanged{typed("1")}}}}),
         concat({after(p, {8, 2}), typed_bytes("1")})},
        {"PhraseChanged", workflow({W::DeleteAccount{{D::PhraseChanged{typed("x")}}}}),
         concat({after(p, {8, 3}), typed_bytes("x")})},
        {"SubmitDeletion", workflow({W::DeleteAccount{{D::SubmitDeletion{}}}}), after(p, {8, 4})},
        {"LockPassphrase", workflow({W::Lock{{L::Passphrase{typed("p")}}}}),
         concat({after(p, {9, 0}), typed_bytes("p")})},
        {"ConfirmLockPassphrase", workflow({W::Lock{{L::ConfirmPassphrase{typed("p")}}}}),
         concat({after(p, {9, 1}), typed_bytes("p")})},
        {"SubmitLockPassphrase", workflow({W::Lock{{L::SubmitPassphrase{}}}}), after(p, {9, 2})},
        {"ReturnWithoutLocking", workflow({W::Lock{{L::ReturnWithoutLocking{}}}}),
         after(p, {9, 3})},
        {"RetryLocking", workflow({W::Lock{{L::Retry{}}}}), after(p, {9, 4})},
        {"RotationCode",
         workflow(
             {W::RotateRecoveryKey{{R::VerificationCode{{VerifyCodeEvent::Code{typed("9")}}}}}}),
         concat({after(p, {10, 0, 0}), typed_bytes("9")})},
        {"CurrentRecoveryKey",
         workflow({W::RotateRecoveryKey{{R::CurrentRecoveryKeyChanged{typed("k")}}}}),
         concat({after(p, {10, 1}), typed_bytes("k")})},
        {"SubmitCurrentRecoveryKey",
         workflow({W::RotateRecoveryKey{{R::SubmitCurrentRecoveryKey{}}}}), after(p, {10, 2})},
        {"ReplacementSaved",
         workflow({W::RotateRecoveryKey{{R::ReplacementRecoveryKey{
             {RecoveryKeyEvent::Acknowledge{AcknowledgmentChoice::YesSaved}}}}}}),
         after(p, {10, 3, 0, 1})},
        {"RetryRotation", workflow({W::RotateRecoveryKey{{R::Retry{}}}}), after(p, {10, 4})},
        {"CancelRotation", workflow({W::RotateRecoveryKey{{R::Cancel{}}}}), after(p, {10, 5})},
        {"AcknowledgeRotation", workflow({W::RotateRecoveryKey{{R::Acknowledge{}}}}),
         after(p, {10, 6})},
    });
    // The lock workflow's submit is seven indices, nothing after them.
    EXPECT_EQ(wire::encode(*workflow({W::Lock{{L::SubmitPassphrase{}}}})).value().size(), 28U);
    // The same text from another source is another event.
    EXPECT_NE(workflow({W::ChangePassphrase{{C::OldPassphrase{{"o", ContentSource::User}}}}}),
              workflow({W::ChangePassphrase{{C::OldPassphrase{{"o", ContentSource::System}}}}}));
}

// Each index here is one past the last case laid out above: admission has 0 to 2, so 3 is refused.
// A new bridge case would make its index valid, and the row must then move up by one.
TEST(WorkflowEventLayout, IndicesBeyondTheBridgeCases) {
    const Bytes p = workflow_path;
    // The internal cases of the same types take up no index: admission also has Refreshed,
    // Fulfilled, Rejected and Rekeyed, yet 3 is unknown to both sides.
    expect_verdicts({
        refused_on_both("ReadyWorkflowEvent11", after(p, {11}), "ReadyWorkflowEvent", 11, 11),
        refused_on_both("AdmitClientsWorkflowEvent3", after(p, {6, 3}), "AdmitClientsWorkflowEvent",
                        3, 3),
        refused_on_both("ChangePassphraseWorkflowEvent6", after(p, {7, 6}),
                        "ChangePassphraseWorkflowEvent", 6, 6),
        refused_on_both("DeleteAccountWorkflowEvent5", after(p, {8, 5}),
                        "DeleteAccountWorkflowEvent", 5, 5),
        refused_on_both("LockWorkflowEvent5", after(p, {9, 5}), "LockWorkflowEvent", 5, 5),
        refused_on_both("RotateRecoveryKeyWorkflowEvent7", after(p, {10, 7}),
                        "RotateRecoveryKeyWorkflowEvent", 7, 7),
    });
}

// Workflow has to be named at the call, because a lambda converts to the function pointer only
// once the type is known, and the lambdas must capture nothing to convert at all. wrap puts the
// workflow's event into its ready-model case, and workflow adds the rest of the path up to the
// root.
template <class Workflow>
void expect_internal_cases(ReadyWorkflowEvent (*wrap)(Workflow),
                           std::initializer_list<std::pair<Workflow, std::string>> cases) {
    // Elements of an initializer list are const, so each event is copied into wrap, and the move
    // in the lambda takes from that copy.
    for (const auto& [event, name] : cases) {
        expect_internal(workflow(wrap(event)), name);
    }
}

// Goes through the five workflows that hold events of their own, in the order of their ready-model
// cases 6 to 10. The cases named here have no row in the layouts above.
TEST(WorkflowEventLayout, InternalCasesNeverCross) {
    // Answers whose success carries a value; a failure is enough to name the case.
    const orvella::effects::http::types::CloudError gone{
        orvella::effects::http::types::CloudError::Gone{}};
    const orvella::effects::identity::RewrapIdentityResponse refused{
        orvella::effects::identity::RewrapIdentityResponse::WrongPassphrase{}};
    using A = AdmitClientsWorkflowEvent;
    // Rejected here is not the bridge's Reject: that one has index 1 and crosses, while Rejected
    // is internal.
    expect_internal_cases<A>(
        [](A e) { return ReadyWorkflowEvent{ReadyWorkflowEvent::Admit{std::move(e)}}; },
        {{{A::Refreshed{}}, "AdmitClientsWorkflowEvent::Refreshed"},
         {{A::Fulfilled{}}, "AdmitClientsWorkflowEvent::Fulfilled"},
         {{A::Rejected{}}, "AdmitClientsWorkflowEvent::Rejected"},
         {{A::Rekeyed{}}, "AdmitClientsWorkflowEvent::Rekeyed"}});
    using C = ChangePassphraseWorkflowEvent;
    expect_internal_cases<C>(
        [](C e) { return ReadyWorkflowEvent{ReadyWorkflowEvent::ChangePassphrase{std::move(e)}}; },
        {{{C::OldPassphraseValidated{}}, "ChangePassphraseWorkflowEvent::OldPassphraseValidated"},
         {{C::IdentityRewrapped{refused}}, "ChangePassphraseWorkflowEvent::IdentityRewrapped"},
         {{C::PendingWritten{}}, "ChangePassphraseWorkflowEvent::PendingWritten"},
         {{C::JournalWritten{}}, "ChangePassphraseWorkflowEvent::JournalWritten"},
         {{C::SecretStored{}}, "ChangePassphraseWorkflowEvent::SecretStored"},
         {{C::PendingPromoted{}}, "ChangePassphraseWorkflowEvent::PendingPromoted"},
         {{C::JournalCleared{}}, "ChangePassphraseWorkflowEvent::JournalCleared"},
         {{C::CancelledPendingRemoved{}}, "ChangePassphraseWorkflowEvent::CancelledPendingRemoved"},
         {{C::CancelledJournalRemoved{}},
          "ChangePassphraseWorkflowEvent::CancelledJournalRemoved"}});
    using D = DeleteAccountWorkflowEvent;
    // CodeVerified is built from its failure side with gone, so no success value has to be made
    // up; it is distinct from CodeChanged, the typed code at index 2.
    expect_internal_cases<D>(
        [](D e) { return ReadyWorkflowEvent{ReadyWorkflowEvent::DeleteAccount{std::move(e)}}; },
        {{{D::VerificationRequested{}}, "DeleteAccountWorkflowEvent::VerificationRequested"},
         {{D::CodeVerified{orvella::Unexpected{gone}}}, "DeleteAccountWorkflowEvent::CodeVerified"},
         {{D::DeletionCompleted{}}, "DeleteAccountWorkflowEvent::DeletionCompleted"}});
    using L = LockWorkflowEvent;
    // IdentityRewrapped, PendingWritten, PendingPromoted and CancelledPendingRemoved also exist in
    // the passphrase change, so the names are given with their type; without it a mix-up of the
    // two workflows would pass unseen.
    expect_internal_cases<L>(
        [](L e) { return ReadyWorkflowEvent{ReadyWorkflowEvent::Lock{std::move(e)}}; },
        {{{L::IdentityValidated{}}, "LockWorkflowEvent::IdentityValidated"},
         {{L::IdentityRewrapped{refused}}, "LockWorkflowEvent::IdentityRewrapped"},
         {{L::PendingWritten{}}, "LockWorkflowEvent::PendingWritten"},
         {{L::IntentWritten{}}, "LockWorkflowEvent::IntentWritten"},
         {{L::IntentRead{}}, "LockWorkflowEvent::IntentRead"},
         {{L::SecretDeleted{}}, "LockWorkflowEvent::SecretDeleted"},
         {{L::PendingPromoted{}}, "LockWorkflowEvent::PendingPromoted"},
         {{L::RuntimeReset{}}, "LockWorkflowEvent::RuntimeReset"},
         {{L::IntentCleared{}}, "LockWorkflowEvent::IntentCleared"},
         {{L::CancelledPendingRemoved{}}, "LockWorkflowEvent::CancelledPendingRemoved"}});
    using R = RotateRecoveryKeyWorkflowEvent;
    // Refreshed and Rekeyed have namesakes in the admission workflow, and VerificationRequested
    // has one in the account deletion; the type's name in the string tells them apart.
    expect_internal_cases<R>(
        [](R e) { return ReadyWorkflowEvent{ReadyWorkflowEvent::RotateRecoveryKey{std::move(e)}}; },
        {{{R::VerificationRequested{}}, "RotateRecoveryKeyWorkflowEvent::VerificationRequested"},
         {{R::EmailVerified{orvella::Unexpected{gone}}},
          "RotateRecoveryKeyWorkflowEvent::EmailVerified"},
         {{R::RotationCompleted{}}, "RotateRecoveryKeyWorkflowEvent::RotationCompleted"},
         {{R::Refreshed{}}, "RotateRecoveryKeyWorkflowEvent::Refreshed"},
         {{R::Rekeyed{}}, "RotateRecoveryKeyWorkflowEvent::Rekeyed"}});
}

}  // namespace
}  // namespace orvella::app::testing
