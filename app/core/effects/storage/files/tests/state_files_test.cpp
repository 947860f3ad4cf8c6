/*
 * Covers the TOML files for ring, asset reference, session and cloud state, and the size check of
 * the identity file. Most tests read a hand-written document with `from_payload`, look at the
 * fields, write the value with `to_payload` and compare the text. This shows that older keys and
 * words are still read but replaced by the current ones on the next write. The helper `failure`
 * takes the other path and returns the text of the error.
 */
#include "app/core/effects/storage/files/state_files.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/core/encryption/identity.hpp"

namespace orvella::effects::storage::files {
namespace {

StoragePayload payload(const std::string& text) {
    return {{text.begin(), text.end()}};
}

std::string stored_text(const StoragePayload& stored) {
    return {stored.bytes.begin(), stored.bytes.end()};
}

// Returns an empty string if the document is read after all, which fails both the equality and the
// prefix checks that use it.
template <class R>
std::string failure(const std::string& document) {
    const auto read = R::from_payload(payload(document));
    return read ? "" : stored::to_string(read.error());
}

const std::string user = "00000000-0000-4000-8000-0000000000e1";
const std::string client = "00000000-0000-4000-8000-0000000000c1";
const std::string document_id = "00000000-0000-4000-8000-0000000000d1";
const std::string hash(64, 'a');

TEST(RingFile, ReadsTheOldKeyAndWritesTheNewOne) {
    // The recipient is generated anew on each run, so the expected texts have to be built around
    // it.
    const auto recipient = encryption::passphrase::Identity::generate().to_recipient().to_string();
    const auto old = RingFile::from_payload(
        payload("version = 3\nrecipients = [\"" + recipient + "\"]\nnote = \"hand-added\"\n"));
    ASSERT_TRUE(old.has_value()) << stored::to_string(old.error());
    EXPECT_EQ(old->generation, api::ring::RingGeneration(3));
    const auto written = stored_text(old->to_payload().value());
    // The old key `version` comes back as `generation`, and the unknown key `note` is dropped: a
    // rewrite does not keep what was added by hand.
    EXPECT_EQ(written, "generation = 3\nrecipients = [\"" + recipient + "\"]\n");
    EXPECT_EQ(RingFile::from_payload(payload(written)), old);
}

TEST(RingFile, RefusesAGenerationOutOfRangeOrMissing) {
    // These are the nearest values outside the range 0 to 4294967295, one on each side. They must
    // be refused with the number as written, not wrapped.
    for (const char* value : {"-1", "4294967296"}) {
        EXPECT_EQ(
            failure<RingFile>("generation = " + std::string(value) + "\nrecipients = []\n"),
            "decode: invalid integer: " + std::string(value) + " is not a valid ring generation");
    }
    // Either key would do for reading, but the message names the current one.
    EXPECT_EQ(failure<RingFile>("recipients = []\n"), "decode: missing field `generation`");
    EXPECT_TRUE(failure<RingFile>("").starts_with("decode: "));
    EXPECT_TRUE(failure<RingFile>("not toml").starts_with("decode: "));
}

TEST(WorkspaceAssetReferenceFile, KeepsTheExtensionLastAndOnlyWhenThereIsOne) {
    // The old key `ring_version` is used on purpose; the expected text below has `ring_generation`
    // instead.
    const std::string base = "ring_version = 2\ndocument_id = \"" + document_id +
                             "\"\ncontent_hash = \"" + hash + "\"\n";
    const auto without = WorkspaceAssetReferenceFile::from_payload(payload(base));
    ASSERT_TRUE(without.has_value()) << stored::to_string(without.error());
    EXPECT_EQ(without->content_extension, std::nullopt);
    EXPECT_EQ(stored_text(without->to_payload().value()),
              "ring_generation = 2\ndocument_id = \"" + document_id + "\"\ncontent_hash = \"" +
                  hash + "\"\n");
    // The extension is set on a copy of the value that was read, so all other fields are equal and
    // only the added last line is of interest.
    auto with = *without;
    with.content_extension = documents::assets::AssetContentExtension::from("png").value();
    EXPECT_TRUE(stored_text(with.to_payload().value()).ends_with("content_extension = \"png\"\n"));
    // A stored extension that could leave the asset's folder is refused.
    EXPECT_FALSE(WorkspaceAssetReferenceFile::from_payload(
                     payload(base + "content_extension = \"../../x\"\n"))
                     .has_value());
}

TEST(CurrentSessionFile, ReadsDeletingAsInvalidated) {
    const std::string ids =
        "userPublicId = \"" + user + "\"\nclientPublicId = \"" + client + "\"\n";
    const auto read = CurrentSessionFile::from_payload(payload(ids + "status = \"deleting\"\n"));
    ASSERT_TRUE(read.has_value()) << stored::to_string(read.error());
    EXPECT_EQ(read->status, CurrentSessionStatus::Invalidated);
    // Since `deleting` is read as `Invalidated`, the old word is gone from the file after one read
    // and write.
    EXPECT_EQ(stored_text(read->to_payload().value()), ids + "status = \"invalidated\"\n");
    // Status words are matched exactly, so a capital letter is enough for a refusal.
    EXPECT_TRUE(failure<CurrentSessionFile>(ids + "status = \"Active\"\n").starts_with("decode: "));
}

TEST(CloudFile, TruncatesTheReceiptToMilliseconds) {
    const std::string client_table = "{ id = \"" + client +
                                     "\", details = { shellType = \"linux\", osName = \"Debian\", "
                                     "osVersion = \"12\" }, device = { id = \"" +
                                     user + "\", name = \"Desk\" } }";
    // The table header comes after `receivedAt`, because in TOML each key after a header belongs
    // to that table. For the same reason `extra = 1`, appended to this text further down, lands
    // inside the snapshot.
    const std::string snapshot =
        "[snapshot]\nstatus = \"pending\"\nclient = " + client_table + "\n";
    const auto read =
        CloudFile::from_payload(payload("receivedAt = \"2025-01-02T03:04:05.6789Z\"\n" + snapshot));
    ASSERT_TRUE(read.has_value()) << stored::to_string(read.error());
    auto file = *read;
    // 999,900,000 ns lie above .999 s. Rounding would carry into the next second, while cutting
    // gives `.999`, which is read back as 999,000,000 ns.
    file.received_at.nanos = 999'900'000;
    const auto written = stored_text(file.to_payload().value());
    EXPECT_TRUE(written.starts_with("receivedAt = \"2025-01-02T03:04:05.999Z\"\n")) << written;
    const auto back = CloudFile::from_payload(payload(written));
    ASSERT_TRUE(back.has_value()) << stored::to_string(back.error());
    EXPECT_EQ(back->received_at.nanos, 999'000'000U);
    EXPECT_EQ(back->snapshot, file.snapshot);
    // A receipt written in local time reads as the same instant in UTC.
    const auto shifted = CloudFile::from_payload(
        payload("receivedAt = \"2025-01-02T05:04:05.6789+02:00\"\n" + snapshot));
    ASSERT_TRUE(shifted.has_value()) << stored::to_string(shifted.error());
    // The comparison is with `read`, which still has the .6789 fraction, and not with `file`,
    // whose nanoseconds were changed above.
    EXPECT_EQ(shifted->received_at, read->received_at);
    // The stored snapshot is the server's value: strict inside a lenient file.
    EXPECT_TRUE(
        failure<CloudFile>("receivedAt = \"2025-01-02T03:04:05Z\"\n" + snapshot + "extra = 1\n")
            .starts_with("decode: unknown field `extra`"));
}

TEST(IdentityFile, NeedsAWellFormedEncryptedPayload) {
    // Ten bytes are far below the minimum of 200, so the length alone decides, and the message
    // reports both numbers.
    EXPECT_EQ(failure<IdentityFile>(std::string(10, 'x')),
              "decode: encrypted payload too short: 10 bytes (minimum 200)");
}

}  // namespace
}  // namespace orvella::effects::storage::files
