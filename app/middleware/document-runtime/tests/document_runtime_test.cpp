/*
 * Drives the document runtime through a Device and checks both what a request answers and what it
 * leaves behind. Tests on a bare Device start with nothing open, while the OpenDevice tests begin
 * with a hydrated document whose snapshot, workspace and heads serve as the accepted state. Errors
 * are compared as text, and most of them start with the stage that failed, such as hydrate,
 * decrypt or encrypt. Several tests finish with another save or a second Device, because that is
 * how a kept, lost or carried-over edit becomes visible.
 */
#include "app/middleware/document-runtime/engine/document_runtime.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/engine/workspace_io.hpp"
#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

const std::string not_hydrated = "runtime: document runtime has not been hydrated";

TEST(DocumentRuntime, RequestsThatNeedADocumentFailOnAnEmptyRuntime) {
    const Account account;
    Device device(account);
    // Sixty-four hexadecimal digits make a well-formed head, so it gets past parsing and the
    // consolidate fails for want of a document; "abc" below fails earlier, at parsing.
    const std::string head(64, 'a');

    const auto trace = device.trace();
    const auto saved = device.send<SaveWorkspaceResponse>(
        SaveWorkspaceRequest{{},
                             account.ring(),
                             std::make_shared<const WorkspaceDocument>(a_new_workspace()),
                             trace,
                             1,
                             std::nullopt});
    // A failed answer still carries the trace of its request, so the caller can match the two.
    EXPECT_EQ(saved.label, trace);
    EXPECT_EQ(failed(saved).to_string(), not_hydrated);
    EXPECT_EQ(failed(device.consolidate({{head}})).to_string(), not_hydrated);
    EXPECT_EQ(failed(device.rekey(account.ring(), {})).to_string(), not_hydrated);
    // The accepted heads are read before the runtime is asked for a document.
    EXPECT_EQ(failed(device.consolidate({{"abc"}})).to_string(),
              "hydrate: invalid crdt head abc: change hash is not 64 hexadecimal digits");
    EXPECT_FALSE(device.runtime.is_hydrated());
}

TEST(DocumentRuntime, ResettingDropsTheOpenDocumentAndAlwaysSucceeds) {
    const Account account;
    Device device(account);
    const auto reset = [&] { return device.send<ResetRuntimeResponse>(ResetRuntimeRequest{}); };
    // Nothing has been opened yet, and the answer is the same Done as after a hydrate.
    EXPECT_EQ(reset(), ResetRuntimeResponse{ResetRuntimeResponse::Done{}});
    const auto opened = succeeded(device.hydrate(account.snapshot(a_new_workspace()), {}));
    EXPECT_EQ(reset(), ResetRuntimeResponse{ResetRuntimeResponse::Done{}});
    // These heads were valid until the reset, so the error has to come from the missing document
    // and not from the heads.
    EXPECT_EQ(failed(device.save(opened.workspace, opened.heads, 1)).to_string(), not_hydrated);
}

TEST_F(OpenDevice, AFailingHydrateKeepsTheOpenDocumentAndSession) {
    const auto session = device.session;
    // The workspace is written normally and then its root "version" is overwritten with 2, one
    // above the supported schema 1. The snapshot therefore decrypts and loads, and only the schema
    // check can refuse it.
    const auto newer_schema = account.encrypt([] {
        crdt::Document document;
        EXPECT_TRUE(engine::write_workspace(document, a_new_workspace()));
        EXPECT_TRUE(document.put(crdt::root, "version", std::uint64_t{2}));
        return document.save();
    }());
    // Encrypted to a newly generated identity that the account does not hold, so decryption stops
    // at NoMatchingKeys and the three bytes are never read as a document.
    const auto foreign = *Recipients{{Identity::generate().to_recipient()}}.encrypt(
        std::vector<std::uint8_t>{1, 2, 3});
    struct Case {
        std::optional<EncryptedPayload> snapshot;
        DocumentHeads base_heads;
        std::string passphrase;
        std::string failure;
        // Only a snapshot sealed for another client is a key mismatch.
        bool key_mismatch = false;
    };
    // Each case spoils one input and keeps the others good, so the expected text can be traced to
    // that input. With neither a snapshot nor stored changes the passphrase is still right, but
    // there is no version metadata to read.
    const std::vector<Case> cases{
        {account.snapshot(a_new_workspace()),
         {},
         "wrong horse",
         "decrypt: Decrypt(DecryptionFailed)"},
        {account.snapshot(a_new_workspace()),
         {{"0g"}},
         "correct horse",
         "hydrate: invalid crdt head 0g: change hash is not 64 hexadecimal digits"},
        {foreign, {}, "correct horse", "decrypt: Decrypt(NoMatchingKeys)", true},
        {std::nullopt,
         {},
         "correct horse",
         "hydrate: unexpected missing or invalid version metadata"},
        {newer_schema,
         {},
         "correct horse",
         "workspace schema 2 requires a newer app (supported schema: 1)"},
    };
    for (const auto& c : cases) {
        const auto hydrated = device.hydrate(c.snapshot, c.base_heads, std::nullopt, c.passphrase);
        // rfind with position 0 can match only at the start, so a result of 0 means the message
        // begins with the expected text; whatever follows is left open.
        EXPECT_EQ(failed(hydrated).to_string().rfind(c.failure, 0), 0U)
            << failed(hydrated).to_string();
        EXPECT_EQ(failed(hydrated).is_key_mismatch(), c.key_mismatch) << c.failure;
    }
    // The session is unchanged, and saving the unedited workspace answers the accepted heads, so
    // the document opened before the failures is still the one in use.
    EXPECT_EQ(device.session, session);
    EXPECT_EQ(succeeded(device.save(accepted.workspace, accepted.heads, 1)).heads, accepted.heads);
}

TEST_F(OpenDevice, HydratingAppliesTheStoredUploadsOnTopOfTheSnapshot) {
    const auto saved = succeeded(device.save(edited("from an earlier run"), accepted.heads, 1));
    // The snapshot is the old one without the edit, so the edit can reach the new workspace and
    // heads only through the encrypted changes. The base heads stay at the accepted heads passed
    // in; they do not move forward with the stored upload.
    const auto rehydrated =
        succeeded(device.hydrate(snapshot, accepted.heads, saved.encrypted_changes));
    EXPECT_EQ(rehydrated.workspace, *saved.workspace);
    EXPECT_EQ(rehydrated.heads, saved.heads);
    EXPECT_EQ(rehydrated.base_heads, accepted.heads);
}

TEST_F(OpenDevice, ASaveWithoutRecipientsFailsOnlyWhenSomethingIsPending) {
    const auto save_to_nobody = [&](WorkspaceDocument projection, std::uint64_t generation) {
        return device.send<SaveWorkspaceResponse>(
            SaveWorkspaceRequest{accepted.heads, Recipients{},
                                 std::make_shared<const WorkspaceDocument>(std::move(projection)),
                                 device.trace(), generation, std::nullopt});
    };
    // An unchanged projection leaves nothing to encrypt, so the empty recipient list does no harm
    // and the generation is still answered as 1.
    const auto unchanged = succeeded(save_to_nobody(accepted.workspace, 1));
    EXPECT_FALSE(unchanged.encrypted_changes);
    EXPECT_EQ(unchanged.heads, accepted.heads);
    EXPECT_EQ(unchanged.local_edit_generation, 1U);
    // This edit does need encrypting, and so it fails. It uses generation 2 because 1 is already
    // taken, and different edits under a used number are refused for that reason instead.
    EXPECT_EQ(failed(save_to_nobody(edited("new"), 2)).to_string(), "encrypt: NoRecipients");
}

TEST(DocumentRuntime, ApplyingVersionsWithAWrongPassphraseLeavesTheRuntimeEmpty) {
    const Account account;
    Device device(account);
    // The version list is empty, so the wrong passphrase alone causes the failure: the unlock is
    // checked even when there is no version to decrypt.
    const auto applied = device.send<ApplyVersionsResponse>(ApplyVersionsRequest{
        {}, account.ring(), account.unlock("wrong horse"), std::nullopt, device.trace()});
    EXPECT_EQ(failed(applied).to_string(), "decrypt: Decrypt(DecryptionFailed)");
    EXPECT_FALSE(device.runtime.is_hydrated());
}

TEST_F(OpenDevice, ApplyingNoVersionsAnswersTheAcceptedStateAndThePendingChanges) {
    const auto saved = succeeded(device.save(edited("local"), accepted.heads, 1));
    const auto applied = succeeded(device.apply({}));
    EXPECT_EQ(applied.workspace, *saved.workspace);
    // The answer keeps the two states apart: base heads and accepted snapshot leave out the
    // "local" edit, while the workspace and the pending upload include it.
    EXPECT_EQ(applied.base_heads, accepted.heads);
    EXPECT_EQ(account.open(applied.accepted_snapshot), accepted.workspace);
    ASSERT_TRUE(applied.pending_upload);
    EXPECT_EQ(applied.pending_upload->heads, saved.heads);
}

TEST_F(OpenDevice, ConsolidatingHeadsTheDocumentDoesNotHoldFails) {
    // The head is well formed, so it passes parsing and is refused only because the open document
    // has no such change.
    const auto consolidated = device.consolidate({{std::string(64, 'a')}});
    EXPECT_EQ(failed(consolidated).to_string(),
              "hydrate: heads name a change the document does not hold");
}

TEST_F(OpenDevice, ReKeyingWithoutRemovedAssetsKeepsTheBasisUnderTheNewRing) {
    const auto saved = succeeded(device.save(edited("local"), accepted.heads, 1));
    const Identity successor = Identity::generate();
    const auto rekeyed = succeeded(device.rekey(Recipients{{successor.to_recipient()}}, {}));
    EXPECT_EQ(rekeyed.base_heads, accepted.heads);
    EXPECT_EQ(rekeyed.workspace, *saved.workspace);
    ASSERT_TRUE(rekeyed.pending_upload);
    // The old identity can no longer open the snapshot and the successor can, so it was encrypted
    // again for the new ring alone. Its content is still the accepted workspace; the "local" edit
    // stays outside it, in the pending upload.
    EXPECT_FALSE(account.identity().decrypt(rekeyed.accepted_snapshot));
    const auto reloaded = crdt::Document::load(*successor.decrypt(rekeyed.accepted_snapshot));
    EXPECT_EQ(engine::hydrate_document(*reloaded), accepted.workspace);
}

TEST_F(OpenDevice, ReKeyingFirstAppliesTheStoredUploadTheServerHasNotAccepted) {
    // The edit is made on a second Device of the same account. The fixture's device never saw it,
    // so it can show up in the re-keyed workspace only by way of the stored upload in the request.
    Device earlier_run(account);
    succeeded(earlier_run.hydrate(snapshot, accepted.heads));
    const auto stored = succeeded(earlier_run.save(edited("not uploaded yet"), accepted.heads, 1));

    const auto rekeyed = device.send<RekeyWorkspaceResponse>(RekeyWorkspaceRequest{
        account.ring(), {}, stored.encrypted_changes.transform(stored_upload), device.trace()});
    EXPECT_EQ(succeeded(rekeyed).workspace, *stored.workspace);
    ASSERT_TRUE(succeeded(rekeyed).pending_upload);
    EXPECT_EQ(succeeded(rekeyed).pending_upload->heads, stored.heads);
}

// A download into an empty runtime takes the device's stored uploads along: a change the server
// lacks comes back as the pending upload, one it already holds does not.
TEST_F(OpenDevice, ADownloadIntoAnEmptyRuntimeCarriesTheStoredUploads) {
    const auto stored = succeeded(device.save(edited("not uploaded yet"), accepted.heads, 1));
    ASSERT_TRUE(stored.encrypted_changes);
    const auto from_snapshot = server_version(WorkspaceVersionKind::Snapshot, snapshot);
    // The same encrypted change serves as the server's version here and as the stored upload
    // below, so in the second case it reaches the runtime twice.
    const auto accepted_change =
        server_version(WorkspaceVersionKind::Change, *stored.encrypted_changes);
    struct Case {
        const char* name;
        std::vector<api::workspace::versions::WorkspaceVersion> versions;
        bool pending;
    };
    for (const auto& entry :
         {Case{"server lacks the change", {from_snapshot}, true},
          Case{"server holds the change", {from_snapshot, accepted_change}, false}}) {
        SCOPED_TRACE(entry.name);
        // A runtime keeps its open document between requests, so each case needs its own Device to
        // start empty.
        Device fresh(account);
        ApplyVersionsRequest request{entry.versions, account.ring(), account.unlock(), std::nullopt,
                                     fresh.trace()};
        request.pending_upload = stored_upload(*stored.encrypted_changes);
        const auto applied = succeeded(fresh.send<ApplyVersionsResponse>(std::move(request)));
        EXPECT_EQ(applied.workspace, *stored.workspace);
        // With the snapshot alone, the stored change is missing on the server and comes back as
        // pending. With the change among the versions too, the workspace is the same but nothing
        // is left to upload.
        ASSERT_EQ(applied.pending_upload.has_value(), entry.pending);
        if (entry.pending) {
            EXPECT_EQ(applied.pending_upload->heads, stored.heads);
            EXPECT_EQ(account.open(applied.accepted_snapshot), accepted.workspace);
        }
    }
}

TEST_F(OpenDevice, AnUnreadableRecoveryKeyFailsApplyingVersions) {
    // The passphrase is right and no versions are sent, so only the recovery key can fail. An open
    // document does not spare the request this check.
    const auto applied = device.send<ApplyVersionsResponse>(
        ApplyVersionsRequest{{},
                             account.ring(),
                             account.unlock(),
                             encryption::recovery_key::RecoveryKeyPayload("not a key"),
                             device.trace()});
    EXPECT_EQ(failed(applied).to_string().rfind("decrypt: Parse(", 0), 0U)
        << failed(applied).to_string();
}

}  // namespace
}  // namespace orvella::document_runtime::testing
