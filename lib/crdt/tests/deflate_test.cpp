// A stream deflated with any effort inflates back; a short one uses the fixed codes, which
// inflate without building tables; a stream inflates only to exactly the size it claims, from
// exactly its own bytes, whether it fits the first room or needs the room to grow, whatever the
// room held before and whatever stream the thread inflated before.
#include "lib/crdt/src/deflate.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvella::crdt::detail {
namespace {

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

// Short texts, and a long run of one byte that inflates far past the room first given.
const std::vector<std::vector<std::uint8_t>> contents = {
    bytes_of("x"),
    bytes_of("a field value of a record, written twice: a field value of a record"),
    std::vector<std::uint8_t>(3 << 20, 7),
};

constexpr std::array efforts{DeflateEffort::thorough, DeflateEffort::quick, DeflateEffort::fast};

TEST(Inflate, GivesBackExactlyWhatWasDeflated) {
    std::vector<std::uint8_t> room(64, 0xEE);  // reused room, larger than short streams
    for (const DeflateEffort effort : efforts) {
        for (const auto& content : contents) {
            const auto deflated = deflate_bytes(content, effort);
            ASSERT_FALSE(deflated.empty());
            const auto inflated = inflate_bytes(deflated, content.size(), room);
            ASSERT_TRUE(inflated.has_value()) << content.size();
            EXPECT_EQ(std::vector<std::uint8_t>(inflated->begin(), inflated->end()), content);
        }
    }
}

// A load inflates every chunk into one room kept to its end: the room grows to what each stream
// needs, not to twice it, whether a stream is a little larger than the one before or inflates
// far past the room first given.
TEST(Inflate, GrowsItsRoomOnlyToWhatTheStreamNeeds) {
    struct Case {
        const char* name;
        std::size_t before;  // size of the stream inflated into the room first; 0: none
        std::size_t size;
        std::uint8_t byte_mod;  // 1: one byte repeated, else bytes cycling through so many values
    };
    const Case cases[] = {
        {"a chunk a little larger than the one before", 200'000, 210'000, 251},
        {"a run far past the first room", 0, 3 << 20, 1},
        {"a run after a smaller run", 1 << 20, (1 << 20) + 4096, 1},
    };
    const auto content_of = [](std::size_t size, std::uint8_t byte_mod) {
        std::vector<std::uint8_t> content(size);
        for (std::size_t index = 0; index < size; ++index) {
            content[index] = static_cast<std::uint8_t>((index * 7 + index / 3) % byte_mod);
        }
        return content;
    };
    // Past the stream's claimed size, the room holds the few bytes zlib's fast loop may write.
    constexpr std::size_t slack = 1024;
    for (const Case& each : cases) {
        std::vector<std::uint8_t> room;
        if (each.before > 0) {
            const auto earlier = content_of(each.before, each.byte_mod);
            ASSERT_TRUE(inflate_bytes(deflate_bytes(earlier), earlier.size(), room)) << each.name;
        }
        const auto content = content_of(each.size, each.byte_mod);
        const auto inflated = inflate_bytes(deflate_bytes(content), content.size(), room);
        ASSERT_TRUE(inflated.has_value()) << each.name;
        EXPECT_EQ(std::vector<std::uint8_t>(inflated->begin(), inflated->end()), content)
            << each.name;
        EXPECT_LE(room.capacity(), content.size() + slack) << each.name;
    }
}

// The type of a raw deflate stream's first block: 1 for the fixed codes, 2 for codes of its own.
int first_block_type(const std::vector<std::uint8_t>& stream) {
    return (stream.at(0) >> 1) & 3;
}

TEST(Deflate, GivesAShortStreamTheFixedCodesAndALongOneCodesOfItsOwn) {
    // A field's text as a device sends it, which codes of its own would deflate smaller.
    const std::string note =
        "Lunch with the design team: they prefer the darker palette for the landing page, want "
        "fewer fonts, and asked for a weekly check-in on Tuesdays at ten. Send them the brand "
        "guide and the icon set from last year.";
    std::string long_notes;
    for (char letter = 'a'; long_notes.size() < 4096; ++letter) {
        long_notes += note + letter;
    }
    for (const DeflateEffort effort : {DeflateEffort::thorough, DeflateEffort::fast}) {
        EXPECT_EQ(first_block_type(deflate_bytes(bytes_of(note), effort)), 1);
        EXPECT_EQ(first_block_type(deflate_bytes(bytes_of(long_notes), effort)), 2);
    }
}

// The thread's inflater is reset for each stream: one refused halfway, with its room run out,
// leaves nothing behind for the next.
TEST(Inflate, GivesBackAStreamAfterOneRefusedHalfway) {
    const auto& long_content = contents.back();
    auto cut = deflate_bytes(long_content);
    cut.resize(cut.size() / 2);
    for (const auto& content : contents) {
        std::vector<std::uint8_t> room;
        ASSERT_FALSE(inflate_bytes(cut, long_content.size(), room).has_value());
        const auto inflated = inflate_bytes(deflate_bytes(content), content.size(), room);
        ASSERT_TRUE(inflated.has_value()) << content.size();
        EXPECT_EQ(std::vector<std::uint8_t>(inflated->begin(), inflated->end()), content);
    }
}

// A stream deflated quickly, its mark first, is refused as any other; so is the mark alone.
TEST(Inflate, RefusesAStreamThatDoesNotMatchItsClaimOrIsNotWhole) {
    for (const DeflateEffort effort : efforts) {
        for (const auto& content : contents) {
            const auto deflated = deflate_bytes(content, effort);
            EXPECT_EQ(deflated_quickly(deflated), effort == DeflateEffort::quick);
            auto truncated = deflated;
            truncated.pop_back();
            auto trailing = deflated;
            trailing.push_back(0);
            struct Case {
                const char* what;
                std::vector<std::uint8_t> stream;
                std::uint64_t claimed;
            };
            const std::vector<Case> cases = {
                {"claims one byte less", deflated, content.size() - 1},
                {"claims one byte more", deflated, content.size() + 1},
                {"claims far more", deflated, content.size() + 4096},
                {"ends early", truncated, content.size()},
                {"runs past its end", trailing, content.size()},
                {"holds no stream", {}, content.size()},
                {"holds its first bytes alone (a quick one its mark)",
                 {deflated.begin(),
                  deflated.begin() + std::min<std::ptrdiff_t>(5, std::ssize(deflated) - 1)},
                 content.size()},
            };
            for (const Case& refused : cases) {
                std::vector<std::uint8_t> room;
                EXPECT_FALSE(inflate_bytes(refused.stream, refused.claimed, room).has_value())
                    << refused.what << ", " << content.size() << " bytes, effort "
                    << static_cast<int>(effort);
            }
        }
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
