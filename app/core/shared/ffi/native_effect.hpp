// The core's side of the request envelope: which requests leave for the shell, and how the core
// reads their answers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "app/core/runtime/effect_payload.hpp"
#include "app/core/shared/ffi/requests.hpp"
#include "lib/result/result.hpp"
#include "lib/wire/errors.hpp"

namespace orvella::shared::ffi {

// The shell-bound form of a request; nothing for the kinds carried out inside the core.
std::optional<NativeEffectFfi> to_native(runtime::EffectPayload request);

// The timer a request arms (notifyAt, notifyAfter); none for any other request.
std::optional<std::uint64_t> armed_timer(const NativeEffectFfi& effect);

// Reads the answer to a shell-bound request as the core decodes it.
using ResponseDecoder =
    Result<runtime::EffectPayload, wire::DecodeError> (*)(std::span<const std::uint8_t> bytes);

// The decoder of the kind's answer; none for notifications (render, commandFeed).
ResponseDecoder response_decoder(const NativeEffectFfi& effect);

}  // namespace orvella::shared::ffi
