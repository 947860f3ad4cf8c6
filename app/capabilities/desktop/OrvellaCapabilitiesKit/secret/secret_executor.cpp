/*
 * Runs secret requests on a worker thread and races each against a timer on the main thread.
 * execute() queues the store call and starts the timer; whichever reaches the main thread first
 * sets `answered` and resolves the request, and the other then does nothing. `answered` and
 * `alive_` belong to the main thread alone, while `running_`, `given_up` and `closing_` are shared
 * with the worker under running_mutex_. The store call itself runs outside that mutex.
 */
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_executor.hpp"

#include <fmt/format.h>

#include <QObject>
#include <QTimer>
#include <mutex>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::capabilities::secret {
namespace {

using effects::secret::SecretRequest;
using effects::secret::SecretResponse;
using log_category::secret;

// The request's own failure case, for a store that did not answer in time.
SecretResponse unanswered(const SecretRequest& request, const std::string& message) {
    // Only the fetch failure carries the key; store and delete failures hold just the message.
    return orvella::visit(Overloaded{
                              [&](const SecretRequest::Fetch& fetch) -> SecretResponse {
                                  return {SecretResponse::FetchError{fetch.key, message}};
                              },
                              [&](const SecretRequest::Store&) -> SecretResponse {
                                  return {SecretResponse::StoreError{message}};
                              },
                              [&](const SecretRequest::Delete&) -> SecretResponse {
                                  return {SecretResponse::DeleteError{message}};
                              },
                          },
                          request.value);
}

}  // namespace

// One request on its way: answered on the main thread once, by the store or by the time limit.
struct SecretExecutor::Pending {
    // Main thread only.
    bool answered = false;
    // Under the running mutex: the limit passed before the store was asked.
    bool given_up = false;
};

// Matches the end of the account, dot included: "production.clientToken" gives "client_token", but
// a bare "clientToken" gives "other". The views returned point at literals, so they outlive the
// account.
std::string_view diagnostic_secret_kind(std::string_view account) {
    if (account.ends_with(".clientToken")) {
        return "client_token";
    }
    if (account.ends_with(".clientAccessState")) {
        return "client_access_state";
    }
    if (account.ends_with(".encryptionPassphrase")) {
        return "encryption_passphrase";
    }
    return "other";
}

SecretExecutor::SecretExecutor(Resolver& resolver, SecretStore& store,
                               std::chrono::milliseconds answer_limit)
    : resolver_(resolver),
      store_(store),
      answer_limit_(answer_limit),
      alive_(std::make_shared<bool>(true)),
      timers_(std::make_unique<QObject>()) {}

SecretExecutor::~SecretExecutor() {
    *alive_ = false;
    // The lock ends with this body, before the members are destroyed. worker_ goes first among
    // them, and a task still finishing needs this mutex to clear running_; holding it longer would
    // block that task.
    const std::lock_guard lock(running_mutex_);
    closing_ = true;
    if (running_ != nullptr) {
        store_.cancel();
    }
}

void SecretExecutor::execute(std::uint32_t request_id, const SecretRequest& request) {
    // Shared by the worker task, the posted answer and the timer, since any of them may be the
    // last to end. The request is copied into the lambdas because the caller's reference need not
    // last that long.
    auto pending = std::make_shared<Pending>();
    worker_.post([this, request_id, request, pending, alive = alive_] {
        {
            const std::lock_guard lock(running_mutex_);
            // A request that timed out while queued must not reach the store: its caller has
            // already been told that it failed, and a late write or delete would contradict that.
            if (pending->given_up || closing_) {
                return;
            }
            running_ = pending.get();
        }
        // No lock is held here, so the timer or the destructor can take the mutex and cancel while
        // the store blocks.
        auto response = perform(request);
        {
            const std::lock_guard lock(running_mutex_);
            // Cleared before the answer is posted, so a timeout that fires in between finds
            // nothing of this request to cancel.
            running_ = nullptr;
        }
        post_to_main([this, request_id, pending, alive, response = std::move(response)] {
            // `alive` is tested first because `this` may be gone by now; the flag is captured by
            // its own shared pointer and stays readable.
            if (*alive && !pending->answered) {
                pending->answered = true;
                resolver_.answer(request_id, response);
            }
        });
    });
    // The limit counts from here, time in the queue included. With 60 s, a request queued 10 s
    // after one that blocks until its own timeout has about 10 s left for its store call.
    // Destroying timers_ drops the callbacks still waiting.
    QTimer::singleShot(answer_limit_, timers_.get(), [this, request_id, request, pending] {
        if (pending->answered) {
            return;
        }
        pending->answered = true;
        {
            const std::lock_guard lock(running_mutex_);
            pending->given_up = true;
            // Cancels only when this request is the one in progress; otherwise the call cut short
            // would be another request's.
            if (running_ == pending.get()) {
                store_.cancel();
            }
        }
        // Rounds down to whole seconds: a limit of 1500 ms is reported as 1.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(answer_limit_);
        ORVELLA_LOG_ERROR(secret, fmt::format("secret request unanswered category=timeout "
                                              "seconds={}",
                                              seconds.count()));
        resolver_.answer(
            request_id, unanswered(request, fmt::format("Secret Service did not answer within {} s",
                                                        seconds.count())));
    });
}

// Blocks for as long as the store does and takes neither the mutex nor the time limit; those
// belong to execute(). Log lines name the kind, not the account or the value.
SecretResponse SecretExecutor::perform(const SecretRequest& request) {
    return orvella::visit(
        Overloaded{
            [&](const SecretRequest::Fetch& fetch) -> SecretResponse {
                const auto kind = diagnostic_secret_kind(fetch.key.value);
                ORVELLA_LOG_DEBUG(secret, fmt::format("fetching secret kind={}", kind));
                auto found = store_.fetch(fetch.key.value);
                if (!found) {
                    ORVELLA_LOG_ERROR(
                        secret,
                        fmt::format("secret fetch failed kind={} category=secret_service", kind));
                    return {SecretResponse::FetchError{fetch.key, found.error().message}};
                }
                // The outer result says whether the store could be read, the inner optional
                // whether it had the item. Merging the two would report an unreachable keyring as
                // a missing secret.
                if (!found.value()) {
                    ORVELLA_LOG_DEBUG(secret, fmt::format("secret not found kind={}", kind));
                    return {SecretResponse::Missing{fetch.key}};
                }
                ORVELLA_LOG_DEBUG(secret, fmt::format("secret fetched kind={}", kind));
                return {SecretResponse::Fetched{{fetch.key, std::move(*found.value())}}};
            },
            [&](const SecretRequest::Store& store) -> SecretResponse {
                const auto kind = diagnostic_secret_kind(store.secret.key.value);
                ORVELLA_LOG_DEBUG(secret, fmt::format("storing secret kind={}", kind));
                auto stored = store_.store(store.secret.key.value, store.secret.value);
                if (!stored) {
                    ORVELLA_LOG_ERROR(
                        secret,
                        fmt::format("secret store failed kind={} category=secret_service", kind));
                    return {SecretResponse::StoreError{stored.error().message}};
                }
                ORVELLA_LOG_INFO(secret, fmt::format("secret stored kind={}", kind));
                return {SecretResponse::Stored{store.secret.key}};
            },
            [&](const SecretRequest::Delete& remove) -> SecretResponse {
                const auto kind = diagnostic_secret_kind(remove.key.value);
                ORVELLA_LOG_DEBUG(secret, fmt::format("deleting secret kind={}", kind));
                auto removed = store_.remove(remove.key.value);
                if (!removed) {
                    ORVELLA_LOG_ERROR(
                        secret,
                        fmt::format("secret delete failed kind={} category=secret_service", kind));
                    return {SecretResponse::DeleteError{removed.error().message}};
                }
                // Also reached when the store reports success for an account it did not hold.
                ORVELLA_LOG_INFO(secret, fmt::format("secret deleted kind={}", kind));
                return {SecretResponse::Deleted{remove.key}};
            },
        },
        request.value);
}

}  // namespace orvella::capabilities::secret
