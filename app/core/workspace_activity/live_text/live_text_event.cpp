/*
 * Turns live text events into short log lines, picking the wording by the alternative the event
 * holds. Counters go through the decimal overload, while content goes to the text module's own
 * to_string, so what a line shows of typed text is decided there.
 */
#include "app/core/workspace_activity/live_text/live_text_event.hpp"

#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::live_text {

std::string to_string(MonotonicCounter counter) {
    return std::to_string(counter.value);
}

std::string to_string(const LiveTextContentEvent& event) {
    using Event = LiveTextContentEvent;
    using forms::forms::text::content::to_string;
    return orvella::visit(
        orvella::Overloaded{
            [](const Event::Edited& edited) { return "edited " + to_string(edited.content); },
            [](const Event::DebounceElapsed& elapsed) {
                // The using declaration above hides this namespace's to_string from ordinary
                // lookup, so counters name live_text explicitly. Generation 2 gives "debounce
                // generation 2 elapsed", whether the timer fired or was cleared.
                return "debounce generation " + live_text::to_string(elapsed.generation) +
                       " elapsed";
            },
            [](const Event::CommitAccepted& accepted) {
                return "accepted revision " + live_text::to_string(accepted.revision);
            },
            [](const Event::CommitRejected& rejected) {
                return "rejected revision " + live_text::to_string(rejected.revision);
            },
            [](const Event::ObserveCommitted& observed) {
                return "observed committed " + to_string(observed.content);
            },
            [](const Event::Flush&) { return std::string("flush"); }},
        event.value);
}

}  // namespace orvella::workspace_activity::live_text
