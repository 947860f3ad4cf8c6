// Where a journal replay stands: running at one of its checkpoints, or failed there with the
// message the user sees until they retry.
#pragma once

#include <string>

#include "lib/variant/variant.hpp"

namespace orvella::model::initializing {

template <class Checkpoint>
struct RecoveryRunning {
    Checkpoint checkpoint;
};

template <class Checkpoint>
struct RecoveryFailed {
    std::string message;
    Checkpoint checkpoint;
};

template <class Checkpoint>
using RecoveryStage = Variant<RecoveryRunning<Checkpoint>, RecoveryFailed<Checkpoint>>;

// Whether the replay runs at `checkpoint`: a failed replay runs nothing until it is retried.
template <class Checkpoint>
bool running_at(const RecoveryStage<Checkpoint>& stage, Checkpoint checkpoint) {
    const auto* running = orvella::get_if<RecoveryRunning<Checkpoint>>(&stage);
    return running != nullptr && running->checkpoint == checkpoint;
}

}  // namespace orvella::model::initializing
