/*
 * Tests how changes leave a document encrypted and how uploads and server versions come back into
 * one. Each test builds small documents of single text fields, seals their saved bytes to chosen
 * recipients and then compares heads and field values. Equal heads stand for equal histories, so
 * they show that nothing was lost or added. The later tests separate two outcomes of bad input: an
 * unreadable change is passed over and the rest of its page applies, while an unreadable snapshot
 * or a change of a newer format fails the page.
 */
#include "app/middleware/document-runtime/engine/document_changes.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/middleware/document-runtime/engine/heads.hpp"
#include "app/middleware/document-runtime/tests/server_values.hpp"

namespace orvella::document_runtime::engine {
namespace {

using api::workspace::versions::WorkspaceVersionKind;
using encryption::passphrase::Identity;
using encryption::recipient::Recipients;
using encryption::recovery_key::RecoveryKey;
using testing::server_version;
using testing::stored_upload;

// A field that is missing and a read that fails both give "<absent>", so a test can compare with
// one text and tell an absent field from an empty one.
std::string read(crdt::Document& document, std::string_view key) {
    const auto value = document.get(crdt::root, key);
    return value && *value ? std::string((*value)->string) : std::string("<absent>");
}

// The commit closes the edit into a change of its own, which moves the document's heads; tests
// rely on this to take a base between two writes. A failed put returns from this helper only, not
// from the test that called it.
void write(crdt::Document& document, std::string_view key, std::string_view text) {
    ASSERT_TRUE(document.put(crdt::root, key, text));
    document.commit();
}

class DocumentChanges : public ::testing::Test {
  protected:
    // Declared before `ring`, whose initializer takes the recipient from it.
    Identity identity = Identity::generate();
    Recipients ring{{identity.to_recipient()}};

    encryption::encrypted_payload::EncryptedPayload encrypt(
        const Recipients& recipients, const std::vector<std::uint8_t>& bytes) {
        return *recipients.encrypt(bytes);
    }

    // The page's changes opened and loaded into the document; the indices handed on in `applied`.
    Outcome<std::vector<std::size_t>> apply_changes(
        std::span<const api::workspace::versions::WorkspaceVersion> page, crdt::Document& document,
        std::vector<std::size_t>& applied) {
        // The index is recorded before the change is loaded. A version that opens but does not
        // load therefore appears both in `applied` and in the returned list of those passed over.
        return open_and_apply(identity, nullptr, page,
                              [&](std::size_t i, const OpenedVersion& opened) {
                                  applied.push_back(i);
                                  return apply_change(document, opened);
                              });
    }

    // One version opened and brought into both documents, as a page of one; whether it was
    // passed over.
    Outcome<bool> apply_version(const RecoveryKey* recovery_key, crdt::Document& local,
                                crdt::Document& accepted,
                                const api::workspace::versions::WorkspaceVersion& version) {
        // With a page of one, the list of passed-over indices is either empty or holds index 0, so
        // its emptiness answers the question. An error skips the `transform` and reaches the
        // caller unchanged.
        return open_and_apply(identity, recovery_key, std::span(&version, 1),
                              [&](std::size_t, const OpenedVersion& opened) {
                                  // Qualified because the fixture's own `apply_version` hides the
                                  // engine's function of that name.
                                  return engine::apply_version(local, accepted,
                                                               version.version.kind, opened);
                              })
            .transform(
                [](const std::vector<std::size_t>& passed_over) { return !passed_over.empty(); });
    }
};

TEST_F(DocumentChanges, NothingIsPendingAtTheBaseHeadsEvenWithoutRecipients) {
    crdt::Document document;
    write(document, "stage", "Onboarding");
    const auto base = document.heads();
    // Encrypting to no recipients is an error, as a later test shows, so a success here means that
    // encryption was not attempted at all.
    const auto pending = pending_output(document, base, Recipients{});
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->has_value());
}

TEST_F(DocumentChanges, PendingOutputCarriesTheChangesSinceTheBaseEncrypted) {
    crdt::Document document;
    write(document, "stage", "Onboarding");
    const auto base = document.heads();
    write(document, "user_first_name", "Ada");

    const auto pending = pending_output(document, base, ring);
    ASSERT_TRUE(pending);
    ASSERT_TRUE(pending->has_value());
    EXPECT_EQ((*pending)->heads, heads_text(document.heads()));

    // The receiver starts with only what the base held. Reaching the sender's heads then needs
    // every later change to be in the payload, and the payload to build on the base alone.
    auto receiver = *document.fork_at(base);
    ASSERT_TRUE(receiver.load_incremental(*identity.decrypt((*pending)->encrypted_changes)));
    EXPECT_EQ(receiver.heads(), document.heads());
    EXPECT_EQ(read(receiver, "user_first_name"), "Ada");
}

TEST_F(DocumentChanges, PendingChangesWithoutRecipientsFailToEncrypt) {
    crdt::Document document;
    write(document, "stage", "Onboarding");
    // Empty base heads make the whole document pending, so there is something to encrypt and the
    // missing recipients matter.
    const auto pending = pending_output(document, {}, Recipients{});
    ASSERT_FALSE(pending);
    EXPECT_EQ(pending.error(),
              (DocumentRuntimeError{DocumentRuntimeError::Encrypt{"NoRecipients"}}));
}

TEST_F(DocumentChanges, StoredUploadsAreDecryptedWithTheIdentityAndLoaded) {
    crdt::Document source;
    write(source, "user_first_name", "Ada");
    crdt::Document document;

    // No stored upload is a success that changes nothing, not an error.
    ASSERT_TRUE(apply_upload(identity, document, std::nullopt));
    EXPECT_TRUE(document.heads().empty());

    ASSERT_TRUE(apply_upload(identity, document, stored_upload(encrypt(ring, source.save()))));
    EXPECT_EQ(read(document, "user_first_name"), "Ada");

    // A freshly generated identity that the fixture does not hold: the upload is well formed, but
    // no key here matches it.
    const Recipients stranger{{Identity::generate().to_recipient()}};
    const auto refused =
        apply_upload(identity, document, stored_upload(encrypt(stranger, source.save())));
    ASSERT_FALSE(refused);
    EXPECT_EQ(
        refused.error(),
        (DocumentRuntimeError{DocumentRuntimeError::Decrypt{
            "Decrypt(NoMatchingKeys)", DocumentRuntimeError::DecryptReason::NoMatchingKeys}}));
    // Another client's upload is intact, not damaged.
    EXPECT_TRUE(refused.error().is_key_mismatch());
    EXPECT_FALSE(refused.error().is_undecodable());

    // These three bytes decrypt correctly and fail only when loaded, so the error is `Hydrate`
    // rather than `Decrypt`.
    const auto unloadable =
        apply_upload(identity, document, stored_upload(encrypt(ring, {1, 2, 3})));
    ASSERT_FALSE(unloadable);
    EXPECT_TRUE(
        orvella::holds_alternative<DocumentRuntimeError::Hydrate>(unloadable.error().value));
}

TEST_F(DocumentChanges, AChangeVersionIsLoadedIntoBothDocuments) {
    crdt::Document server;
    write(server, "stage", "Onboarding");
    crdt::Document local;
    crdt::Document accepted;
    const auto version = server_version(WorkspaceVersionKind::Change, encrypt(ring, server.save()));

    // Comparing with `false` checks two things at once: the call succeeded, and the version was
    // not passed over. An error would equal neither `false` nor `true`.
    EXPECT_EQ(apply_version(nullptr, local, accepted, version), false);
    EXPECT_EQ(read(local, "stage"), "Onboarding");
    EXPECT_EQ(accepted.heads(), server.heads());
}

TEST_F(DocumentChanges, AChangeTheAcceptedDocumentRefusesIsPassedOverLeavingBothAlone) {
    crdt::Document local;
    write(local, "stage", "Onboarding");
    // The local document starts with a change of its own, so unchanged heads afterwards show that
    // it was neither altered nor replaced.
    const auto before = local.heads();
    crdt::Document accepted;
    const auto version = server_version(WorkspaceVersionKind::Change, encrypt(ring, {0xde, 0xad}));

    // The bytes open with the identity but are no change. That counts as a success which reports
    // the version as passed over, not as a failure.
    EXPECT_EQ(apply_version(nullptr, local, accepted, version), true);
    EXPECT_EQ(local.heads(), before);
    EXPECT_TRUE(accepted.heads().empty());
}

TEST_F(DocumentChanges, ASnapshotBecomesTheAcceptedDocumentAndJoinsTheLocalChanges) {
    crdt::Document server;
    write(server, "stage", "Active");
    crdt::Document local;
    write(local, "user_first_name", "Ada");
    crdt::Document accepted;
    // A field the server's snapshot lacks. It tells replacing from merging: had the snapshot been
    // merged into the accepted document, this field would still be there.
    write(accepted, "stale", "gone");
    const auto version =
        server_version(WorkspaceVersionKind::Snapshot, encrypt(ring, server.save()));

    // Checks that the call succeeded, not the bool inside the outcome; the heads and fields below
    // show that the snapshot was applied.
    ASSERT_TRUE(apply_version(nullptr, local, accepted, version));
    EXPECT_EQ(accepted.heads(), server.heads());
    EXPECT_EQ(read(accepted, "stale"), "<absent>");
    // The local document is merged, not replaced: it gains the server's field and keeps the name
    // that had not been uploaded.
    EXPECT_EQ(read(local, "stage"), "Active");
    EXPECT_EQ(read(local, "user_first_name"), "Ada");
}

TEST_F(DocumentChanges, TheRecoveryKeyOpensVersionsTheIdentityCannot) {
    const RecoveryKey recovery_key = RecoveryKey::generate();
    const RecoveryKey wrong_key = RecoveryKey::generate();
    crdt::Document server;
    write(server, "stage", "Active");
    // Sealed to the recovery key alone, so the identity fails in every call below and the result
    // depends on the recovery key passed.
    const auto version =
        server_version(WorkspaceVersionKind::Snapshot,
                       encrypt(Recipients{{recovery_key.to_recipient()}}, server.save()));

    crdt::Document local;
    crdt::Document accepted;
    ASSERT_TRUE(apply_version(&recovery_key, local, accepted, version));
    EXPECT_EQ(read(local, "stage"), "Active");

    const auto without_key = apply_version(nullptr, local, accepted, version);
    ASSERT_FALSE(without_key);
    EXPECT_EQ(without_key.error().to_string(), "decrypt: Decrypt(NoMatchingKeys)");
    EXPECT_TRUE(without_key.error().is_key_mismatch());

    // When both keys fail, the message carries both reasons, the identity's first. It still counts
    // as a key mismatch, because neither key matched.
    const auto wrong = apply_version(&wrong_key, local, accepted, version);
    ASSERT_FALSE(wrong);
    EXPECT_EQ(wrong.error().to_string(),
              "decrypt: Decrypt(NoMatchingKeys); recovery fallback failed: "
              "Decrypt(NoMatchingKeys)");
    EXPECT_TRUE(wrong.error().is_key_mismatch());

    // Sealed to the recovery key, which finds its stanza, but damaged after: no mismatch.
    auto bytes = encrypt(Recipients{{recovery_key.to_recipient()}}, server.save()).bytes();
    // Inverts the last byte only, leaving the start of the file, where the recipients' stanzas
    // stand, as it was. The key is still found, and it is the content that fails to authenticate.
    bytes.back() ^= 0xFF;
    const auto damaged = apply_version(
        &recovery_key, local, accepted,
        server_version(WorkspaceVersionKind::Snapshot,
                       *encryption::encrypted_payload::EncryptedPayload::from_bytes(bytes)));
    ASSERT_FALSE(damaged);
    EXPECT_FALSE(damaged.error().is_key_mismatch()) << damaged.error().to_string();
    EXPECT_TRUE(damaged.error().is_undecodable());
}

// One byte of the sealed file changed, counted from its end.
encryption::encrypted_payload::EncryptedPayload one_byte_changed(
    const encryption::encrypted_payload::EncryptedPayload& payload, std::size_t from_end) {
    auto bytes = payload.bytes();
    // Flips the lowest bit, so the byte is sure to differ. With `from_end` 0 the last byte
    // changes; in a payload of 200 bytes, 3 changes the byte at index 196. A `from_end` past the
    // start makes `at` throw.
    bytes.at(bytes.size() - 1 - from_end) ^= 0x01;
    return *encryption::encrypted_payload::EncryptedPayload::from_bytes(std::move(bytes));
}

TEST_F(DocumentChanges, AChangeThatDoesNotOpenIsPassedOverAndEveryOtherAppliesInOrder) {
    // Enough versions to be opened side by side, and among them one a broken or hostile client
    // pushed: what it holds would write "forged", and nothing after it builds on it.
    crdt::Document server;
    std::vector<api::workspace::versions::WorkspaceVersion> honest;
    for (std::size_t i = 0; i < 64; ++i) {
        // Each edit forks the server as it stands, and only what the fork adds is saved, so every
        // version holds one change that builds on the one before. Loading it back moves the server
        // on for the next round. A version lost or applied out of order would show in the final
        // heads.
        crdt::Document edit = server.fork();
        write(edit, "note", std::to_string(i));
        const auto bytes = *edit.save_since(server.heads());
        ASSERT_TRUE(server.load_incremental(bytes));
        honest.push_back(server_version(WorkspaceVersionKind::Change, encrypt(ring, bytes)));
    }
    crdt::Document forged;
    write(forged, "forged", "yes");
    const auto forged_bytes = forged.save();
    const Recipients stranger{{Identity::generate().to_recipient()}};
    struct Case {
        std::string name;
        encryption::encrypted_payload::EncryptedPayload unreadable;
        // Handed on to be loaded, and passed over there.
        bool opens = false;
    };
    // Sealed to the ring, as anyone holding its public keys can seal: bytes that are no change.
    std::vector<std::uint8_t> cut = forged_bytes;
    // Half of a valid save: it begins as a real one does, so the loader must notice the missing
    // rest instead of rejecting the first bytes.
    cut.resize(cut.size() / 2);
    std::vector<std::uint8_t> noise(512);
    // Counts up from 7 and wraps as a byte does: the 249th value is 255 and the 250th is 0.
    std::iota(noise.begin(), noise.end(), std::uint8_t{7});
    // The first two cases fail while being decrypted and the last three while being loaded.
    // `opens` marks the latter, since only they reach the callback.
    const std::vector<Case> cases{
        {"sealed to another key", encrypt(stranger, forged_bytes)},
        {"one byte of its ciphertext changed", one_byte_changed(encrypt(ring, forged_bytes), 3)},
        {"opens to two bytes that are no change", encrypt(ring, {0xde, 0xad}), true},
        {"opens to a change cut in half", encrypt(ring, cut), true},
        {"opens to noise", encrypt(ring, noise), true},
    };
    // Places the bad version inside the page, with 37 honest ones before it and 27 after, so both
    // sides must survive it. The honest version that writes "37" moves to index 38.
    constexpr std::size_t unreadable_at = 37;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = honest;
        page.insert(page.begin() + unreadable_at,
                    server_version(WorkspaceVersionKind::Change, c.unreadable));
        crdt::Document document;
        std::vector<std::size_t> applied;
        const auto outcome = apply_changes(page, document, applied);
        ASSERT_TRUE(outcome) << outcome.error().to_string();
        // Both kinds of failure are reported in the same way, by the index in the page, and
        // neither turns the outcome into an error.
        EXPECT_EQ(*outcome, std::vector<std::size_t>{unreadable_at});
        // The page has 65 versions, so this counts from 0 to 64. A version that cannot be
        // decrypted is never handed on, which leaves 64 indices with 37 missing; comparing the
        // whole list also checks their order.
        std::vector<std::size_t> expected(page.size());
        std::iota(expected.begin(), expected.end(), 0);
        if (!c.opens) {
            expected.erase(expected.begin() + unreadable_at);
        }
        EXPECT_EQ(applied, expected);
        // Equal heads mean that all 64 honest changes arrived and nothing of the forged document
        // did; the two fields below show the same in readable form.
        EXPECT_EQ(document.heads(), server.heads());
        EXPECT_EQ(read(document, "note"), "63");
        EXPECT_EQ(read(document, "forged"), "<absent>");
    }
}

TEST_F(DocumentChanges, ASnapshotThatDoesNotOpenOrAChangeOfANewerFormatEndsThePage) {
    const Recipients stranger{{Identity::generate().to_recipient()}};
    crdt::Document server;
    write(server, "note", "first");
    const auto readable =
        server_version(WorkspaceVersionKind::Change, encrypt(ring, server.save()));
    auto newer_format = server.save();
    // Altered before sealing, so the version decrypts and the refusal has to come from loading it.
    newer_format.at(4) = 6;
    struct Case {
        std::string name;
        api::workspace::versions::WorkspaceVersion refused;
        std::string refusal;
    };
    const std::vector<Case> cases{
        {"a snapshot sealed to another key",
         server_version(WorkspaceVersionKind::Snapshot, encrypt(stranger, server.save())),
         "decrypt: Decrypt(NoMatchingKeys)"},
        {"a change saved by a newer program",
         server_version(WorkspaceVersionKind::Change, encrypt(ring, newer_format)),
         "workspace saved in a format newer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The refused version comes first with a readable one behind it. The document staying
        // empty then shows that the page ended there instead of going on to the next version.
        const std::vector page{c.refused, readable};
        crdt::Document document;
        std::vector<std::size_t> applied;
        const auto outcome = apply_changes(page, document, applied);
        ASSERT_FALSE(outcome);
        // Compares only the beginning, since a refusal may go on with further detail.
        EXPECT_TRUE(outcome.error().to_string().starts_with(c.refusal))
            << outcome.error().to_string();
        EXPECT_EQ(applied, std::vector<std::size_t>{0});
        EXPECT_TRUE(document.heads().empty());
    }
}

}  // namespace
}  // namespace orvella::document_runtime::engine
