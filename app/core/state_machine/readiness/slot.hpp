// A parent's place for one gathering sub-state: the running sub-state while it gathers, then
// the result it completed with.
#pragma once

#include <utility>

#include "lib/variant/variant.hpp"

namespace orvella::state_machine::readiness {

template <class S, class T>
struct ReadinessSlot {
    struct InProgress {
        S state;
    };
    struct Ready {
        T value;
    };

    Variant<InProgress, Ready> value;

    static ReadinessSlot in_progress(S running) {
        return ReadinessSlot{InProgress{std::move(running)}};
    }
    static ReadinessSlot ready(T result) { return ReadinessSlot{Ready{std::move(result)}}; }

    bool is_ready() const { return value.index() == 1; }
};

}  // namespace orvella::state_machine::readiness
