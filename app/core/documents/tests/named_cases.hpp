// Names table cases after their `name` field in test output.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace orvella::documents::testing {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& param_info) const {
        return param_info.param.name;
    }
};

}  // namespace orvella::documents::testing
