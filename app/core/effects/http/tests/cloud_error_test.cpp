/*
 * Checks the three forms a CloudError takes: the sentence from to_string, the detailed text from
 * debug_string and the bytes that cross to the shell. The sentences come from a table, the other
 * two forms from single tests. The first form hides the stored text of a server error, whereas the
 * debug form prints the messages it is given. The byte form depends on the order in which the
 * alternatives are declared, so moving one breaks the last test.
 */
#include "app/core/effects/http/cloud_error.hpp"

#include <gtest/gtest.h>

#include <string>

#include "lib/wire/wire.hpp"

namespace orvella::effects::http::types {
namespace {

using Reason = api::auth::authentication::ClientAuthenticationError;

// Generation and cursor differ, so a sentence that swapped them would not match.
const api::client::WorkspaceHead head{api::ring::RingGeneration(2),
                                      api::workspace::versions::Cursor(5)};

// An error and the exact sentence it must show.
struct Display {
    CloudError error;
    std::string text;
};

class CloudErrorDisplay : public ::testing::TestWithParam<Display> {};

TEST_P(CloudErrorDisplay, ShowsTheFixedSentenceOrTheConflict) {
    EXPECT_EQ(to_string(GetParam().error), GetParam().text);
}

// Lets the rows name just the conflict; the sentence of such an error comes from the conflict
// inside it.
CloudError conflict(CloudConflict conflict) {
    return {CloudError::Conflict{std::move(conflict)}};
}

// A rate limit reads the same with or without its seconds, and a server error does not reveal its
// "500" text, but a conflict message is shown word for word. The rekey row uses generation 3
// beside a head at 2, so the sentence has to take "to ring v3" from the conflict and "ring
// generation 2" from the head.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloudErrorDisplay,
    ::testing::Values(
        Display{{CloudError::AuthRejected{Reason::Pending}},
                "stored authentication was rejected: client is pending"},
        Display{{CloudError::TooManyRequests{}},
                "the user performed this action too many times during a time period"},
        Display{{CloudError::TooManyRequests{30}},
                "the user performed this action too many times during a time period"},
        Display{{CloudError::ServerError{"server error: 500: 500 Internal Server Error"}},
                "an unexpected error occurred on the server"},
        Display{conflict({CloudConflict::Message{"409 Conflict"}}), "409 Conflict"},
        Display{conflict({CloudConflict::RingGeneration{api::ring::RingGeneration(4)}}),
                "ring generation conflict: server has ring v4"},
        Display{conflict({CloudConflict::WorkspaceBasisSuperseded{head}}),
                "workspace basis was superseded by workspace @ cursor 5 ring generation 2"},
        Display{conflict({CloudConflict::SnapshotRequired{head}}),
                "workspace snapshot is required from workspace @ cursor 5 ring generation 2"},
        Display{
            conflict({CloudConflict::RekeySnapshotRequired{api::ring::RingGeneration(3), head}}),
            "workspace rekey snapshot is required from workspace @ cursor 5 ring generation 2 "
            "to ring v3"},
        Display{conflict({CloudConflict::RekeyNotRequired{api::ring::RingGeneration(2), head}}),
                "workspace workspace @ cursor 5 ring generation 2 already uses ring v2"},
        Display{conflict({CloudConflict::RecoverRequiresInvalidClient{}}),
                "recovery requires an inactive client"}));

// Here the details do appear: quoted messages, named fields, and Some around a wait that is
// present. An alternative without fields is its bare name.
TEST(CloudError, DebugFormShowsTheMessages) {
    EXPECT_EQ(debug_string(CloudError{CloudError::ParseError{"bad"}}), R"(ParseError("bad"))");
    EXPECT_EQ(debug_string(CloudError{CloudError::TooManyRequests{30}}),
              "TooManyRequests { retry_after_seconds: Some(30) }");
    EXPECT_EQ(debug_string(CloudError{CloudError::Gone{}}), "Gone");
    EXPECT_EQ(debug_string(conflict({CloudConflict::RingGeneration{api::ring::RingGeneration(4)}})),
              "Conflict(RingGeneration { current_ring_generation: 4 })");
}

// Both directions are tested against bytes written out by hand, since a round trip alone would
// also pass if encoder and decoder changed in the same way.
TEST(CloudError, CrossesTheBridgeInDeclarationOrder) {
    using Bytes = std::vector<std::uint8_t>;
    // Conflict (11), ring generation conflict (0), the generation as 8 little-endian bytes.
    const CloudError error =
        conflict({CloudConflict::RingGeneration{api::ring::RingGeneration(7)}});
    // Each index takes four bytes and the generation eight, 16 in total.
    const Bytes bytes = {11, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(wire::encode(error).value(), bytes);
    EXPECT_EQ(wire::decode<CloudError>(bytes, wire::Side::shell), error);
    // AuthRejected (0) with the reason "other" (9).
    EXPECT_EQ(wire::encode(CloudError{CloudError::AuthRejected{Reason::Other}}).value(),
              (Bytes{0, 0, 0, 0, 9, 0, 0, 0}));
    // A generation beyond 32 bits does not decode.
    const Bytes too_large = {11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    // The 1 is the fifth of the generation's eight bytes, which makes 2^32 or 4294967296, one more
    // than 32 bits can hold. Decoding must fail here and not cut the number down to 0.
    EXPECT_FALSE(wire::decode<CloudError>(too_large, wire::Side::shell).has_value());
}

}  // namespace
}  // namespace orvella::effects::http::types
