// Where the callers of the integration client wait: for the answer the core publishes under their
// request identifier in a rendered view model, or for a condition on a rendered view model. Every
// wait ends exactly once: answered, condition met, failed, cancelled, or after its deadline
// (15 seconds on the clock that keeps counting while the computer sleeps). Main thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>

#include "app/core/primitives/uuid.hpp"
#include "app/core/view/authenticated/active/ready/integration/integration_view_model.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"
#include "lib/result/result.hpp"

namespace orvella::view {
struct ViewModel;
}  // namespace orvella::view

namespace orvella::kit::intents {

using primitives::uuid::Uuid;
using Answer = view::authenticated::active::ready::integration::IntegrationResponseViewModel;

class BootClockDeadline;

class RenderMailbox {
  public:
    using AnswerHandler = std::function<void(Result<Answer, IntentError>)>;
    using WaitHandler = std::function<void(Result<void, IntentError>)>;
    // True once the view model shows what the caller waits for; an error ends the wait with it.
    using Condition = std::function<Result<bool, IntentError>(const view::ViewModel&)>;
    // Run once the waiter is registered: sends the request; its error ends every wait.
    using Submit = std::function<Result<void, IntentError>()>;

    static constexpr std::chrono::milliseconds default_timeout = std::chrono::seconds(15);

    explicit RenderMailbox(std::chrono::milliseconds timeout = default_timeout);
    // Ends every wait still registered with the cancellation.
    ~RenderMailbox();
    RenderMailbox(const RenderMailbox&) = delete;
    RenderMailbox& operator=(const RenderMailbox&) = delete;

    // Registers the waiter for `id`, then submits; an answer the submission renders at once is
    // delivered during it.
    void response(const Uuid& id, const Submit& submit, AnswerHandler done);
    // Registers a condition, then runs `check_current_view`, so a condition that holds already
    // ends at once. Returns the waiter's key, which `cancel` takes.
    Uuid wait_for(Condition matches, const std::function<void()>& check_current_view,
                  WaitHandler done);
    // Delivers the answers a ready workspace carries to their waiters and evaluates every
    // condition.
    void receive(const view::ViewModel& view);
    void fail_all(const IntentError& error);
    // Ends the wait under `key` (a request identifier or a condition's key) with the cancellation;
    // a wait that already ended is left alone.
    void cancel(const Uuid& key);

    std::size_t waiters() const { return responses_.size() + conditions_.size(); }

  private:
    struct ResponseWaiter {
        AnswerHandler done;
        std::unique_ptr<BootClockDeadline> deadline;
    };
    struct ConditionWaiter {
        Condition matches;
        WaitHandler done;
        std::unique_ptr<BootClockDeadline> deadline;
    };

    std::unique_ptr<BootClockDeadline> deadline(const Uuid& key);
    void end_response(const Uuid& id, Result<Answer, IntentError> outcome);
    void end_condition(const Uuid& key, Result<void, IntentError> outcome);

    std::chrono::milliseconds timeout_;
    std::map<Uuid, ResponseWaiter> responses_;
    std::map<Uuid, ConditionWaiter> conditions_;
    // Deadlines hold this weakly: one that fires after the mailbox is gone does nothing.
    std::shared_ptr<RenderMailbox*> lifetime_;
};

// The identifier as upper-case hyphenated text, the form requests carry and log lines show.
std::string upper_text(const Uuid& id);

}  // namespace orvella::kit::intents
