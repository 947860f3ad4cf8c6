// The table of shell-bound requests that await an answer, and the identifier policy: identifiers
// start at 0 for every core, advance by one with wrap-around, skip any still pending, and are
// consumed by notifications too.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "app/core/runtime/effect_payload.hpp"
#include "app/core/runtime/resolver.hpp"
#include "app/core/shared/ffi/native_effect.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::shared::ffi {

// Takes the first identifier from `next` on that is not pending, advancing `next` past it with
// wrap-around. With every identifier pending this would not end, but that needs 2^32 requests the
// shell never answered.
template <class IsPending>
std::uint32_t take_free_id(std::uint32_t& next, const IsPending& is_pending) {
    std::uint32_t id = next++;
    while (is_pending(id)) {
        id = next++;
    }
    return id;
}

class PendingRequests {
  public:
    struct Entry {
        ResponseDecoder decode;
        runtime::ResolutionHandle answer;
        bool stream;
        // The timer a timer request arms: its request is never answered once the timer is
        // cleared, so the `cleared` answer of the clear removes it.
        std::optional<std::uint64_t> timer = std::nullopt;
    };

    struct Answer {
        runtime::ResolutionHandle handle;
        runtime::EffectPayload response;
    };

    // Why an answer by identifier could not be taken; `message()` is the fatal error's text.
    struct NotFound {
        std::uint32_t id;
    };
    using AnswerError = Variant<NotFound, wire::DecodeError>;
    static std::string message(const AnswerError& error);

    // Issues the next free identifier and, for a request that expects an answer, keeps its entry.
    std::uint32_t issue(std::optional<Entry> entry);

    // Decodes the answer for the identifier. A one-answer entry is spent by a successful decode;
    // a stream's entry stays. A `cleared` answer also spends the entry of the cleared timer.
    Result<Answer, AnswerError> take_answer(std::uint32_t id, std::span<const std::uint8_t> bytes);

  private:
    std::mutex mutex_;
    std::unordered_map<std::uint32_t, Entry> entries_;
    // Armed timers and the identifiers of the requests that armed them.
    std::unordered_map<std::uint64_t, std::uint32_t> timers_;
    std::uint32_t next_id_ = 0;
};

}  // namespace orvella::shared::ffi
