// Display texts and byte forms of the answers the readiness resolvers take.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/effects/http/cloud_error.hpp"
#include "app/core/effects/secret/response.hpp"
#include "app/core/effects/storage/response.hpp"
#include "lib/wire/codec.hpp"

namespace orvella::effects {
namespace {

using http::types::CloudError;
using secret::DeviceSecretKey;
using secret::SecretDeleteResponse;
using storage::payload::StoragePayload;
using storage::response::StorageDeleteResponse;
using storage::response::StorageReadResponse;
using storage::response::StorageWriteResponse;
using storage::stored::FileError;
using Bytes = std::vector<std::uint8_t>;

// Each text is computed while the table is built, so answers of different types can share one
// table of strings. A found payload shows only its size, never its content: three bytes give
// "found 3 bytes", and a default payload gives "found 0 bytes".
TEST(AnswerTypes, DisplayTexts) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {to_string(StorageReadResponse{StorageReadResponse::Found{StoragePayload{{1, 2, 3}}}}),
         "found 3 bytes"},
        {to_string(StorageReadResponse{StorageReadResponse::Found{}}), "found 0 bytes"},
        {to_string(StorageReadResponse{StorageReadResponse::NotFound{}}), "not found"},
        {to_string(StorageReadResponse{StorageReadResponse::ReadError{"io"}}), "read error: io"},
        {to_string(StorageWriteResponse{StorageWriteResponse::Written{}}), "written"},
        {to_string(StorageWriteResponse{StorageWriteResponse::WriteError{"full"}}),
         "write error: full"},
        {to_string(StorageDeleteResponse{StorageDeleteResponse::Deleted{}}), "deleted"},
        {to_string(StorageDeleteResponse{StorageDeleteResponse::DeleteError{"busy"}}),
         "delete error: busy"},
        {to_string(FileError{FileError::Encode{"too long"}}), "encode: too long"},
        {to_string(FileError{FileError::Decode{"missing field"}}), "decode: missing field"},
        {to_string(SecretDeleteResponse{
             SecretDeleteResponse::Deleted{DeviceSecretKey{"production.linux.u.c.clientToken"}}}),
         "deleted: production.linux.u.c.clientToken"},
        {to_string(SecretDeleteResponse{SecretDeleteResponse::DeleteError{"locked"}}),
         "delete error: locked"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, c.expected);
    }
}

// The carried detail must not leak into the sentence: `TooManyRequests` reads the same with and
// without 120, and "Server timed out" does not appear for a network error.
// `resolve_empty_cloud_response` stores these sentences as failure texts, so changing one changes
// what a failed slot holds.
TEST(AnswerTypes, CloudErrorsDisplayTheirFixedSentenceWhateverTheyCarry) {
    struct Case {
        CloudError error;
        std::string expected;
    };
    const Case cases[] = {
        {{CloudError::Unauthorized{}}, "user is not authenticated to perform this action"},
        {{CloudError::Forbidden{}}, "user is not allowed to perform this action"},
        {{CloudError::NotFound{}}, "the resource requested does not exist"},
        {{CloudError::Gone{}}, "the resource requested has been removed"},
        {{CloudError::TooManyRequests{}},
         "the user performed this action too many times during a time period"},
        {{CloudError::TooManyRequests{120}},
         "the user performed this action too many times during a time period"},
        {{CloudError::ParseError{"expected value"}}, "the response was malformed"},
        {{CloudError::NetworkError{"Server timed out"}}, "an unexpected network error occurred"},
        {{CloudError::BadRequest{}}, "bad request"},
        {{CloudError::PayloadTooLarge{}}, "request payload is too large"},
        {{CloudError::ServerError{"server error: 503: 503 Service Unavailable"}},
         "an unexpected error occurred on the server"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(to_string(c.error), c.expected);
    }
}

// Builds the expected layout by hand: a four-byte index, an eight-byte length, both with the
// lowest byte first, then the text. For index 1 and "busy" that is 1 0 0 0, then 4 and seven
// zeros, then the four letters, 16 bytes in all. Index and length are each written as one byte
// plus zeros, so both must stay below 256.
Bytes failure_bytes(std::uint32_t index, const std::string& text) {
    Bytes bytes{static_cast<std::uint8_t>(index), 0, 0, 0, static_cast<std::uint8_t>(text.size())};
    bytes.insert(bytes.end(), 7, 0);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

TEST(AnswerTypes, WriteAnswersCrossAsIndexThenText) {
    using wire::Side;
    // A storage failure follows its text with its kind: 1, a folder that cannot be written.
    auto unwritable = failure_bytes(1, "disk!");
    // Four more bytes for the kind. The expected value below is built from its text alone, so it
    // must compare equal to one decoded with kind 1.
    unwritable.insert(unwritable.end(), {1, 0, 0, 0});
    EXPECT_EQ(wire::decode<StorageWriteResponse>(unwritable, Side::core),
              (StorageWriteResponse{StorageWriteResponse::WriteError{"disk!"}}));
    // A success without content is the index alone, with no length after it.
    EXPECT_EQ(wire::decode<StorageWriteResponse>(Bytes{0, 0, 0, 0}, Side::core),
              (StorageWriteResponse{StorageWriteResponse::Written{}}));
    // The answer has two cases, so the valid indexes are 0 and 1, and 2 is the first one refused.
    const auto refused = wire::decode<StorageWriteResponse>(Bytes{2, 0, 0, 0}, Side::core);
    // Has to stop the test, since the next line reads the error, which exists only if decoding
    // failed.
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error().message, ::testing::HasSubstr("variant index 0 <= i < 2"));
    // Three bytes cannot fill the four-byte index, so a cut-off answer is refused even though its
    // first byte would be a valid index.
    EXPECT_FALSE(wire::decode<StorageWriteResponse>(Bytes{1, 0, 0}, Side::core));

    // The opposite direction, encoding: 16 bytes of index, length and text, then four for the
    // kind, 20 in total.
    auto busy = failure_bytes(1, "busy");
    busy.insert(busy.end(), {1, 0, 0, 0});
    EXPECT_EQ(wire::encode(StorageDeleteResponse{StorageDeleteResponse::DeleteError{"busy"}}),
              busy);
    // The helper also fits this success case, because the key is written as a length and its text
    // after index 0. No kind follows.
    EXPECT_EQ(wire::encode(SecretDeleteResponse{SecretDeleteResponse::Deleted{{"key"}}}),
              failure_bytes(0, "key"));
}

}  // namespace
}  // namespace orvella::effects
