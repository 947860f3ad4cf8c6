/*
 * Keeps two maps in step under one mutex: issue stores a request's entry and, for a timer, which
 * request armed it, and take_answer removes them as answers arrive. An unknown identifier or a
 * failed decode returns before either map changes, so a pending request stays pending. The decoder
 * runs with the mutex held, so it must not call back into this object.
 */
#include "app/core/shared/ffi/pending_requests.hpp"

#include <utility>

#include "app/core/effects/time/time_request.hpp"

namespace orvella::shared::ffi {

std::string PendingRequests::message(const AnswerError& error) {
    if (const auto* missing = orvella::get_if<NotFound>(&error)) {
        return "Request with id " + std::to_string(missing->id) + " not found.";
    }
    return orvella::get<wire::DecodeError>(error).message;
}

std::uint32_t PendingRequests::issue(std::optional<Entry> entry) {
    const std::lock_guard lock(mutex_);
    const auto id = take_free_id(
        next_id_, [&](std::uint32_t candidate) { return entries_.contains(candidate); });
    if (entry) {
        if (entry->timer) {
            timers_[*entry->timer] = id;
        }
        entries_.emplace(id, std::move(*entry));
    }
    return id;
}

Result<PendingRequests::Answer, PendingRequests::AnswerError> PendingRequests::take_answer(
    std::uint32_t id, std::span<const std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        return Unexpected{AnswerError(NotFound{id})};
    }
    auto response = found->second.decode(bytes);
    if (!response) {
        return Unexpected{AnswerError(std::move(response).error())};
    }
    // The handle is copied out first, because erasing a one-answer entry below destroys it.
    Answer answer{found->second.answer, std::move(response).value()};
    if (found->second.timer) {
        timers_.erase(*found->second.timer);
    }
    if (!found->second.stream) {
        entries_.erase(found);
    }
    const auto* time = answer.response.get_if<effects::time::TimeResponse>();
    const auto* cleared =
        time ? orvella::get_if<effects::time::TimeResponse::Cleared>(&time->value) : nullptr;
    if (cleared != nullptr) {
        // If request 2 armed timer 5, a cleared answer naming 5 removes entry 2, then the timer. A
        // timer that was already answered is no longer listed, so nothing more is removed.
        if (const auto timer = timers_.find(cleared->id.value); timer != timers_.end()) {
            entries_.erase(timer->second);
            timers_.erase(timer);
        }
    }
    return answer;
}

}  // namespace orvella::shared::ffi
