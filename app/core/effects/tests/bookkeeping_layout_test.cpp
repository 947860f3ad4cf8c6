// Byte layouts of the clock, keychain, event-stream and storage requests and their answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/core/effects/wire.hpp"
#include "lib/wire/testing/layout_table.hpp"

namespace orvella::effects {
namespace {

using storage::StorageRequest;
using storage::path::StorageDirectoryPath;
using storage::path::StorageFilePath;
using storage::path::StoragePath;
using storage::payload::StoragePayload;
using storage::response::StorageDeleteResponse;
using storage::response::StorageReadResponse;
using storage::response::StorageRenameResponse;
using storage::response::StorageResponse;
using storage::response::StorageWriteResponse;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// Each row pairs a value with its exact bytes. A case is written as a 4-byte little-endian index
// followed by its fields with no padding, so reordering the cases or fields of either type breaks
// these rows. Requests and answers number their cases separately: Now is 0 in both, but index 1 is
// NotifyAt in a request and InstantArrived in an answer.
TEST(BookkeepingLayout, TimeRequestsAndAnswers) {
    using time::TimeRequest;
    using time::TimeResponse;
    // Timer identifiers and durations take 8 bytes each, low byte first. The duration
    // 1'000'000'000 is 0x3B9ACA00 and appears as 00 CA 9A 3B and four zero bytes; 1'500'000'000 is
    // 0x59682F00 and appears as 00 2F 68 59. An instant is an 8-byte number followed by a 4-byte
    // one, so {3, 4} takes 12 bytes, and 0x0102 in the Now answer starts with 02 01.
    wire::testing::expect_layouts({
        layout("Now", TimeRequest{TimeRequest::Now{}}, "00 00 00 00"),
        layout("ClearTimer7", TimeRequest{TimeRequest::Clear{{7}}},
               "03 00 00 00 07 00 00 00 00 00 00 00"),
        layout("OneSecondAfter", TimeRequest{TimeRequest::NotifyAfter{{1}, {1'000'000'000}}},
               "02 00 00 00 01 00 00 00 00 00 00 00 00 CA 9A 3B 00 00 00 00"),
        layout("OneAndAHalfSecondsAfter",
               TimeRequest{TimeRequest::NotifyAfter{{1}, {1'500'000'000}}},
               "02 00 00 00 01 00 00 00 00 00 00 00 00 2F 68 59 00 00 00 00"),
        layout("NotifyAt", TimeRequest{TimeRequest::NotifyAt{{2}, {3, 4}}},
               "01 00 00 00 02 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00 04 00 00 00"),
        layout("NowAnswer", TimeResponse{TimeResponse::Now{{0x0102, 5}}},
               "00 00 00 00 02 01 00 00 00 00 00 00 05 00 00 00"),
        layout("InstantArrived", TimeResponse{TimeResponse::InstantArrived{{9}}},
               "01 00 00 00 09 00 00 00 00 00 00 00"),
        layout("DurationElapsed", TimeResponse{TimeResponse::DurationElapsed{{9}}},
               "02 00 00 00 09 00 00 00 00 00 00 00"),
        layout("Cleared", TimeResponse{TimeResponse::Cleared{{5}}},
               "03 00 00 00 05 00 00 00 00 00 00 00"),
    });
}

// The answers are not uniform: Missing, Fetched, FetchError, Stored and Deleted carry the key,
// while StoreError and DeleteError hold just a message. Whoever receives one of those two cannot
// tell from the bytes which key it concerned.
TEST(BookkeepingLayout, SecretRequestsAndAnswers) {
    using secret::DeviceSecret;
    using secret::DeviceSecretKey;
    using secret::SecretRequest;
    using secret::SecretResponse;
    // The key's wrapper type adds no bytes of its own, so the key is written as a plain text: an
    // 8-byte count and then its five characters.
    const DeviceSecretKey key{"abcde"};
    // Store and Fetched hold a key and value grouped in an inner struct, yet the bytes are simply
    // the two texts in a row, because a struct adds no header. An empty value still writes its
    // 8-byte zero count, which keeps a stored empty secret distinct from a truncated message.
    wire::testing::expect_layouts({
        layout("Fetch", SecretRequest{SecretRequest::Fetch{key}},
               concat({index(0), text("abcde")})),
        layout("Store", SecretRequest{SecretRequest::Store{{key, "v"}}},
               concat({index(1), text("abcde"), text("v")})),
        layout("StoreEmptyValue", SecretRequest{SecretRequest::Store{{key, ""}}},
               concat({index(1), text("abcde"), zero_count})),
        layout("Delete", SecretRequest{SecretRequest::Delete{key}},
               concat({index(2), text("abcde")})),
        layout("Missing", SecretResponse{SecretResponse::Missing{key}},
               concat({index(0), text("abcde")})),
        layout("Fetched", SecretResponse{SecretResponse::Fetched{{key, "token"}}},
               concat({index(1), text("abcde"), text("token")})),
        layout("FetchErrorKeyThenMessage", SecretResponse{SecretResponse::FetchError{key, "m"}},
               concat({index(2), text("abcde"), text("m")})),
        layout("Stored", SecretResponse{SecretResponse::Stored{key}},
               concat({index(3), text("abcde")})),
        layout("StoreError", SecretResponse{SecretResponse::StoreError{"m"}},
               concat({index(4), text("m")})),
        layout("Deleted", SecretResponse{SecretResponse::Deleted{key}},
               concat({index(5), text("abcde")})),
        layout("DeleteError", SecretResponse{SecretResponse::DeleteError{"m"}},
               concat({index(6), text("m")})),
    });
    // The total is 4 bytes of index, 8 bytes of length and 5 bytes for "abcde", which makes 17.
    // Checking the number by itself pins the width of the index and of the length without relying
    // on the table's helpers.
    EXPECT_EQ(wire::encode(SecretRequest{SecretRequest::Fetch{key}}).value().size(), 17U);
    // Swapping key and message is another value.
    EXPECT_NE(
        wire::decode<SecretResponse>(concat({index(2), text("m"), text("abcde")}), wire::Side::core)
            .value(),
        (SecretResponse{SecretResponse::FetchError{key, "m"}}));
}

// The narrowed answers number their own cases from 0 instead of keeping the index of the wide
// SecretResponse. Deleted is 5 there and 0 here, and DeleteError is 6 there and 1 here. The fetch
// answers happen to agree in both types, so bytes of one type must still not be decoded as the
// other.
TEST(BookkeepingLayout, NarrowedSecretAnswersCrossInsideEventsAsIndexThenTexts) {
    using secret::DeviceSecretKey;
    using secret::SecretDeleteResponse;
    using secret::SecretFetchResponse;
    const DeviceSecretKey key{"abc"};
    // Fields keep the order they have in the wide answer: the key comes first, then the value or
    // the message. Only the leading index depends on which narrowed type is encoded.
    wire::testing::expect_layouts({
        layout("Missing", SecretFetchResponse{SecretFetchResponse::Missing{key}},
               concat({index(0), text("abc")})),
        layout("Fetched", SecretFetchResponse{SecretFetchResponse::Fetched{{key, "v"}}},
               concat({index(1), text("abc"), text("v")})),
        layout("FetchError", SecretFetchResponse{SecretFetchResponse::FetchError{key, "m"}},
               concat({index(2), text("abc"), text("m")})),
        layout("Deleted", SecretDeleteResponse{SecretDeleteResponse::Deleted{key}},
               concat({index(0), text("abc")})),
        layout("DeleteError", SecretDeleteResponse{SecretDeleteResponse::DeleteError{"m"}},
               concat({index(1), text("m")})),
    });
}

// The debug form replaces the whole content and not just the secret field, so neither the case,
// the key "k" nor the value "token" appears. The type's name is what remains to tell one redacted
// value from another.
TEST(BookkeepingLayout, SecretValuesNeverReachTheDebugForm) {
    using secret::SecretFetchResponse;
    using secret::SecretResponse;
    EXPECT_EQ(wire::debug_string(SecretResponse{SecretResponse::Fetched{{{"k"}, "token"}}}),
              "SecretResponse([REDACTED])");
    // The narrowed answer is a separate type holding the same secret, so redaction of the wide
    // type does not prove anything about this one, and it is checked by itself.
    EXPECT_EQ(
        wire::debug_string(SecretFetchResponse{SecretFetchResponse::Fetched{{{"k"}, "token"}}}),
        "SecretFetchResponse([REDACTED])");
}

// This exchange brings in two more shapes. An optional field is one tag byte, 00 for absent or 01
// followed by the value, and a case whose field is itself a choice writes two indices, the outer
// one first.
TEST(BookkeepingLayout, EventStreamRequestsAndAnswers) {
    using sse::SseFailReason;
    using sse::SseRequest;
    using sse::SseResponse;
    // Disconnected is index 2 and is followed by the reason's own index: 0 for HttpError, 1 for
    // StreamError. An HTTP status takes 2 bytes, low byte first, so 401, which is 0x0191, ends the
    // row as 91 01. A chunk is an 8-byte count and then raw bytes; an empty one is the zero count
    // alone, so it stays different from Opened, which has no count.
    wire::testing::expect_layouts({
        layout("Close", SseRequest{SseRequest::Close{}}, "01 00 00 00"),
        layout("OpenWithoutToken", SseRequest{SseRequest::Open{"", std::nullopt}},
               concat({index(0), zero_count, hex("00")})),
        layout("OpenWithToken", SseRequest{SseRequest::Open{"u", "t"}},
               concat({index(0), text("u"), hex("01"), text("t")})),
        layout("Opened", SseResponse{SseResponse::Opened{}}, "00 00 00 00"),
        layout("EmptyChunk", SseResponse{SseResponse::Chunk{}}, concat({index(1), zero_count})),
        layout("Chunk", SseResponse{SseResponse::Chunk{{0x0A, 0x0A}}},
               "01 00 00 00 02 00 00 00 00 00 00 00 0A 0A"),
        layout("Unauthorized",
               SseResponse{SseResponse::Disconnected{{SseFailReason::HttpError{401}}}},
               "02 00 00 00 00 00 00 00 91 01"),
        layout("StreamError",
               SseResponse{SseResponse::Disconnected{{SseFailReason::StreamError{"x"}}}},
               concat({index(2), index(1), text("x")})),
        layout("Closed", SseResponse{SseResponse::Closed{}}, "03 00 00 00"),
    });
}

// Covers the wide StorageResponse and the narrowed read, write, delete and rename answers. As with
// secrets, a narrowed type counts its cases from 0: Written is 2 in the wide answer and 0 in
// StorageWriteResponse, and a failed write is 7 in one and 1 in the other.
TEST(BookkeepingLayout, StorageRequestsAndAnswers) {
    // Serves as the file to read, as the final name of a write and as the file to delete; in a
    // write it comes second, after the temporary name "a.tmp".
    const StorageFilePath a{"a"};
    // A failure built without a kind is encoded with kind index 1, while DiskFull is index 0, so a
    // zero in that place means a full disk and not "unspecified". Listed writes its entry count,
    // then an index before each path: 1 for a directory, 0 for a file. In ListedMixed the
    // directory "d/e" stays ahead of the file "d/f", so the entries keep their given order.
    // Lengths count bytes, not characters, which is why the two-byte path has length 2.
    wire::testing::expect_layouts({
        layout("Read", StorageRequest{StorageRequest::Read{a}},
               "00 00 00 00 01 00 00 00 00 00 00 00 61"),
        layout("WriteEmpty", StorageRequest{StorageRequest::Write{{"a.tmp"}, a, {}}},
               concat({index(1), text("a.tmp"), text("a"), zero_count})),
        layout("Write", StorageRequest{StorageRequest::Write{{"a.tmp"}, a, {{1, 2}}}},
               concat({index(1), text("a.tmp"), text("a"), hex("02 00 00 00 00 00 00 00 01 02")})),
        layout("Rename", StorageRequest{StorageRequest::Rename{{"s"}, {"d"}}},
               concat({index(2), text("s"), text("d")})),
        layout("ListDir", StorageRequest{StorageRequest::ListDir{{"d"}}},
               concat({index(3), text("d")})),
        layout("DeleteFile", StorageRequest{StorageRequest::DeleteFile{a}},
               concat({index(4), text("a")})),
        layout("DeleteDir", StorageRequest{StorageRequest::DeleteDir{{""}}},
               concat({index(5), zero_count})),
        layout("MultiBytePathCountsBytes", StorageRequest{StorageRequest::Read{{"\xC3\xA9"}}},
               "00 00 00 00 02 00 00 00 00 00 00 00 C3 A9"),
        layout("FoundEmptyFile", StorageResponse{StorageResponse::Found{}},
               concat({index(0), zero_count})),
        layout("NotFound", StorageResponse{StorageResponse::NotFound{}}, "01 00 00 00"),
        layout("Written", StorageResponse{StorageResponse::Written{}}, "02 00 00 00"),
        layout("Deleted", StorageResponse{StorageResponse::Deleted{}}, "03 00 00 00"),
        layout("Renamed", StorageResponse{StorageResponse::Renamed{}}, "04 00 00 00"),
        layout("ListedEmpty", StorageResponse{StorageResponse::Listed{}},
               concat({index(5), zero_count})),
        layout("ListedMixed",
               StorageResponse{StorageResponse::Listed{{StoragePath{StorageDirectoryPath{"d/e"}},
                                                        StoragePath{StorageFilePath{"d/f"}}}}},
               concat({index(5), hex("02 00 00 00 00 00 00 00"), index(1), text("d/e"), index(0),
                       text("d/f")})),
        layout("Removed", StorageResponse{StorageResponse::Removed{}}, "06 00 00 00"),
        // The kind follows the text, so the text's reader reads on as before.
        layout("Error", StorageResponse{StorageResponse::Error{"e"}},
               concat({index(7), text("e"), index(1)})),
        layout("ErrorOnAFullDisk",
               StorageResponse{StorageResponse::Error{"e", storage::StorageFailureKind::DiskFull}},
               concat({index(7), text("e"), index(0)})),
        layout("ReadFound", StorageReadResponse{StorageReadResponse::Found{{{0x41}}}},
               concat({index(0), hex("01 00 00 00 00 00 00 00 41")})),
        layout("ReadNotFound", StorageReadResponse{StorageReadResponse::NotFound{}}, "01 00 00 00"),
        // Every failure carries its kind after its text, as the shell's answer does.
        layout("ReadErrorEmpty", StorageReadResponse{StorageReadResponse::ReadError{""}},
               concat({index(2), zero_count, index(1)})),
        layout("ReadErrorOnAFullDisk",
               StorageReadResponse{
                   StorageReadResponse::ReadError{"e", storage::StorageFailureKind::DiskFull}},
               concat({index(2), text("e"), index(0)})),
        layout("DeleteError",
               StorageDeleteResponse{
                   StorageDeleteResponse::DeleteError{"e", storage::StorageFailureKind::DiskFull}},
               concat({index(1), text("e"), index(0)})),
        layout("RenameError",
               StorageRenameResponse{
                   StorageRenameResponse::RenameError{"e", storage::StorageFailureKind::DiskFull}},
               concat({index(1), text("e"), index(0)})),
        layout("WriteWritten", StorageWriteResponse{StorageWriteResponse::Written{}},
               "00 00 00 00"),
        layout("WriteError", StorageWriteResponse{StorageWriteResponse::WriteError{"e"}},
               concat({index(1), text("e"), index(1)})),
        layout("WriteErrorOnAFullDisk",
               StorageWriteResponse{
                   StorageWriteResponse::WriteError{"e", storage::StorageFailureKind::DiskFull}},
               concat({index(1), text("e"), index(0)})),
    });
}

// Indices start at 0, so the first one refused equals the number of cases: TimeRequest has 0 to 3
// and refuses 4. Adding a case to one of these types makes its row's index valid, and both the
// index and the expected numbers then have to move up.
TEST(BookkeepingLayout, IndicesBeyondTheCasesAreRefused) {
    // Where the bad index sits inside a larger value, the bytes before it must be valid or
    // decoding would stop earlier for another reason. StoragePath2 therefore starts with Listed
    // and a count of 1, and StorageFailureKind2 with Error and a complete text; the refusal names
    // the inner type, not the one being decoded. In the last row the chunk claims 5 bytes and 1 is
    // left, so the declared count is checked against the input that remains.
    wire::testing::expect_refusals({
        refused_index<time::TimeRequest>("TimeRequest4", index(4), "TimeRequest", 4, 4),
        refused_index<time::TimeResponse>("TimeResponse4", index(4), "TimeResponse", 4, 4),
        refused_index<secret::SecretRequest>("SecretRequest3", index(3), "SecretRequest", 3, 3),
        refused_index<secret::SecretResponse>("SecretResponse7", index(7), "SecretResponse", 7, 7),
        refused_index<sse::SseRequest>("SseRequest2", index(2), "SseRequest", 2, 2),
        refused_index<sse::SseResponse>("SseResponse4", index(4), "SseResponse", 4, 4),
        refused_index<sse::SseResponse>("SseFailReason2", concat({index(2), index(2)}),
                                        "SseFailReason", 2, 2),
        refused_index<StorageRequest>("StorageRequest6", index(6), "StorageRequest", 6, 6),
        refused_index<StorageResponse>("StorageResponse8", index(8), "StorageResponse", 8, 8),
        refused_index<StorageResponse>("StoragePath2",
                                       concat({index(5), hex("01 00 00 00 00 00 00 00"), index(2)}),
                                       "StoragePath", 2, 2),
        refused_index<StorageResponse>("StorageFailureKind2",
                                       concat({index(7), text("e"), index(2)}),
                                       "StorageFailureKind", 2, 2),
        refused_index<StorageReadResponse>("StorageReadResponse3", index(3), "StorageReadResponse",
                                           3, 3),
        refused_index<StorageWriteResponse>("StorageWriteResponse2", index(2),
                                            "StorageWriteResponse", 2, 2),
        refused<sse::SseRequest>("BearerTokenTag2", concat({index(0), zero_count, hex("02")}),
                                 "invalid value: integer `2`, expected an option tag 0 or 1",
                                 "Incorrect value for option tag: 2"),
        refused<sse::SseResponse>(
            "ChunkRunsPastTheEnd", hex("01 00 00 00 05 00 00 00 00 00 00 00 0A"),
            "unexpected end of input: needed 5 bytes, 1 remain", "Input is too small"),
    });
}

}  // namespace
}  // namespace orvella::effects
