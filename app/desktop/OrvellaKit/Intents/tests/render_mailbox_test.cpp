// The mailbox's waits: answers matched by identifier in any letter case and delivered once,
// conditions evaluated on every view model, deadlines, failing everyone and cancelling one.
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Intents/tests/integration_views.hpp"
#include "lib/log/record_capture.hpp"

namespace orvella::kit::intents {
namespace {

using namespace testing;
using capabilities::testing::run_for;
using capabilities::testing::run_until;
using ::testing::Contains;

using AnswerOutcome = std::optional<Result<Answer, IntentError>>;
using WaitOutcome = std::optional<Result<void, IntentError>>;

// A submission that succeeds and renders nothing, so the waiter stays registered until the test
// itself calls `receive`, cancels it or lets its deadline pass.
RenderMailbox::Submit nothing() {
    return [] { return Result<void, IntentError>(); };
}

// `calls` counts the callbacks of all waits in a test together. An outcome delivered twice would
// simply be overwritten, so the count is what reveals a second delivery.
class RenderMailboxTest : public ::testing::Test {
  protected:
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    void wait_answer(RenderMailbox& box, const Uuid& id, AnswerOutcome& outcome,
                     RenderMailbox::Submit submit = nothing()) {
        // `&calls = calls` binds the member by reference, so the callback updates the fixture's
        // count without capturing `this`.
        box.response(id, submit, [&outcome, &calls = calls](Result<Answer, IntentError> result) {
            ++calls;
            outcome = std::move(result);
        });
    }
    // The check of the current view is left empty, so the condition is first evaluated when the
    // test calls `receive`.
    Uuid wait_condition(RenderMailbox& box, RenderMailbox::Condition condition,
                        WaitOutcome& outcome) {
        return box.wait_for(
            std::move(condition), [] {},
            [&outcome, &calls = calls](Result<void, IntentError> result) {
                ++calls;
                outcome = std::move(result);
            });
    }
    std::vector<std::string> debug_lines() const { return capture.messages(log::Level::debug); }

    // Set to debug level because the tests look for the mailbox's registered, delivered, timed out
    // and cancelled lines, which are logged at that level.
    log::testing::RecordCapture capture{"shell::integration=debug"};
    int calls = 0;
};

// Captures the title by value, as the condition is kept by the mailbox after this function has
// returned.
RenderMailbox::Condition titled(std::string title) {
    return [title](const view::ViewModel& view) -> Result<bool, IntentError> {
        return view.title == title;
    };
}

TEST_F(RenderMailboxTest, AnAnswerUnderTheLowerCaseTextReachesItsWaiterOnce) {
    RenderMailbox box;
    const auto id = Uuid::generate_v4();
    const auto other = Uuid::generate_v4();
    AnswerOutcome outcome;
    AnswerOutcome other_outcome;
    wait_answer(box, id, outcome);
    wait_answer(box, other, other_outcome);
    EXPECT_THAT(debug_lines(), Contains("Request " + upper_text(id) + ": waiter registered"));

    // One identifier in lower case, one in capitals and one that cannot be parsed. The last must
    // be logged and skipped without keeping the other two from their waiters.
    const auto answers = ready({{primitives::uuid::to_string(id), Answer{}},
                                {upper_text(other), Answer{}},
                                {"not-a-request", Answer{}}});
    box.receive(answers);
    // The same view again, with the same answers in it. Both waiters are gone by now, so `calls`
    // stays at 2 and does not reach 4.
    box.receive(answers);

    ASSERT_TRUE(outcome && other_outcome);
    EXPECT_TRUE(*outcome);
    EXPECT_TRUE(*other_outcome);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(box.waiters(), 0U);
    EXPECT_THAT(debug_lines(), Contains("Waiter " + upper_text(id) + ": delivered"));
    EXPECT_THAT(capture.messages(log::Level::error),
                Contains("Ignoring integration response with an invalid request UUID"));
}

TEST_F(RenderMailboxTest, AViewThatIsNoReadyWorkspaceDeliversNoAnswerButEvaluatesConditions) {
    RenderMailbox box;
    const auto id = Uuid::generate_v4();
    AnswerOutcome answer;
    WaitOutcome shown;
    WaitOutcome refused;
    wait_answer(box, id, answer);
    wait_condition(box, titled("Starting"), shown);
    // A condition that returns an error ends its wait just as one that holds does, and the waiter
    // receives that error.
    wait_condition(
        box,
        [](const view::ViewModel&) -> Result<bool, IntentError> {
            return Unexpected(IntentError{IntentError::Refused{
                "app_intents.errors.not_found", "That item is no longer available."}});
        },
        refused);

    auto starting = loading();
    starting.title = "Starting";
    box.receive(starting);

    EXPECT_FALSE(answer);
    ASSERT_TRUE(shown && refused);
    EXPECT_TRUE(*shown);
    // Index 2 is the `Refused` alternative, so the condition's own error arrived and not a
    // time-out or a cancellation.
    EXPECT_EQ(refused->error().value.index(), 2U);
    // Both conditions have ended and the answer's waiter is the one left: a loading view carries
    // no answers but must not fail those who wait for them.
    EXPECT_EQ(box.waiters(), 1U);
    EXPECT_EQ(calls, 2);
}

TEST_F(RenderMailboxTest, AConditionThatHoldsAlreadyEndsDuringTheCheckOfTheCurrentView) {
    RenderMailbox box;
    WaitOutcome outcome;
    // The check calls `receive` while `wait_for` is still running, so the wait has to be
    // registered before the check is made. Otherwise this view would pass unnoticed and the wait
    // would go on until its deadline.
    box.wait_for(
        titled("Tasks"), [&] { box.receive(ready({}, "Tasks")); },
        [&](Result<void, IntentError> result) { outcome = std::move(result); });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
}

TEST_F(RenderMailboxTest, AnAnswerTheSubmissionRendersIsDeliveredDuringIt) {
    RenderMailbox box;
    const auto id = Uuid::generate_v4();
    AnswerOutcome outcome;
    // The same order matters for answers: the waiter must be registered before `submit` runs,
    // since the answer may be rendered inside it. The waiter is then already served when the
    // submission returns success.
    wait_answer(box, id, outcome, [&]() -> Result<void, IntentError> {
        box.receive(ready({{upper_text(id), Answer{}}}));
        return {};
    });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(*outcome);
}

// The error is not kept to the wait whose submission failed. The condition and the earlier answer,
// which had nothing wrong of their own, end with the same error.
TEST_F(RenderMailboxTest, AFailingSubmissionEndsEveryWait) {
    RenderMailbox box;
    WaitOutcome condition;
    AnswerOutcome earlier;
    AnswerOutcome refused;
    wait_condition(box, titled("never"), condition);
    wait_answer(box, Uuid::generate_v4(), earlier);
    wait_answer(box, Uuid::generate_v4(), refused,
                [] { return Result<void, IntentError>(Unexpected(locked_error)); });
    ASSERT_TRUE(condition && earlier && refused);
    for (const auto& error : {condition->error(), earlier->error(), refused->error()}) {
        EXPECT_EQ(error, locked_error);
    }
    const auto lines = debug_lines();
    // One line for each of the three waits, the condition's included.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.ends_with(": workspace locked"); }),
        3);
}

TEST_F(RenderMailboxTest, AWaitNotServedBeforeItsDeadlineTimesOut) {
    RenderMailbox box(std::chrono::milliseconds(150));
    const auto late = Uuid::generate_v4();
    const auto served = Uuid::generate_v4();
    AnswerOutcome late_outcome;
    AnswerOutcome served_outcome;
    WaitOutcome condition;
    // Taken before the first wait is registered, so the time measured below covers the full 150 ms
    // of the earliest deadline.
    const auto started = std::chrono::steady_clock::now();
    wait_answer(box, late, late_outcome);
    wait_answer(box, served, served_outcome);
    wait_condition(box, titled("never"), condition);
    run_for(std::chrono::milliseconds(60));
    // Served at about 60 ms, well inside the deadline, while the other answer and the condition
    // are left to run out.
    box.receive(ready({{upper_text(served), Answer{}}}));

    ASSERT_TRUE(run_until([&] { return late_outcome && condition; }));
    // `run_until` returns as soon as both have ended, so this is what would catch a deadline that
    // fires too early.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
    EXPECT_EQ(late_outcome->error(), timed_out_error);
    EXPECT_EQ(condition->error(), timed_out_error);
    // Runs on past the served waiter's deadline too. `calls` must stay at 3, one delivery and two
    // time-outs, so a deadline left over from a served wait calls nobody.
    run_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(*served_outcome);
    EXPECT_EQ(calls, 3);
    EXPECT_THAT(debug_lines(), Contains("Waiter " + upper_text(late) + ": timed out"));
}

TEST_F(RenderMailboxTest, ACancelledWaitEndsAtOnceAndItsDeadlineDoesNothing) {
    RenderMailbox box(std::chrono::milliseconds(50));
    const auto id = Uuid::generate_v4();
    AnswerOutcome outcome;
    wait_answer(box, id, outcome);
    box.cancel(id);
    // Checked without running the event loop, so `cancel` has to call the waiter before it
    // returns.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error(), cancelled_error);
    // 120 ms is well past the 50 ms deadline; a second callback from it would raise `calls` to 2.
    run_for(std::chrono::milliseconds(120));
    EXPECT_EQ(calls, 1);
    EXPECT_THAT(debug_lines(), Contains("Waiter " + upper_text(id) + ": cancelled"));
}

TEST_F(RenderMailboxTest, DestroyingTheMailboxCancelsWhatStillWaits) {
    // Declared outside the block because the mailbox's destructor still writes to them through the
    // callbacks.
    AnswerOutcome answer;
    WaitOutcome condition;
    {
        RenderMailbox box;
        wait_answer(box, Uuid::generate_v4(), answer);
        wait_condition(box, titled("never"), condition);
    }
    // No waiter is dropped in silence: both callbacks have run by the time the block ends, with
    // the same error as an explicit `cancel`.
    ASSERT_TRUE(answer && condition);
    EXPECT_EQ(answer->error(), cancelled_error);
    EXPECT_EQ(condition->error(), cancelled_error);
}

}  // namespace
}  // namespace orvella::kit::intents
