// The number of one generation of the key ring; each change of the ring's recipients opens the
// next one.
#pragma once

#include <string_view>

#include "app/core/api/number.hpp"

namespace orvella::api::ring {

namespace kind {
struct RingGeneration {
    static constexpr std::string_view name = "RingGeneration";
    static constexpr std::string_view refusal = " is not a valid ring generation";
};
}  // namespace kind

using RingGeneration = number::Counter<kind::RingGeneration>;

}  // namespace orvella::api::ring
