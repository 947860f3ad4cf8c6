// The events of one live text field: edits and flushes from the shell, the answers of its owner
// to each commit, the text the workspace now stores, and its own debounce timer.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "app/core/effects/time/time_request.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/forms/text/content_wire.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::workspace_activity::live_text {

// A count that only grows: the revision of a field's text, and the generation of its timers.
struct MonotonicCounter {
    std::uint64_t value = 0;

    MonotonicCounter incremented() const { return {value + 1}; }
    friend auto operator<=>(const MonotonicCounter&, const MonotonicCounter&) = default;
};

using LiveTextRevision = MonotonicCounter;
using DebounceGeneration = MonotonicCounter;

// The decimal number.
std::string to_string(MonotonicCounter counter);

// How a debounce timer ended: it fired, or it was cancelled.
struct TimerOutcome {
    struct Completed {
        effects::time::TimerId id;
        friend bool operator==(const Completed&, const Completed&) = default;
    };
    struct Cleared {
        friend bool operator==(const Cleared&, const Cleared&) = default;
    };
    Variant<Completed, Cleared> value;
    friend bool operator==(const TimerOutcome&, const TimerOutcome&) = default;
};

struct LiveTextContentEvent {
    struct Edited {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const Edited&, const Edited&) = default;
    };
    struct CommitAccepted {
        LiveTextRevision revision;
        friend bool operator==(const CommitAccepted&, const CommitAccepted&) = default;
    };
    struct CommitRejected {
        LiveTextRevision revision;
        friend bool operator==(const CommitRejected&, const CommitRejected&) = default;
    };
    struct ObserveCommitted {
        forms::forms::text::content::TextContent content;
        friend bool operator==(const ObserveCommitted&, const ObserveCommitted&) = default;
    };
    struct Flush {
        friend bool operator==(const Flush&, const Flush&) = default;
    };
    // Only the field's own timer produces it; it never crosses the byte interface, so
    // it comes after the cases that do.
    struct DebounceElapsed {
        DebounceGeneration generation;
        TimerOutcome outcome;
        friend bool operator==(const DebounceElapsed&, const DebounceElapsed&) = default;
    };
    Variant<Edited, CommitAccepted, CommitRejected, ObserveCommitted, Flush, DebounceElapsed> value;
    friend bool operator==(const LiveTextContentEvent&, const LiveTextContentEvent&) = default;
};

// For logs: "edited 5 chars from shell", "debounce generation 2 elapsed", "accepted revision 3",
// "rejected revision 3", "observed committed …", "flush". Never the text itself.
std::string to_string(const LiveTextContentEvent& event);

}  // namespace orvella::workspace_activity::live_text

ORVELLA_WIRE_VARIANT(orvella::workspace_activity::live_text::LiveTextContentEvent,
                     "LiveTextContentEvent", 5, edited, commitAccepted, commitRejected,
                     observeCommitted, flush, DebounceElapsed);
ORVELLA_WIRE_DECLARE(orvella::workspace_activity::live_text::LiveTextContentEvent);
