/*
 * Checks the age payload layer, which seals a plaintext as a nonce followed by chunks that carry
 * an authentication tag, and opens the result whole or refuses it. Well-formed payloads come from
 * `seal`, while `seal_planned` sets chunk sizes and last flags by hand to break the layout rules.
 * `sealed_in_turn` rebuilds a payload chunk by chunk as the reference for what several threads
 * produce. The tests share no state: each generates its own file key and hands it to these
 * helpers. Many refusals are compared by exact message, so rewording an error in the stream code
 * means changing it here too.
 */
#include "app/core/encryption/age/stream.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "app/core/encryption/age/file_key.hpp"

namespace orvella::encryption::age {
namespace {

// Counts up from 7 and wraps from 255 to 0, so equal sizes give equal bytes and a failure can be
// repeated.
std::vector<std::uint8_t> plaintext_of(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{7});
    return bytes;
}

// The buffer gets its final size before sealing; the round-trip test checks that size against its
// own formula.
std::vector<std::uint8_t> seal(const SecretBytes& file_key, std::span<const std::uint8_t> text) {
    std::vector<std::uint8_t> payload(sealed_payload_size(text.size()));
    seal_payload(file_key, text, payload);
    return payload;
}

// One chunk as the caller lays it out: its plaintext size and whether it carries the last flag.
struct ChunkPlan {
    std::size_t size;
    bool last;
};

// A payload with the chunks laid out exactly as planned, whatever the rules say.
std::vector<std::uint8_t> seal_planned(const SecretBytes& file_key,
                                       const std::vector<ChunkPlan>& plan) {
    // A fixed nonce will do here: the key is derived from it and the file key together, and the
    // opener reads it back from the front of the payload.
    std::vector<std::uint8_t> payload(payload_nonce_size, 9);
    const SecretBytes key = payload_key(file_key, std::span(payload).first(payload_nonce_size));
    for (std::size_t index = 0; index < plan.size(); ++index) {
        const auto text = plaintext_of(plan[index].size);
        // Taken before the resize, this is where the new chunk starts. The data pointer must be
        // read after the resize, which may move the buffer.
        const std::size_t offset = payload.size();
        payload.resize(offset + text.size() + chunk_tag_size);
        seal_chunk(key, index, plan[index].last, text, payload.data() + offset);
    }
    return payload;
}

TEST(Stream, RoundTripsAroundChunkBoundaries) {
    const SecretBytes file_key = generate_file_key();
    for (const std::size_t size : {0UL, 1UL, 65535UL, 65536UL, 65537UL, 131072UL, 1048589UL}) {
        const auto text = plaintext_of(size);
        const auto payload = seal(file_key, text);
        // An empty plaintext still takes one chunk, which rounding up alone would give as 0. With
        // age's 64 KiB chunks, 65536 bytes need one chunk and 65537 need two.
        const std::size_t chunks = size == 0 ? 1 : (size + chunk_size - 1) / chunk_size;
        EXPECT_EQ(payload.size(), payload_nonce_size + size + chunks * chunk_tag_size);
        const auto opened = open_payload(file_key, payload);
        // The streamed message is evaluated only when the assertion fails, so `error()` is not
        // read on a success. The assertion also ends the test before the dereference below.
        ASSERT_TRUE(opened) << size << ": " << opened.error().message;
        EXPECT_EQ(*opened, text) << size;
    }
}

TEST(Stream, RefusesEveryFlippedByteAndTheWrongKey) {
    const SecretBytes file_key = generate_file_key();
    const auto payload = seal(file_key, plaintext_of(70000));
    // With age's 16-byte nonce these are the first and last nonce bytes, the first sealed byte,
    // one inside the first chunk, and the last byte of the final tag.
    for (const std::size_t position : {0UL, 15UL, 16UL, 40000UL, payload.size() - 1}) {
        auto flipped = payload;
        flipped[position] ^= 0x01;
        EXPECT_FALSE(open_payload(file_key, flipped)) << position;
    }
    EXPECT_FALSE(open_payload(generate_file_key(), payload));
}

TEST(Stream, FollowsTheChunkLayoutRules) {
    const SecretBytes file_key = generate_file_key();
    struct Case {
        const char* name;
        std::vector<ChunkPlan> plan;
        const char* refusal;  // nullptr: accepted
    };
    // The flag has no byte of its own in the payload; the opener expects it on the chunk that ends
    // the payload. A missing or early flag therefore shows up as chunk 0 failing to authenticate.
    // An empty final chunk is accepted only when it is the sole chunk.
    const std::vector<Case> cases = {
        {"empty plaintext", {{0, true}}, nullptr},
        {"full final chunk", {{chunk_size, true}}, nullptr},
        {"full then short final", {{chunk_size, false}, {3, true}}, nullptr},
        {"empty final after a full chunk",
         {{chunk_size, false}, {0, true}},
         "payload ends with an empty chunk after data"},
        {"final chunk without the flag",
         {{chunk_size, false}},
         "payload chunk 0 failed to authenticate"},
        {"short chunk without the flag", {{5, false}}, "payload chunk 0 failed to authenticate"},
        {"flag before the end",
         {{chunk_size, true}, {5, true}},
         "payload chunk 0 failed to authenticate"},
        {"no chunks", {}, "payload has no final chunk"},
    };
    for (const auto& c : cases) {
        const auto opened = open_payload(file_key, seal_planned(file_key, c.plan));
        if (c.refusal == nullptr) {
            EXPECT_TRUE(opened) << c.name << ": " << opened.error().message;
        } else {
            ASSERT_FALSE(opened) << c.name;
            EXPECT_EQ(opened.error().message, c.refusal) << c.name;
        }
    }
}

TEST(Stream, LargePayloadsOpenWholeAndReportTheFirstBadChunk) {
    const SecretBytes file_key = generate_file_key();
    const auto text = plaintext_of(300 * chunk_size + 11);
    const auto payload = seal(file_key, text);
    EXPECT_EQ(open_payload(file_key, payload).value(), text);

    auto damaged = payload;
    const auto sealed_chunk = chunk_size + chunk_tag_size;
    // Two chunks are damaged, the later one first, and the report must still name chunk 100. The
    // product skips whole sealed chunks, tags included, and 7 lands inside the ciphertext.
    damaged[payload_nonce_size + 250 * sealed_chunk + 7] ^= 0x01;
    damaged[payload_nonce_size + 100 * sealed_chunk + 7] ^= 0x01;
    EXPECT_EQ(open_payload(file_key, damaged).error().message,
              "payload chunk 100 failed to authenticate");
}

// The payload as sealed one chunk after another under the nonce `payload` carries.
std::vector<std::uint8_t> sealed_in_turn(const SecretBytes& file_key,
                                         std::span<const std::uint8_t> payload,
                                         std::span<const std::uint8_t> text) {
    // `seal_payload` takes no nonce from its caller, so the reference has to borrow the one in its
    // output; with another nonce no chunk would match. `payload` must hold at least the nonce.
    std::vector<std::uint8_t> expected(payload.begin(), payload.begin() + payload_nonce_size);
    const SecretBytes key = payload_key(file_key, payload.first(payload_nonce_size));
    const std::size_t chunks =
        std::max<std::size_t>(1, (text.size() + chunk_size - 1) / chunk_size);
    for (std::size_t index = 0; index < chunks; ++index) {
        // The last chunk takes what is left. For an empty text the loop runs once with an empty
        // span, matching the minimum of one chunk above.
        const auto chunk = text.subspan(index * chunk_size,
                                        std::min(chunk_size, text.size() - index * chunk_size));
        const std::size_t offset = expected.size();
        expected.resize(offset + chunk.size() + chunk_tag_size);
        seal_chunk(key, index, index + 1 == chunks, chunk, expected.data() + offset);
    }
    return expected;
}

// Sizes around the chunk boundaries where a payload is split across two, three and four threads,
// and around the size of an accepted workspace snapshot: the same bytes as sealing the chunks in
// turn, opened whole.
TEST(Stream, SealsOnSeveralThreadsAsInTurn) {
    const SecretBytes file_key = generate_file_key();
    for (const std::size_t chunks : {15UL, 16UL, 17UL, 23UL, 24UL, 31UL, 32UL, 38UL}) {
        // For 16 chunks these sizes give 16, 16 and 17 chunks, the last of them holding a single
        // byte.
        for (const std::size_t size :
             {chunks * chunk_size - 1, chunks * chunk_size, chunks * chunk_size + 1}) {
            const auto text = plaintext_of(size);
            const auto payload = seal(file_key, text);
            ASSERT_EQ(payload, sealed_in_turn(file_key, payload, text)) << size;
            const auto opened = open_payload(file_key, payload);
            ASSERT_TRUE(opened) << size << ": " << opened.error().message;
            EXPECT_EQ(*opened, text) << size;
        }
    }
}

// A chunk that fails in one thread's range refuses the whole payload, whichever range it is in;
// with a second bad chunk in a later range, the first is the one reported.
TEST(Stream, RefusesAPayloadSplitAcrossThreadsForAnyBadChunk) {
    const SecretBytes file_key = generate_file_key();
    constexpr std::size_t chunks = 40;
    const auto payload = seal(file_key, plaintext_of(chunks * chunk_size - 100));
    const auto damage = [](std::vector<std::uint8_t>& bytes, std::size_t index) {
        bytes[payload_nonce_size + index * (chunk_size + chunk_tag_size) + 3] ^= 0x80;
    };
    // Four even ranges would hold ten chunks each, so 9 and 10, and 29 and 30, lie on either side
    // of a border.
    for (const std::size_t index : {0UL, 9UL, 10UL, 20UL, 29UL, 30UL, chunks - 1}) {
        auto damaged = payload;
        damage(damaged, index);
        // A step of 12 is longer than a range of ten, so the second bad chunk falls in a later
        // one. From 29 on there is no chunk 12 further, and the payload has one bad chunk.
        if (index + 12 < chunks) {
            damage(damaged, index + 12);
        }
        const auto opened = open_payload(file_key, damaged);
        ASSERT_FALSE(opened) << index;
        EXPECT_EQ(opened.error().message,
                  "payload chunk " + std::to_string(index) + " failed to authenticate");
    }
}

TEST(Stream, RefusesTruncatedAndExtendedPayloads) {
    const SecretBytes file_key = generate_file_key();
    const auto payload = seal(file_key, plaintext_of(chunk_size));
    EXPECT_EQ(open_payload(file_key, std::span(payload).first(10)).error().message,
              "payload nonce is truncated");
    auto extended = payload;
    // Five stray bytes are too few to hold a tag.
    extended.insert(extended.end(), 5, 0);
    EXPECT_EQ(open_payload(file_key, extended).error().message, "payload chunk is truncated");
    // The tail is now 25 bytes, enough for a tag, so the real chunk no longer ends the payload
    // although it was sealed with the last flag. Only the refusal is checked, not its message.
    extended.insert(extended.end(), 20, 0);
    EXPECT_FALSE(open_payload(file_key, extended));
}

}  // namespace
}  // namespace orvella::encryption::age
