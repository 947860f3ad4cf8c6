// A live text field driven by scripts of edits, timer firings, commit answers, observations and
// flushes: what it hands out as commits, the requests of its last step and where it ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/effects/render.hpp"
#include "app/core/effects/time/time_request.hpp"
#include "app/core/runtime/testing/probe.hpp"
#include "app/core/workspace_activity/live_text/live_text_content.hpp"

namespace orvella::workspace_activity::live_text {
namespace {

using Event = LiveTextContentEvent;
using forms::AutosaveTiming;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using TimeRequest = effects::time::TimeRequest;
using TimeResponse = effects::time::TimeResponse;

// One line of a script. The text serves Type and Observe. The number is a timer's position for
// FireTimer and ClearTimer, counted from 0, and a revision for Accept and Reject, where the first
// edit is revision 1.
struct Step {
    enum class Kind { Type, FireTimer, ClearTimer, Accept, Reject, Observe, Flush } kind;
    std::string text;
    std::uint64_t number = 0;
};
Step type(std::string text) {
    return {Step::Kind::Type, std::move(text)};
}
// Answers the n-th timer started so far as elapsed (or as cleared) and feeds the event back.
Step fire(std::uint64_t timer) {
    return {Step::Kind::FireTimer, "", timer};
}
Step cleared(std::uint64_t timer) {
    return {Step::Kind::ClearTimer, "", timer};
}
Step accept(std::uint64_t revision) {
    return {Step::Kind::Accept, "", revision};
}
Step reject(std::uint64_t revision) {
    return {Step::Kind::Reject, "", revision};
}
Step observe(std::string text) {
    return {Step::Kind::Observe, std::move(text)};
}
Step flush() {
    return {Step::Kind::Flush, ""};
}

// Turns the state into a short string such as "pending 2", so that the table can hold it. The last
// branch takes whatever the first three do not, so a state added later would read as "rejected" or
// fail to compile.
std::string state_text(const LiveTextCommitState& state) {
    return orvella::visit(
        [](const auto& held) -> std::string {
            using Held = std::remove_cvref_t<decltype(held)>;
            // Held has been stripped of const and reference; compared as it comes in, it would
            // match none of these types.
            if constexpr (std::is_same_v<Held, LiveTextCommitState::Idle>) {
                return "idle";
            } else if constexpr (std::is_same_v<Held, LiveTextCommitState::Pending>) {
                return "pending " + to_string(held.revision);
            } else if constexpr (std::is_same_v<Held, LiveTextCommitState::Accepted>) {
                return "accepted " + to_string(held.revision);
            } else {
                return "rejected " + to_string(held.revision);
            }
        },
        state.value);
}

// Plays the part of the runtime around one field. It feeds events in, collects the commits of the
// whole script, and keeps the requests of the latest event alone. Timers are remembered in the
// order they started, so that a later step can answer one of them, even one the field has already
// cancelled.
class Driver {
  public:
    Driver(std::string initial, AutosaveTiming timing)
        : field_(TextContent{std::move(initial), ContentSource::System}, DebounceGeneration{1}),
          timing_(timing) {}

    void run(const Step& step) {
        switch (step.kind) {
            case Step::Kind::Type:
                send(Event{Event::Edited{TextContent{step.text, ContentSource::User}}});
                break;
            case Step::Kind::FireTimer:
            case Step::Kind::ClearTimer: {
                // The position is checked by at, so a script naming a timer that has not started
                // throws. The reference is not used once events are being sent, because send can
                // add to timers_ and move its elements.
                auto& timer = timers_.at(step.number);
                TimeResponse response = step.kind == Step::Kind::FireTimer
                                            ? TimeResponse{TimeResponse::DurationElapsed{timer.id}}
                                            : TimeResponse{TimeResponse::Cleared{timer.id}};
                // A failed assertion leaves this function but not the test, so the remaining steps
                // of the script would still run.
                ASSERT_TRUE(timer.probe->answer(timer.index, response));
                // The answer comes back as events of the field, which go through send like typed
                // ones. A stale answer thus still empties last_requests_, and an expected empty
                // list shows that the event arrived and was ignored.
                for (auto& event : timer.probe->take_events()) {
                    send(std::move(event));
                }
                break;
            }
            case Step::Kind::Accept:
                send(Event{Event::CommitAccepted{{step.number}}});
                break;
            case Step::Kind::Reject:
                send(Event{Event::CommitRejected{{step.number}}});
                break;
            case Step::Kind::Observe:
                send(Event{Event::ObserveCommitted{TextContent{step.text, ContentSource::System}}});
                break;
            case Step::Kind::Flush:
                send(Event{Event::Flush{}});
                break;
        }
    }

    const LiveTextContent& field() const { return field_; }
    const std::vector<LiveTextCommit>& commits() const { return commits_; }
    const std::vector<std::string>& last_requests() const { return last_requests_; }

  private:
    // The probe is owned by probes_, which holds each one through its own pointer, so this address
    // stays good while that vector grows.
    struct Timer {
        runtime::testing::Probe<Event>* probe;
        std::size_t index;
        effects::time::TimerId id;
    };

    // The one way into the field. The order matters: the update hands over both the commit and the
    // command, the command moves into a probe, and the probe's requests are then sorted into
    // names.
    void send(Event event) {
        auto update = field_.update(std::move(event), timing_);
        if (update.commit) {
            commits_.push_back(*update.commit);
        }
        // Probes are kept until the driver goes, because a timer started here may be answered many
        // steps later.
        probes_.push_back(
            std::make_unique<runtime::testing::Probe<Event>>(std::move(update.command)));
        auto& probe = *probes_.back();
        // Starting afresh for each event makes the list describe the last one alone, while
        // commits_ goes on growing.
        last_requests_.clear();
        for (std::size_t index = 0; index < probe.request_count(); ++index) {
            // Renders are sorted out first, since whatever is left is read as a time request.
            if (probe.is_request<effects::RenderOperation>(index)) {
                last_requests_.push_back("render");
                continue;
            }
            const auto& request = probe.request<TimeRequest>(index);
            if (const auto* after = orvella::get_if<TimeRequest::NotifyAfter>(&request.value)) {
                // Each timer has to run for one second, which is 1,000,000,000 nanoseconds.
                EXPECT_EQ(after->duration.nanos, 1'000'000'000u);
                // The place in this list is the number that fire and cleared use: the first timer
                // started is 0.
                timers_.push_back({&probe, index, after->id});
                last_requests_.push_back("timer");
            } else {
                // A time request that is not a NotifyAfter is recorded as "clear".
                last_requests_.push_back("clear");
            }
        }
    }

    LiveTextContent field_;
    AutosaveTiming timing_;
    std::vector<std::unique_ptr<runtime::testing::Probe<Event>>> probes_;
    std::vector<Timer> timers_;
    std::vector<LiveTextCommit> commits_;
    std::vector<std::string> last_requests_;
};

TEST(LiveTextContent, ScriptsCommitByRevisionAndFollowTheirAnswers) {
    // The commits cover the whole script, but the requests are those of its last event. Divergence
    // defaults to InSync, so just the cases that end otherwise have to name it.
    struct Case {
        const char* name;
        AutosaveTiming timing;
        std::string initial;
        std::vector<Step> steps;
        std::vector<LiveTextCommit> commits;
        std::vector<std::string> last_requests;
        std::string state;
        std::string content;
        CommittedDivergence divergence = CommittedDivergence::InSync;
    };
    const auto debounced = AutosaveTiming::Debounced;
    // With immediate timing an edit commits at once and starts no timer, so those scripts have no
    // "timer" or "clear" in their requests.
    const auto immediate = AutosaveTiming::Immediate;
    // Each edit raises the revision, whether or not it is committed. With "a" then "ab" debounced,
    // timer 0 belongs to revision 1 and timer 1 to revision 2; firing 0 does nothing and firing 1
    // commits "ab" as revision 2. A flush after a refusal offers the same revision again, so "a"
    // is listed twice with 1. For "mine" over "theirs", the text is Diverged on observing,
    // Resolving after the flush, and InSync once revision 1 is accepted.
    const std::vector<Case> cases{
        {"a second edit restarts the timer",
         debounced,
         "",
         {type("a"), type("ab")},
         {},
         {"clear", "timer", "render"},
         "idle",
         "ab"},
        {"a cancelled timer's answer does nothing",
         debounced,
         "",
         {type("a"), type("ab"), cleared(0)},
         {},
         {},
         "idle",
         "ab"},
        {"a late timer of an earlier generation does nothing",
         debounced,
         "",
         {type("a"), type("ab"), fire(0)},
         {},
         {},
         "idle",
         "ab"},
        {"only the latest timer commits",
         debounced,
         "",
         {type("a"), type("ab"), fire(0), fire(1)},
         {{"ab", {2}}},
         {"render"},
         "pending 2",
         "ab"},
        {"typing back to the stored text saves nothing",
         debounced,
         "x",
         {type("xy"), type("x"), fire(0)},
         {},
         {},
         "idle",
         "x"},
        {"seeing the typed text stored cancels the timer",
         debounced,
         "x",
         {type("xy"), observe("xy")},
         {},
         {"clear"},
         "idle",
         "xy"},
        {"immediate edits commit at once",
         immediate,
         "",
         {type("a"), type("ab")},
         {{"a", {1}}, {"ab", {2}}},
         {"render"},
         "pending 2",
         "ab"},
        {"an older acceptance raises the accepted revision only",
         immediate,
         "",
         {type("a"), type("ab"), type("abc"), type("abcd"), accept(3)},
         {{"a", {1}}, {"ab", {2}}, {"abc", {3}}, {"abcd", {4}}},
         {},
         "pending 4",
         "abcd"},
        {"an acceptance of the pending revision",
         immediate,
         "",
         {type("a"), accept(1)},
         {{"a", {1}}},
         {"render"},
         "accepted 1",
         "a"},
        {"a refusal of an older revision is stale",
         immediate,
         "",
         {type("a"), type("ab"), type("abc"), reject(2)},
         {{"a", {1}}, {"ab", {2}}, {"abc", {3}}},
         {},
         "pending 3",
         "abc"},
        {"a refusal of the pending revision",
         immediate,
         "",
         {type("a"), reject(1)},
         {{"a", {1}}},
         {"render"},
         "rejected 1",
         "a"},
        {"typing after a refusal starts over",
         debounced,
         "",
         {type("a"), flush(), reject(1), type("ab")},
         {{"a", {1}}},
         {"timer", "render"},
         "idle",
         "ab"},
        {"stored text from elsewhere is adopted while nothing is outstanding",
         debounced,
         "old",
         {observe("new")},
         {},
         {"render"},
         "idle",
         "new"},
        {"stored text from elsewhere leaves unsaved text diverged",
         debounced,
         "old",
         {type("mine"), observe("theirs")},
         {},
         {"render"},
         "idle",
         "mine",
         CommittedDivergence::Diverged},
        {"a flush commits diverged text",
         debounced,
         "old",
         {type("mine"), observe("theirs"), flush()},
         {{"mine", {1}}},
         {"clear", "render"},
         "pending 1",
         "mine",
         CommittedDivergence::Resolving},
        {"accepting the diverged text resolves it",
         debounced,
         "old",
         {type("mine"), observe("theirs"), flush(), accept(1)},
         {{"mine", {1}}},
         {"render"},
         "accepted 1",
         "mine"},
        {"a flush while the current revision is being stored commits nothing",
         immediate,
         "",
         {type("a"), flush()},
         {{"a", {1}}},
         {},
         "pending 1",
         "a"},
        {"a flush after a refusal offers the text again",
         immediate,
         "",
         {type("a"), reject(1), flush()},
         {{"a", {1}}, {"a", {1}}},
         {"render"},
         "pending 1",
         "a"},
        {"a text offered again is settled by its acceptance",
         immediate,
         "",
         {type("a"), reject(1), flush(), accept(1)},
         {{"a", {1}}, {"a", {1}}},
         {"render"},
         "accepted 1",
         "a"},
        {"a flush of stored text does nothing",
         immediate,
         "",
         {type("a"), accept(1), observe("a"), flush()},
         {{"a", {1}}},
         {},
         "accepted 1",
         "a"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new driver for each case starts the timers at 0 and the revisions at their beginning,
        // so the numbers in one script do not depend on the others.
        Driver driver(test.initial, test.timing);
        for (const auto& step : test.steps) {
            driver.run(step);
        }
        // Compared in order and with their revisions, so a commit that is missing, doubled or out
        // of turn fails here.
        EXPECT_EQ(driver.commits(), test.commits);
        EXPECT_EQ(driver.last_requests(), test.last_requests);
        EXPECT_EQ(state_text(driver.field().commit_state()), test.state);
        EXPECT_EQ(driver.field().content().value, test.content);
        // Checked apart from the commit state, because the two move separately: a field can be
        // idle and yet diverged.
        EXPECT_EQ(driver.field().divergence(), test.divergence);
    }
}

TEST(LiveTextContent, AdoptedTextIsTheSystemsAndCountsAsARevision) {
    // The text starts as the user's and the generation at 7, so the checks below can tell which of
    // the two the adoption replaces. The starting text itself is revision 0.
    LiveTextContent field(TextContent{"old", ContentSource::User}, DebounceGeneration{7});
    EXPECT_EQ(field.revision(), LiveTextRevision{0});
    EXPECT_EQ(field.content().source, ContentSource::User);

    // Nothing has been typed, so the field takes the stored text over. Its source becomes the
    // system and the revision goes from 0 to 1, but no commit follows, since the text is already
    // stored.
    auto adopted = field.observe_committed("new");

    EXPECT_FALSE(adopted.commit);
    EXPECT_EQ(field.content(), (TextContent{"new", ContentSource::System}));
    EXPECT_EQ(field.revision(), LiveTextRevision{1});
    EXPECT_EQ(field.committed(), "new");
    // Adopting starts no timer, and the debounce generation stays where it was.
    EXPECT_EQ(field.debounce_generation(), DebounceGeneration{7});
}

TEST(LiveTextContent, EventsDisplayWithoutTheirText) {
    // Texts appear as a length and a source, so "secret" becomes 6 chars from shell and "hidden" 6
    // chars from core. The timer's outcome is left out as well: a cleared timer still reads as
    // elapsed, and the generation is what identifies it.
    const std::vector<std::pair<Event, std::string>> cases{
        {Event{Event::Edited{TextContent{"secret", ContentSource::User}}},
         "edited 6 chars from shell"},
        {Event{Event::DebounceElapsed{{4}, TimerOutcome{TimerOutcome::Cleared{}}}},
         "debounce generation 4 elapsed"},
        {Event{Event::CommitAccepted{{3}}}, "accepted revision 3"},
        {Event{Event::CommitRejected{{2}}}, "rejected revision 2"},
        {Event{Event::ObserveCommitted{TextContent{"hidden", ContentSource::System}}},
         "observed committed 6 chars from core"},
        {Event{Event::Flush{}}, "flush"},
    };
    for (const auto& [event, expected] : cases) {
        EXPECT_EQ(to_string(event), expected);
    }
}

}  // namespace
}  // namespace orvella::workspace_activity::live_text
