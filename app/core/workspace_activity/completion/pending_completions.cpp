/*
 * Parks each completion under a numbered key while the time is requested, and hands it back once
 * to whoever presents that key.
 */
#include "app/core/workspace_activity/completion/pending_completions.hpp"

#include <limits>

#include "app/core/effects/time/command.hpp"
#include "app/core/state_machine/route.hpp"

namespace orvella::workspace_activity::completion {

runtime::Command<CompletionTimeFetched> PendingCompletions::start(Completion completion,
                                                                  temporal::date::Date day) {
    if (const auto* entry = orvella::get_if<Completion::Entry>(&completion.value)) {
        for (const auto& [key, waiting] : waiting_) {
            const auto* held = orvella::get_if<Completion::Entry>(&waiting.first.value);
            // Only entry completions are compared, so several interactions can wait at once.
            if (held != nullptr && held->command.entry == entry->command.entry) {
                return runtime::Command<CompletionTimeFetched>::done();
            }
        }
    }
    // The limit is tested before the increment, so the counter never wraps round to a key used
    // before. Starting from a last key of 5, the first key given is 6.
    if (counter_ == std::numeric_limits<std::uint64_t>::max()) {
        return state_machine::route::invalid<CompletionTimeFetched>(
            "completion request counter exhausted");
    }
    const auto key = ++counter_;
    waiting_.emplace(key, std::pair{std::move(completion), day});
    // The callback captures only the key; the completion itself stays in the map.
    return effects::time::command::now_instant<CompletionTimeFetched>(
        [key](temporal::time::Instant now) {
            return CompletionTimeFetched{key, now};
        });
}

std::optional<std::pair<Completion, temporal::date::Date>> PendingCompletions::take(
    std::uint64_t key) {
    auto found = waiting_.find(key);
    if (found == waiting_.end()) {
        return std::nullopt;
    }
    auto taken = std::move(found->second);
    // Erasing makes a second answer with the same key find nothing, so a completion cannot be
    // taken twice.
    waiting_.erase(found);
    return taken;
}

}  // namespace orvella::workspace_activity::completion
