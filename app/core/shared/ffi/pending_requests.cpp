#include "app/core/shared/ffi/pending_requests.hpp"

#include <utility>

namespace orvella::shared::ffi {

std::string PendingRequests::message(const AnswerError& error) {
    if (const auto* missing = std::get_if<NotFound>(&error)) {
        return "Request with id " + std::to_string(missing->id) + " not found.";
    }
    return std::get<wire::DecodeError>(error).message;
}

std::uint32_t PendingRequests::issue(std::optional<Entry> entry) {
    const std::lock_guard lock(mutex_);
    // With every identifier pending this would never end, but that takes 2^32 requests that the
    // shell never answered; the table would long have exhausted memory.
    std::uint32_t id = next_id_++;
    while (entries_.contains(id)) {
        id = next_id_++;
    }
    if (entry) {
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
    Answer answer{found->second.answer, std::move(response).value()};
    if (!found->second.stream) {
        entries_.erase(found);
    }
    return answer;
}

}  // namespace orvella::shared::ffi
