/*
 * Checks how the two intent files are written as TOML and how the result of a storage read is
 * turned into a present, missing or unreadable intent. Expected texts are spelled out byte for
 * byte, and the same written text is then passed through `found` into `from`, so that writer and
 * reader are held to one format. The parameterized suite covers the lock intent reads that yield
 * no intent.
 */
#include "app/core/effects/storage/files/journals.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::effects::storage::files {
namespace {

using response::StorageReadResponse;

StorageReadResponse found(const std::string& text) {
    return {StorageReadResponse::Found{StoragePayload{{text.begin(), text.end()}}}};
}

std::string text(const StoragePayload& stored) {
    return {stored.bytes.begin(), stored.bytes.end()};
}

// 64 hex digits make the 32 bytes of a hash; they are lower case, so the digest that is written
// back compares equal to this text.
const std::string digest(64, 'b');

TEST(LockIntentFile, WritesAndReconcilesBothIntents) {
    EXPECT_EQ(text(LockIntentFile::reuse().to_payload().value()),
              "version = 1\n\n[intent]\noperation = \"reuse\"\n");
    // Comparing addresses shows that `reuse()` hands out one shared object and not a new one on
    // each call.
    EXPECT_EQ(&LockIntentFile::reuse(), &LockIntentFile::reuse());
    const LockIntentFile replace{
        1, {LockIntent::Replace{encryption::hash::HashValue::from_hex(digest).value()}}};
    const auto written = text(replace.to_payload().value());
    EXPECT_EQ(written,
              "version = 1\n\n[intent]\noperation = \"replace\"\n"
              "expected_encrypted_payload_digest = \"" +
                  digest + "\"\n");
    EXPECT_EQ(LockIntentReconciliation::from(found(written)),
              LockIntentReconciliation{LockIntentReconciliation::Present{replace}});
    // An unknown top-level key such as `note` is skipped, and the blank line that the writer puts
    // before `[intent]` is not needed.
    EXPECT_EQ(LockIntentReconciliation::from(
                  found("version = 1\nnote = 1\n[intent]\noperation = \"reuse\"\n")),
              LockIntentReconciliation{LockIntentReconciliation::Present{LockIntentFile::reuse()}});
}

struct Classified {
    std::string name;
    StorageReadResponse read;
    std::string unreadable;  // empty: missing
};

class LockIntentReads : public ::testing::TestWithParam<Classified> {};

TEST_P(LockIntentReads, AreMissingOrUnreadableWithTheirText) {
    const auto reconciled = LockIntentReconciliation::from(GetParam().read);
    // An empty expectation would match the start of any message, so the missing case has to leave
    // before the prefix check below.
    if (GetParam().unreadable.empty()) {
        EXPECT_EQ(reconciled, LockIntentReconciliation{LockIntentReconciliation::Missing{}});
        return;
    }
    const auto* unreadable =
        orvella::get_if<LockIntentReconciliation::Unreadable>(&reconciled.value);
    // `get_if` gives null when another alternative is held; the assertion ends the test before the
    // pointer is used.
    ASSERT_NE(unreadable, nullptr);
    EXPECT_TRUE(unreadable->message.starts_with(GetParam().unreadable)) << unreadable->message;
}

// Only `NotFound` counts as missing. A file that exists but is empty is unreadable, because its
// version cannot be found.
INSTANTIATE_TEST_SUITE_P(
    Reads, LockIntentReads,
    ::testing::Values(
        Classified{"missing", {StorageReadResponse::NotFound{}}, ""},
        Classified{"read_error", {StorageReadResponse::ReadError{"disk gone"}}, "disk gone"},
        Classified{"replace_without_digest",
                   found("version = 1\n[intent]\noperation = \"replace\"\n"),
                   "decode: missing field `expected_encrypted_payload_digest`"},
        Classified{"version_2", found("version = 2\n[intent]\noperation = \"reuse\"\n"),
                   "decode: unsupported lock intent version 2"},
        Classified{"empty", found(""), "decode: missing field `version`"}),
    [](const auto& test_case) { return test_case.param.name; });

TEST(PassphraseChangeIntent, ReconcilesItsOwnVersionAndKeys) {
    const PassphraseChangeIntentFile journal{1,
                                             encryption::hash::HashValue::from_hex(digest).value()};
    const auto written = text(journal.to_payload().value());
    EXPECT_EQ(written, "version = 1\nexpectedEncryptedPayloadDigest = \"" + digest + "\"\n");
    EXPECT_EQ(PassphraseChangeIntentReconciliation::from(found(written)),
              PassphraseChangeIntentReconciliation{
                  PassphraseChangeIntentReconciliation::Present{journal}});
    // The digest is well formed here, so the version alone causes the refusal, and the message
    // names the version that was found.
    EXPECT_EQ(PassphraseChangeIntentReconciliation::from(
                  found("version = 3\nexpectedEncryptedPayloadDigest = \"" + digest + "\"\n")),
              PassphraseChangeIntentReconciliation{PassphraseChangeIntentReconciliation::Unreadable{
                  "decode: unsupported passphrase change intent version 3"}});
}

}  // namespace
}  // namespace orvella::effects::storage::files
