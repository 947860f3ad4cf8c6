// A segment table the core returns that does not hold what it counts is a broken contract: the
// shell ends at once rather than read past it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/desktop/OrvellaApp/binding/core_ffi.hpp"

namespace orvella::app::binding {
namespace {

// Writes the count in the machine's own size_t layout and the records straight after it, without
// checking one against the other. So table(2, one record) yields a buffer that counts two and
// holds one.
std::vector<std::uint8_t> table(std::size_t count, const std::vector<CoreViewSegment>& records) {
    std::vector<std::uint8_t> bytes(sizeof count + records.size() * sizeof(CoreViewSegment));
    std::memcpy(bytes.data(), &count, sizeof count);
    // data() of an empty vector may be null, which memcpy must not be given even for zero bytes.
    if (!records.empty()) {
        std::memcpy(bytes.data() + sizeof count, records.data(), bytes.size() - sizeof count);
    }
    return bytes;
}

TEST(CoreViewSegmentsDeathTest, AMalformedTableEndsTheShell) {
    // The child process runs the test binary afresh up to the death statement, so threads already
    // running here do not disturb it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::uint8_t byte = 1;
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };
    const std::vector<Case> cases{
        {"ShorterThanItsCount", {2, 0, 0, 0}, "shorter than its count"},
        {"FewerRecordsThanCounted", table(2, {{&byte, 1, 0}}), "does not hold its count"},
        {"MoreRecordsThanCounted", table(0, {{&byte, 1, 0}}), "does not hold its count"},
        {"ACountThatOverflows", table(SIZE_MAX / 8, {}), "does not hold its count"},
        {"ASegmentWithoutItsBytes", table(1, {{nullptr, 3, 5}}), "a segment without its bytes"},
    };
    // Copied, because data() on an element of the const list would give only a pointer to const.
    for (auto test : cases) {
        EXPECT_DEATH(CoreViewSegments(
                         CoreBuffer{test.bytes.data(), test.bytes.size(), test.bytes.size(), 1}),
                     "shell panic: .*" + test.error)
            << test.name;
    }
}

}  // namespace
}  // namespace orvella::app::binding
