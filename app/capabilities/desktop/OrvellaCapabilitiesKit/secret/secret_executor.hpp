// Carries out the core's secret requests against a secret store on a thread of its own, in order,
// and answers each on the main thread, so a slow keyring or one waiting for an unlock prompt never
// stops the window: a missing item is `missing` on fetch and `deleted` on delete, never a failure;
// a request the store has not answered within the limit is answered with its failure case (and
// the store's call is cancelled).
#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/serial_worker.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_store.hpp"

class QObject;

namespace orvella::capabilities::secret {

// The kind of item an account names, for log lines that must not show the account itself.
std::string_view diagnostic_secret_kind(std::string_view account);

// Long enough for a person to answer an unlock prompt; a keyring that has not answered by then
// will not.
inline constexpr std::chrono::milliseconds secret_answer_limit = std::chrono::seconds(60);

class SecretExecutor final : public SecretExecutorPort {
  public:
    SecretExecutor(Resolver& resolver, SecretStore& store,
                   std::chrono::milliseconds answer_limit = secret_answer_limit);
    SecretExecutor(const SecretExecutor&) = delete;
    SecretExecutor& operator=(const SecretExecutor&) = delete;
    // Cancels the call in progress and waits for it; answers not yet given are dropped.
    ~SecretExecutor() override;
    void execute(std::uint32_t request_id, const effects::secret::SecretRequest& request) override;

    // The answer to one request, at once, on the calling thread.
    effects::secret::SecretResponse perform(const effects::secret::SecretRequest& request);

  private:
    struct Pending;

    Resolver& resolver_;
    SecretStore& store_;
    std::chrono::milliseconds answer_limit_;
    // Main thread only: cleared when the executor ends, so answers posted later are dropped.
    std::shared_ptr<bool> alive_;
    // Owns the time limits' timers, which end with it.
    std::unique_ptr<QObject> timers_;
    std::mutex running_mutex_;
    // The request whose store call is in progress, under running_mutex_.
    const Pending* running_ = nullptr;
    // Under running_mutex_: the executor is ending, so no further call starts.
    bool closing_ = false;
    // Last, so that it ends first.
    SerialWorker worker_;
};

}  // namespace orvella::capabilities::secret
