// Round trips of generated values: every sample written by one side is read by the other as an
// equal value with an equal hash.
#pragma once

#include <gtest/gtest.h>

#include <typeinfo>

#include "lib/wire/testing/samples.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::app::testing {

// Every sample written by `from` is read by `to` as an equal value.
template <class T>
void expect_round_trips(wire::Side from, wire::Side to) {
    const auto& values = wire::testing::samples<T>();
    ASSERT_FALSE(values.empty()) << typeid(T).name();
    for (const auto& value : values) {
        const auto bytes = wire::encode(value, from);
        ASSERT_TRUE(bytes.has_value()) << bytes.error().message;
        const auto decoded = wire::decode<T>(bytes.value(), to);
        ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
        EXPECT_TRUE(decoded.value() == value) << wire::debug_string(value);
        EXPECT_EQ(wire::hash(decoded.value()), wire::hash(value));
    }
}

}  // namespace orvella::app::testing
