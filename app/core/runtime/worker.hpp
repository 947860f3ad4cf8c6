// A handler and its dedicated worker thread: requests of one kind are queued and processed one at
// a time in arrival order, each answer re-entering the core on the worker's thread.
//
// Processor supplies the kind: `Request`, `Response`, a default-constructible per-thread state
// with `Response process(const Request&)`, `static Response failure(const Request&, std::string)`
// for requests that find the worker gone, and `static constexpr std::string_view log_target`.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "app/core/runtime/channel.hpp"
#include "app/core/runtime/resolver.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "lib/log/log.hpp"

namespace orvella::runtime {

template <class Processor>
class WorkerHandler {
    using Request = typename Processor::Request;
    using Response = typename Processor::Response;

    struct Pending {
        Request request;
        ResolutionHandle handle;
    };

  public:
    // Starts the worker thread; failing to start it is fatal.
    explicit WorkerHandler(std::weak_ptr<EffectResolver> resolver)
        : resolver_(std::move(resolver)) {
        auto [sender, receiver] = Channel<Pending>::open();
        sender_.emplace(std::move(sender));
        try {
            std::thread(&WorkerHandler::work, std::move(receiver), resolver_).detach();
        } catch (const std::system_error& error) {
            fail_to_spawn(error);
        }
    }

    // Queues the request. When the worker has ended, answers it at once on this thread with the
    // kind's failure response.
    void handle(Request request, ResolutionHandle handle) {
        auto returned = sender_->send(Pending{std::move(request), std::move(handle)});
        if (!returned) {
            return;
        }
        auto failure =
            Processor::failure(returned->request, "worker error: sending on a closed channel");
        const auto resolver = resolver_.lock();
        if (!resolver) {
            return;
        }
        auto resolved = resolver->resolve(returned->handle, std::move(failure));
        if (!resolved) {
            ORVELLA_LOG_ERROR(Processor::log_target, "worker failure could not be resolved",
                              {{"error", resolved.error()}});
        }
    }

  private:
    [[noreturn]] static void fail_to_spawn(const std::system_error& error) {
        shared::panic(std::string("failed to spawn thread: ") + error.what());
    }

    // Failures are answers; a processing step that throws has broken that promise, so the
    // worker stops and later requests get the closed-channel failure.
    static std::optional<Response> process(Processor& processor, const Request& request) {
        try {
            return processor.process(request);
        } catch (const std::exception& error) {
            ORVELLA_LOG_ERROR(Processor::log_target, "worker stopped after an unexpected error",
                              {{"error", error.what()}});
            return std::nullopt;
        }
    }

    static void work(typename Channel<Pending>::Receiver receiver,
                     std::weak_ptr<EffectResolver> resolver) {
        Processor processor;
        while (auto pending = receiver.receive()) {
            auto response = process(processor, pending->request);
            if (!response) {
                return;
            }
            const auto core = resolver.lock();
            if (!core) {
                return;
            }
            auto resolved = core->resolve(pending->handle, std::move(*response));
            if (!resolved) {
                ORVELLA_LOG_ERROR(Processor::log_target, "runtime response could not be resolved",
                                  {{"error", resolved.error()}});
            }
        }
    }

    std::optional<typename Channel<Pending>::Sender> sender_;
    std::weak_ptr<EffectResolver> resolver_;
};

}  // namespace orvella::runtime
