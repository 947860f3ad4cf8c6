// How a gathering sub-state completes: ready with what it gathered, or failed with a message.
#pragma once

#include <string>
#include <utility>

#include "lib/variant/variant.hpp"

namespace orvella::state_machine::readiness {

template <class T>
struct FallibleReadinessTransition {
    struct Ready {
        T value;
    };
    struct Failed {
        std::string message;
    };

    Variant<Ready, Failed> value;

    static FallibleReadinessTransition ready(T gathered) {
        return FallibleReadinessTransition{Ready{std::move(gathered)}};
    }
    static FallibleReadinessTransition failed(std::string message) {
        return FallibleReadinessTransition{Failed{std::move(message)}};
    }
};

}  // namespace orvella::state_machine::readiness
