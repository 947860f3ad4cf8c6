// For tests: reads a payload of the kind the test expects; another kind fails the test loudly.
#pragma once

#include <stdexcept>

#include "app/core/runtime/effect_payload.hpp"

namespace orvella::runtime::testing {

template <class T>
const T& payload_as(const EffectPayload& payload) {
    const auto* typed = payload.get_if<T>();
    if (typed == nullptr) {
        throw std::logic_error("payload of another kind");
    }
    return *typed;
}

}  // namespace orvella::runtime::testing
