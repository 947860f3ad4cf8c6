// Round trips of generated values: every sample written by one side is read by the other as an
// equal value with an equal hash.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <typeinfo>

#include "lib/wire/testing/samples.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app::testing {

// Every sample written by `from` is read by `to` as an equal value; the first failure ends it.
template <class T>
void expect_round_trips(wire::Side from, wire::Side to) {
    std::size_t count = 0;
    wire::testing::for_each_sample<T>([&](const T& value) {
        if (++count, ::testing::Test::HasFailure()) {
            return;
        }
        const auto bytes = wire::encode(value, from);
        ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
        const auto decoded = wire::decode<T>(bytes.value(), to);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        EXPECT_TRUE(decoded.value() == value) << wire::debug_string(value);
        EXPECT_EQ(wire::hash(decoded.value()), wire::hash(value));
    });
    EXPECT_GT(count, 0U) << typeid(T).name();
}

}  // namespace orvella::app::testing
