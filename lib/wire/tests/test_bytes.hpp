// Byte helpers and table fixtures for the codec's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lib/wire/wire.hpp"

namespace orvella::wire::test_types {

// "03 00 61" -> {0x03, 0x00, 0x61}
inline std::vector<std::uint8_t> hex(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 3) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// What a decode of a length that runs past the input reports.
inline const std::string bad_length = "error: Incorrect length value";

inline const char* side_name(Side side) {
    return side == Side::core ? "core" : "shell";
}

// A table of named rows, each run on both sides: Rows is a function returning the rows.
template <auto Rows>
class SideTableTest : public ::testing::TestWithParam<std::tuple<std::size_t, Side>> {
  public:
    static auto parameters() {
        return ::testing::Combine(::testing::Range<std::size_t>(0, Rows().size()),
                                  ::testing::Values(Side::core, Side::shell));
    }
    static std::string name(const ::testing::TestParamInfo<ParamType>& instance) {
        return Rows()[std::get<0>(instance.param)].name + "_" +
               side_name(std::get<1>(instance.param));
    }

  protected:
    const auto& row() const { return Rows()[std::get<0>(GetParam())]; }
    Side side() const { return std::get<1>(GetParam()); }
};

}  // namespace orvella::wire::test_types
