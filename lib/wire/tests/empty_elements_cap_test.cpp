// The cap on elements that encode to nothing holds for a whole decoded value, however its lists
// nest: an inner list costs the input its 8-byte count whatever number of records it claims.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lib/wire/detail/writer.hpp"
#include "lib/wire/testing/test_types.hpp"
#include "lib/wire/tests/allocation_probe.hpp"
#include "lib/wire/tests/test_bytes.hpp"

namespace orvella::wire::test_types {
namespace {

constexpr std::size_t cap = 65536;

// RenderGroups whose inner lists claim `counts` field-less records each.
std::vector<std::uint8_t> groups_claiming(const std::vector<std::size_t>& counts) {
    std::vector<std::uint8_t> bytes;
    detail::Writer writer(bytes, Side::core);
    writer.write_length(counts.size());
    for (const std::size_t count : counts) {
        writer.write_length(count);
    }
    return bytes;
}

// How many records were decoded in all, or the error.
std::string outcome(const std::vector<std::uint8_t>& bytes, Side side) {
    const auto decoded = decode<RenderGroups>(bytes, side);
    if (!decoded.has_value()) {
        return "error: " + decoded.error().message;
    }
    std::size_t records = 0;
    for (const Renders& group : decoded->groups) {
        records += group.renders.size();
    }
    return std::to_string(records) + " records";
}

std::string over_what_is_left(std::string_view count, std::string_view left,
                              std::string_view used) {
    return "error: invalid length " + std::string(count) + ", expected at most " +
           std::string(left) +
           " elements that take no bytes: earlier lists and maps of the value hold " +
           std::string(used) + " of the 65536 allowed";
}

struct CapCase {
    std::string name;
    std::vector<std::size_t> counts;
    std::string core;
    std::string shell;
};

const std::vector<CapCase>& cap_cases() {
    static const std::vector<CapCase> rows = {
        {"ListsSharingTheCapExactly", {32768, 32768}, "65536 records", "65536 records"},
        {"EmptyListsTakeNothingFromTheCap", {0, 0, 65536, 0}, "65536 records", "65536 records"},
        {"LaterListAboveWhatIsLeft",
         {32768, 32769},
         over_what_is_left("32769", "32768", "32768"),
         bad_length},
        {"ListAfterTheCapIsSpent", {65536, 1}, over_what_is_left("1", "0", "65536"), bad_length},
        {"OneListAboveTheCap",
         {65537},
         "error: invalid length 65537, expected at most 65536 elements that take no bytes",
         bad_length},
    };
    return rows;
}

class EmptyElementsCap : public SideTableTest<&cap_cases> {};

TEST_P(EmptyElementsCap, AppliesToTheWholeValueAndAfreshToEachDecode) {
    const auto bytes = groups_claiming(row().counts);
    const std::string& expected = side() == Side::core ? row().core : row().shell;
    EXPECT_EQ(outcome(bytes, side()), expected);
    EXPECT_EQ(outcome(bytes, side()), expected) << "a second decode of the same input";
}

INSTANTIATE_TEST_SUITE_P(Wire, EmptyElementsCap, EmptyElementsCap::parameters(),
                         EmptyElementsCap::name);

// 16,384 inner lists each claiming the whole cap: 2^30 records from 131 KB of input, which a cap
// per list let through at a gigabyte of memory.
class NestedClaims : public ::testing::TestWithParam<Side> {};

TEST_P(NestedClaims, AreRefusedQuicklyWithBoundedMemory) {
    const auto bytes = groups_claiming(std::vector<std::size_t>(16384, cap));
    ASSERT_EQ(bytes.size(), 131080U);
    std::string result;
    const auto start = std::chrono::steady_clock::now();
    const Allocations allocations =
        allocations_during([&] { result = outcome(bytes, GetParam()); });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(result,
              GetParam() == Side::core ? over_what_is_left("65536", "0", "65536") : bad_length);
    // Only the first inner list is built: 64 KiB of records, grown by doubling.
    EXPECT_LT(allocations.total, std::size_t{256} << 10);
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(Wire, NestedClaims, ::testing::Values(Side::core, Side::shell),
                         [](const auto& instance) {
                             return std::string(side_name(instance.param));
                         });

}  // namespace
}  // namespace orvella::wire::test_types
