// What made signing in fail, in the terms a person can act on.
#pragma once

#include <cstdint>

namespace orvella::model::initialized::authenticating {

enum class FailureCause : std::uint8_t {
    Unexplained,
    // The system keyring refused to keep the sign-in secrets.
    Keyring,
    // This computer's disk refused a file of the session.
    Disk,
};

}  // namespace orvella::model::initialized::authenticating
