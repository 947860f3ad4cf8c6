// Every answer kind the shell can give, seen through each typed answer, whose failure keeps the
// shell's kind; and the byte form of the small answers that state events carry.
#include "app/core/effects/storage/response.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/effects/storage/request.hpp"

namespace orvella::effects::storage::response {
namespace {

using path::StorageDirectoryPath;
using path::StorageFilePath;
using path::StoragePath;
using payload::StoragePayload;

// One file and one directory, so that a listing carries both cases of `StoragePath`, already in
// the text order the shell promises.
const std::vector<StoragePath> entries{{StorageFilePath{"a/b.toml"}},
                                       {StorageDirectoryPath{"a/v1"}}};

// One answer of each kind, in the order of the `StorageResponse` variant. The tests below pair
// answer `i` with `expected[i]`, so a new kind needs a row at the same position in every table; a
// shorter table would be read past its end.
std::vector<StorageResponse> every_kind() {
    return {
        {StorageResponse::Found{{{1, 2}}}},
        {StorageResponse::NotFound{}},
        {StorageResponse::Written{}},
        {StorageResponse::Deleted{}},
        {StorageResponse::Renamed{}},
        {StorageResponse::Listed{entries}},
        {StorageResponse::Removed{}},
        {StorageResponse::Error{"disk full", StorageFailureKind::DiskFull}},
    };
}

// Index 0 keeps its two bytes, index 1 stays a plain "not found" instead of an error, and indexes
// 2 to 6 all collapse into the same fixed failure.
TEST(StorageAnswers, ReadAcceptsFoundAndNotFoundOnly) {
    // The kind is left at its default, so the comparison also pins that a mismatched answer
    // reports `NotWritable`.
    const StorageReadResponse wrong{
        StorageReadResponse::ReadError{"unexpected non-read response from shell"}};
    const std::vector<StorageReadResponse> expected{
        {StorageReadResponse::Found{{{1, 2}}}},
        {StorageReadResponse::NotFound{}},
        wrong,
        wrong,
        wrong,
        wrong,
        wrong,
        {StorageReadResponse::ReadError{"disk full", StorageFailureKind::DiskFull}}};
    const auto answers = every_kind();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // The index in the message names the failing kind by its position in `every_kind`.
        EXPECT_EQ(StorageReadResponse::from(answers[i]), expected[i]) << "answer kind " << i;
    }
}

// Only index 2 succeeds. `Deleted`, `Renamed` and `Removed` carry no data either, yet must not
// pass for a finished write.
TEST(StorageAnswers, WriteAcceptsWrittenOnly) {
    const StorageWriteResponse wrong{
        StorageWriteResponse::WriteError{"unexpected non-write response from shell"}};
    const std::vector<StorageWriteResponse> expected{
        wrong,
        wrong,
        {StorageWriteResponse::Written{}},
        wrong,
        wrong,
        wrong,
        wrong,
        {StorageWriteResponse::WriteError{"disk full", StorageFailureKind::DiskFull}}};
    const auto answers = every_kind();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(StorageWriteResponse::from(answers[i]), expected[i]) << "answer kind " << i;
    }
}

// Successes sit at index 3 (`Deleted`) and index 6 (`Removed`), and both become the same `Deleted`
// value: the typed answer no longer tells a file from a directory.
TEST(StorageAnswers, DeleteAcceptsBothAFileAndADirectoryRemoval) {
    const StorageDeleteResponse wrong{
        StorageDeleteResponse::DeleteError{"unexpected non-delete response from shell"}};
    const StorageDeleteResponse deleted{StorageDeleteResponse::Deleted{}};
    const std::vector<StorageDeleteResponse> expected{
        wrong,   wrong,
        wrong,   deleted,
        wrong,   wrong,
        deleted, {StorageDeleteResponse::DeleteError{"disk full", StorageFailureKind::DiskFull}}};
    const auto answers = every_kind();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(StorageDeleteResponse::from(answers[i]), expected[i]) << "answer kind " << i;
    }
}

// Only index 4 succeeds; the last row shows that the shell's `DiskFull` comes through instead of
// the default kind.
TEST(StorageAnswers, RenameAcceptsRenamedOnly) {
    const StorageRenameResponse wrong{
        StorageRenameResponse::RenameError{"unexpected non-rename response from shell"}};
    const std::vector<StorageRenameResponse> expected{
        wrong,
        wrong,
        wrong,
        wrong,
        {StorageRenameResponse::Renamed{}},
        wrong,
        wrong,
        {StorageRenameResponse::RenameError{"disk full", StorageFailureKind::DiskFull}}};
    const auto answers = every_kind();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(StorageRenameResponse::from(answers[i]), expected[i]) << "answer kind " << i;
    }
}

// Equality of the entry vectors depends on order, so a listing that was sorted again differently
// or lost an entry would fail at index 5.
TEST(StorageAnswers, ListKeepsTheShellsOrderAndAcceptsListedOnly) {
    const StorageListResponse wrong{
        StorageListResponse::ListError{"unexpected non-list response from shell"}};
    const std::vector<StorageListResponse> expected{
        wrong, wrong,
        wrong, wrong,
        wrong, {StorageListResponse::Listed{entries}},
        wrong, {StorageListResponse::ListError{"disk full", StorageFailureKind::DiskFull}}};
    const auto answers = every_kind();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_EQ(StorageListResponse::from(answers[i]), expected[i]) << "answer kind " << i;
    }
}

// Found content appears as a byte count alone, and an error as its message without the kind. An
// empty file still reads "found 0 bytes", distinct from "not found".
TEST(StorageAnswers, TextForms) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {to_string(StorageReadResponse{StorageReadResponse::Found{}}), "found 0 bytes"},
        {to_string(StorageReadResponse{StorageReadResponse::Found{{{1, 2, 3}}}}), "found 3 bytes"},
        {to_string(StorageReadResponse{StorageReadResponse::NotFound{}}), "not found"},
        {to_string(StorageReadResponse{StorageReadResponse::ReadError{"io"}}), "read error: io"},
        {to_string(StorageWriteResponse{StorageWriteResponse::Written{}}), "written"},
        {to_string(StorageWriteResponse{StorageWriteResponse::WriteError{"io"}}),
         "write error: io"},
        {to_string(StorageDeleteResponse{StorageDeleteResponse::Deleted{}}), "deleted"},
        {to_string(StorageDeleteResponse{StorageDeleteResponse::DeleteError{"io"}}),
         "delete error: io"},
        {to_string(StorageRenameResponse{StorageRenameResponse::Renamed{}}), "renamed"},
        {to_string(StorageRenameResponse{StorageRenameResponse::RenameError{"io"}}),
         "rename error: io"},
    };
    for (const auto& [actual, expected] : cases) {
        EXPECT_EQ(actual, expected);
    }
}

// The bytes of a failure up to the end of its text: variant index 1 in four bytes, the text's
// length in eight, then the characters. The caller appends the kind.
std::vector<std::uint8_t> failure_bytes(const std::string& text) {
    // The length is written as a single low byte, so `text` must stay under 256 characters.
    std::vector<std::uint8_t> bytes{1, 0, 0, 0, static_cast<std::uint8_t>(text.size())};
    // Fills the remaining seven bytes of the length, low byte first: "disk!" gives 5 followed by
    // seven zeros.
    bytes.insert(bytes.end(), 7, 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// The three small answers share one layout: index 0 alone, or index 1, a text and the kind of
// failure.
template <class Answer>
void expect_small_answer_layout(const Answer& success, const Answer& failure,
                                const std::vector<std::uint8_t>& failure_layout) {
    using wire::Side;
    // A success is its index and nothing more, four bytes in total.
    EXPECT_EQ(wire::decode<Answer>(std::vector<std::uint8_t>{0, 0, 0, 0}, Side::core), success);
    EXPECT_EQ(wire::decode<Answer>(failure_layout, Side::core), failure);
    // Checked in both directions, so encoder and decoder cannot drift together to another layout
    // unnoticed.
    EXPECT_EQ(wire::encode(failure), failure_layout);
    // Index 2 is the first one past a variant of two cases.
    const auto refused = wire::decode<Answer>(std::vector<std::uint8_t>{2, 0, 0, 0}, Side::core);
    // Stops this helper if decoding succeeded, as the next line reads the error.
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error().message, ::testing::HasSubstr("variant index 0 <= i < 2"));
    // Dropping the last byte cuts into the kind that follows the text. Decoding must fail there
    // rather than fall back to the default kind.
    auto cut = failure_layout;
    cut.pop_back();
    EXPECT_FALSE(wire::decode<Answer>(cut, Side::core));
    // Three bytes are too few even for the index.
    EXPECT_FALSE(wire::decode<Answer>(std::vector<std::uint8_t>{0, 0, 0}, Side::core));
}

// Uses one failure layout for all three types, so a change to the fields of one of them alone
// breaks the test.
TEST(StorageAnswers, WriteDeleteAndRenameAnswersShareOneByteForm) {
    auto full_disk = failure_bytes("disk!");
    // The kind as the wire carries it: four zero bytes stand for `DiskFull`. With "disk!" the
    // whole failure is 4 + 8 + 5 + 4 = 21 bytes. As the default is another kind, a decoder that
    // skipped these bytes would not compare equal.
    full_disk.insert(full_disk.end(), {0, 0, 0, 0});
    expect_small_answer_layout(StorageWriteResponse{StorageWriteResponse::Written{}},
                               StorageWriteResponse{StorageWriteResponse::WriteError{
                                   "disk!", StorageFailureKind::DiskFull}},
                               full_disk);
    expect_small_answer_layout(StorageDeleteResponse{StorageDeleteResponse::Deleted{}},
                               StorageDeleteResponse{StorageDeleteResponse::DeleteError{
                                   "disk!", StorageFailureKind::DiskFull}},
                               full_disk);
    expect_small_answer_layout(StorageRenameResponse{StorageRenameResponse::Renamed{}},
                               StorageRenameResponse{StorageRenameResponse::RenameError{
                                   "disk!", StorageFailureKind::DiskFull}},
                               full_disk);
}

}  // namespace
}  // namespace orvella::effects::storage::response
