// Checks for the payload fields the core validates: it refuses what does not parse and writes what
// it accepts in the canonical form.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lib/wire/testing/layout_table.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::commands::testing {

using wire::testing::Bytes;

template <class T>
void expect_the_core_refuses(const Bytes& bytes, const std::string& message) {
    const auto core = wire::decode<T>(bytes, wire::Side::core);
    ASSERT_FALSE(core.has_value());
    EXPECT_EQ(core.error().message, message);
}

// Bytes the core accepts and writes again as `canonical`.
template <class T>
void expect_the_core_writes_canonically(const Bytes& bytes, const Bytes& canonical) {
    const auto core = wire::decode<T>(bytes, wire::Side::core);
    ASSERT_TRUE(core.has_value()) << core.error().message;
    EXPECT_EQ(wire::encode(core.value(), wire::Side::core).value(), canonical);
}

inline const std::string date_refusal =
    "invalid value: date is not a valid format. Use YYYY-mm-dd format, surrounded by double "
    "quotes.";

inline constexpr const char* contact_text = "0f8fad5b-d9cb-469f-a165-70867728950e";
inline constexpr const char* contact_text_loose = " 0F8FAD5B-D9CB-469F-A165-70867728950E ";
inline constexpr const char* action_text = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
inline constexpr const char* action_text_loose = "\t7C9E6679-7425-40DE-944B-E07FC1F90AE7 ";

}  // namespace orvella::commands::testing
