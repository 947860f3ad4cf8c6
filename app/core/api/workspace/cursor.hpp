// A position in the account's chain of workspace versions, given by the server.
#pragma once

#include <string_view>

#include "app/core/api/number.hpp"

namespace orvella::api::workspace::versions {

namespace kind {
struct Cursor {
    static constexpr std::string_view name = "Cursor";
    static constexpr std::string_view refusal = " is not a valid workspace cursor";
};
}  // namespace kind

using Cursor = number::Counter<kind::Cursor>;

}  // namespace orvella::api::workspace::versions
