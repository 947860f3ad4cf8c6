// Completions that wait for the current time: the core has no clock, so completing an entry or
// recording an interaction asks the shell for the instant and commits when it arrives. Each
// waiting completion is held under a fresh key that the time answer carries back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "app/core/runtime/command.hpp"
#include "app/core/workspace_activity/commands/entry.hpp"
#include "app/core/workspace_activity/workflows/record_interaction.hpp"

namespace orvella::workspace_activity::completion {

struct Completion {
    struct Entry {
        commands::entry::CompleteEntryCommand command;
    };
    struct Interaction {
        screens::tasks::RecordInteractionCommit commit;
        // Reopened with the refusal if the document refuses the recording.
        std::optional<workflows::record_interaction::RecordInteractionWorkflow> form = std::nullopt;
    };
    Variant<Entry, Interaction> value;
};

// The answer to a completion's time request; the owner lifts it into its own event.
struct CompletionTimeFetched {
    std::uint64_t key = 0;
    temporal::time::Instant instant;
    friend bool operator==(const CompletionTimeFetched&, const CompletionTimeFetched&) = default;
};

class PendingCompletions {
  public:
    PendingCompletions() = default;
    // Continues after `last_key`, which has already been handed out.
    explicit PendingCompletions(std::uint64_t last_key) : counter_(last_key) {}

    // Stores the completion with its day and asks for the current time. A second completion of
    // an entry that already waits is dropped, as is any once every key has been used.
    runtime::Command<CompletionTimeFetched> start(Completion completion, temporal::date::Date day);
    // The waiting completion and its day; none when nothing waits under the key.
    std::optional<std::pair<Completion, temporal::date::Date>> take(std::uint64_t key);

    std::size_t waiting() const { return waiting_.size(); }

  private:
    std::uint64_t counter_ = 0;
    std::map<std::uint64_t, std::pair<Completion, temporal::date::Date>> waiting_;
};

}  // namespace orvella::workspace_activity::completion
