// Where the shell sends the events of a verification-code screen.
#pragma once

#include <cstdint>

#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view::authenticating::verify {

// Sign-in, the account recovery, or the ready workspace's recovery-key rotation.
enum class VerifyCodeEventRoute : std::uint32_t { Authentication, Recovery, RotateRecoveryKey };

}  // namespace orvella::view::authenticating::verify

ORVELLA_WIRE_ENUM(orvella::view::authenticating::verify::VerifyCodeEventRoute,
                  "VerifyCodeEventRoute", Authentication, Recovery, RotateRecoveryKey);
ORVELLA_WIRE_DECLARE(orvella::view::authenticating::verify::VerifyCodeEventRoute);
