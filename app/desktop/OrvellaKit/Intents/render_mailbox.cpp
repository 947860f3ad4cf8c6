/*
 * Holds two maps of waiters, answers by request identifier and conditions by a generated key, and
 * takes a waiter out of its map before calling its handler. Views, failures, cancellations and
 * deadlines all pass through `end_response` or `end_condition`, so the first to arrive ends the
 * wait and a later one finds nothing. A handler may call back into the mailbox, which is why the
 * loops walk copies of the keys or answers, not the maps. The destructor calls the handlers
 * itself, after emptying both maps.
 */
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/view_model.hpp"
#include "app/desktop/OrvellaKit/Intents/boot_clock_deadline.hpp"
#include "app/desktop/OrvellaKit/Intents/core_readiness.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

// Tells only how the wait ended, not the error's details. The level is checked first, so a
// disabled log costs no formatting.
template <class T>
void log_completion(const Uuid& key, const Result<T, IntentError>& outcome) {
    if (!log::enabled(log::Level::debug, capabilities::log_category::integration)) {
        return;
    }
    const char* how = "delivered";
    if (!outcome) {
        const auto& reason = outcome.error().value;
        const auto* failure = get_if<IntegrationFailure>(&reason);
        if (holds_alternative<IntentError::Cancelled>(reason)) {
            how = "cancelled";
        } else if (failure != nullptr &&
                   holds_alternative<IntegrationFailure::Locked>(failure->value)) {
            how = "workspace locked";
        } else if (failure != nullptr &&
                   holds_alternative<IntegrationFailure::TimedOut>(failure->value)) {
            how = "timed out";
        } else {
            how = "refused or unavailable";
        }
    }
    log::write(log::Level::debug, capabilities::log_category::integration,
               fmt::format("Waiter {}: {}", upper_text(key), how));
}

IntentError timed_out() {
    return {IntegrationFailure{IntegrationFailure::TimedOut{}}};
}

}  // namespace

std::string upper_text(const Uuid& id) {
    auto text = primitives::uuid::to_string(id);
    // Taken as unsigned char because `std::toupper` is undefined for negative values.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

RenderMailbox::RenderMailbox(std::chrono::milliseconds timeout)
    : timeout_(timeout), lifetime_(std::make_shared<RenderMailbox*>(this)) {}

RenderMailbox::~RenderMailbox() {
    // Dropped first, so that an end already posted to the main queue finds no mailbox. The maps
    // are emptied before any handler runs, so one that calls `cancel` or `waiters` meets no
    // half-ended waits.
    lifetime_.reset();
    auto responses = std::exchange(responses_, {});
    auto conditions = std::exchange(conditions_, {});
    for (auto& [key, waiter] : responses) {
        waiter.deadline.reset();
        waiter.done(Unexpected(IntentError{IntentError::Cancelled{}}));
    }
    for (auto& [key, waiter] : conditions) {
        waiter.deadline.reset();
        waiter.done(Unexpected(IntentError{IntentError::Cancelled{}}));
    }
}

std::unique_ptr<BootClockDeadline> RenderMailbox::deadline(const Uuid& key) {
    // The deadline only posts its end, so a waiter's timer is never destroyed inside its own call.
    return std::make_unique<BootClockDeadline>(
        timeout_, [weak = std::weak_ptr<RenderMailbox*>(lifetime_), key] {
            capabilities::post_to_main([weak, key] {
                if (const auto alive = weak.lock()) {
                    auto& mailbox = **alive;
                    // The wait may have ended between the deadline and this posted call; then
                    // neither map has the key and `end_condition` returns without doing anything.
                    if (mailbox.responses_.contains(key)) {
                        mailbox.end_response(key, Unexpected(timed_out()));
                    } else {
                        mailbox.end_condition(key, Unexpected(timed_out()));
                    }
                }
            });
        });
}

void RenderMailbox::response(const Uuid& id, const Submit& submit, AnswerHandler done) {
    // Registered before `submit`, which may render the answer at once. `id` must not be waiting
    // already, as the assignment would replace that waiter without calling its handler.
    responses_[id] = {std::move(done), deadline(id)};
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                      fmt::format("Request {}: waiter registered", upper_text(id)));
    if (auto submitted = submit(); !submitted) {
        // This waiter is among those ended, so `done` gets the error here and must not be called
        // again.
        fail_all(submitted.error());
    }
}

Uuid RenderMailbox::wait_for(Condition matches, const std::function<void()>& check_current_view,
                             WaitHandler done) {
    const auto key = Uuid::generate_v4();
    conditions_[key] = {std::move(matches), std::move(done), deadline(key)};
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                      fmt::format("View wait {}: registered", upper_text(key)));
    // The condition may be met during this call, so `done` can run before the caller has the key;
    // cancelling with that key afterwards does nothing.
    check_current_view();
    return key;
}

void RenderMailbox::receive(const view::ViewModel& view) {
    ORVELLA_LOG_DEBUG(capabilities::log_category::integration,
                      fmt::format("Processing Core render; {} mailbox waiters", waiters()));
    if (const auto* workspace = ready_workspace(view)) {
        // Copied: a resumed caller may render again, which replaces the workspace.
        const auto answers = workspace->integration.responses;
        for (const auto& [text, answer] : answers) {
            const auto id = Uuid::parse(text);
            if (!id) {
                ORVELLA_LOG_ERROR(capabilities::log_category::integration,
                                  "Ignoring integration response with an invalid request UUID");
                continue;
            }
            // An answer may come for a wait that has timed out or was cancelled; checking first
            // also spares copying it.
            if (responses_.contains(*id)) {
                end_response(*id, answer);
            }
        }
    }
    // A condition that a handler registers during this pass is not among these keys; `wait_for`
    // checks it against the current view itself.
    std::vector<Uuid> keys;
    keys.reserve(conditions_.size());
    for (const auto& [key, waiter] : conditions_) {
        keys.push_back(key);
    }
    for (const auto& key : keys) {
        // Looked up anew for each key, since the handler of an earlier one may have ended this
        // wait.
        const auto found = conditions_.find(key);
        if (found == conditions_.end()) {
            continue;
        }
        auto matched = found->second.matches(view);
        if (!matched) {
            end_condition(key, Unexpected(std::move(matched).error()));
        } else if (*matched) {
            end_condition(key, {});
        }
    }
}

void RenderMailbox::fail_all(const IntentError& error) {
    std::vector<Uuid> responses;
    for (const auto& [key, waiter] : responses_) {
        responses.push_back(key);
    }
    for (const auto& key : responses) {
        end_response(key, Unexpected(error));
    }
    // Collected only after the response handlers have run, so a condition one of them registered
    // ends as well, while a new response wait stays.
    std::vector<Uuid> conditions;
    for (const auto& [key, waiter] : conditions_) {
        conditions.push_back(key);
    }
    for (const auto& key : conditions) {
        end_condition(key, Unexpected(error));
    }
}

void RenderMailbox::cancel(const Uuid& key) {
    const IntentError cancelled{IntentError::Cancelled{}};
    // The key is in one map at most, and the call for the other does nothing.
    end_response(key, Unexpected(cancelled));
    end_condition(key, Unexpected(cancelled));
}

void RenderMailbox::end_response(const Uuid& id, Result<Answer, IntentError> outcome) {
    // Extracting the node keeps the handler alive while it runs and makes a second end of the same
    // wait return below.
    auto node = responses_.extract(id);
    if (node.empty()) {
        return;
    }
    node.mapped().deadline.reset();
    log_completion(id, outcome);
    node.mapped().done(std::move(outcome));
}

void RenderMailbox::end_condition(const Uuid& key, Result<void, IntentError> outcome) {
    auto node = conditions_.extract(key);
    if (node.empty()) {
        return;
    }
    // Stopped before the handler runs, so a slow handler cannot see its own wait time out.
    node.mapped().deadline.reset();
    log_completion(key, outcome);
    node.mapped().done(std::move(outcome));
}

}  // namespace orvella::kit::intents
