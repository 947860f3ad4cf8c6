#include <gtest/gtest.h>

#include "lib/wire/tests/test_types.hpp"

namespace orvella::wire::test_types {
namespace {

TEST(Layout, Smoke) {
    const auto bytes = encode(Label{"abc"});
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), 11u);
}

}  // namespace
}  // namespace orvella::wire::test_types
