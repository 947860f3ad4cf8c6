/*
 * Checks Uuid parsing, generation and ordering. Accepted forms are compared through to_string, so
 * they must all come back as the one canonical text, and refused forms must carry a description.
 * Generated values are random, so their tests check properties and not fixed texts.
 */
#include "app/core/primitives/uuid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orvella::primitives::uuid {
namespace {

constexpr const char* canonical = "67e55044-10b1-426f-9247-bb680e5fe0c8";

class UuidTextForms : public ::testing::TestWithParam<const char*> {};

TEST_P(UuidTextForms, ParseToTheSameUuid) {
    const auto uuid = Uuid::parse(GetParam());
    ASSERT_TRUE(uuid.has_value()) << uuid.error().description;
    EXPECT_EQ(to_string(*uuid), canonical);
}

INSTANTIATE_TEST_SUITE_P(Forms, UuidTextForms,
                         ::testing::Values("67e55044-10b1-426f-9247-bb680e5fe0c8",
                                           "67E55044-10B1-426F-9247-BB680E5FE0C8",
                                           "67e5504410b1426f9247bb680e5fe0c8",
                                           "{67e55044-10b1-426f-9247-bb680e5fe0c8}",
                                           "urn:uuid:67e55044-10b1-426f-9247-bb680e5fe0c8",
                                           "URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8"));

class UuidRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(UuidRefused, WithADescription) {
    const auto uuid = Uuid::parse(GetParam());
    ASSERT_FALSE(uuid.has_value());
    EXPECT_FALSE(uuid.error().description.empty());
}

// Several rows have an accepted length and fail only on content: the fourth is 36 bytes with a
// hyphen moved to the end, the seventh and the last are 32 bytes ending in one that is not a hex
// digit.
INSTANTIATE_TEST_SUITE_P(Forms, UuidRefused,
                         ::testing::Values("", " 67e55044-10b1-426f-9247-bb680e5fe0c8",
                                           "67e55044-10b1-426f-9247-bb680e5fe0c",
                                           "67e5504410b1-426f-9247-bb680e5fe0c8-",
                                           "67e55044-10b1-426f-9247-bb680e5fe0cg",
                                           "67e55044-10b1-426f-9247-bb680e5fe0-8",
                                           "67e5504410b1426f9247bb680e5fe0c\xff",
                                           "[67e55044-10b1-426f-9247-bb680e5fe0c8]",
                                           "urn:uid::67e55044-10b1-426f-9247-bb680e5fe0c8",
                                           "67e5504410b1426f9247bb680e5fe0c-"));

TEST(Uuid, GeneratedUuidsAreRandomVersionFour) {
    const Uuid first = Uuid::generate_v4();
    const Uuid second = Uuid::generate_v4();
    EXPECT_NE(first, second);
    const std::string text = to_string(first);
    // Index 14 opens the third group (8 + 1 + 4 + 1) and is the version digit. Index 19 opens the
    // fourth, whose top two bits are fixed to 10, which leaves 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
    EXPECT_EQ(*Uuid::parse(text), first);
}

TEST(Uuid, ByteOrderIsTextOrder) {
    std::vector<Uuid> uuids;
    for (int i = 0; i < 64; ++i) {
        uuids.push_back(Uuid::generate_v4());
    }
    std::vector<Uuid> by_text = uuids;
    std::sort(uuids.begin(), uuids.end());
    // The two orders can agree because to_string writes lower-case hex, where "0" to "9" sort
    // before "a" to "f" in ASCII, and the hyphens fall at the same places in every text.
    std::sort(by_text.begin(), by_text.end(),
              [](const Uuid& a, const Uuid& b) { return to_string(a) < to_string(b); });
    EXPECT_EQ(uuids, by_text);
}

}  // namespace
}  // namespace orvella::primitives::uuid
