// A handler and its dedicated worker thread: requests of one kind are queued and processed one at
// a time in arrival order, each answer re-entering the core on the worker's thread. The handler
// owns its thread: stopping it (or dropping it) returns only once the thread has ended, so the
// core outlives every worker that may call it.
//
// Processor supplies the kind: `Request`, `Response`, a default-constructible per-thread state
// with `Response process(Request&)`, `static Response failure(const Request&, std::string)` for
// requests that find the worker gone, and `static constexpr std::string_view log_target`; it may
// add `void after_answer() noexcept`, work run once each answer is handed over.
// Processing may move the request's payload on, but must leave what `failure` reads, since a
// processing step that throws is answered with the failure of the same request.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "app/core/runtime/channel.hpp"
#include "app/core/runtime/effect_payload.hpp"
#include "app/core/runtime/resolver.hpp"
#include "app/core/runtime/worker_port.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "lib/log/log.hpp"
#include "lib/result/result.hpp"

namespace orvella::runtime {

template <class Processor>
class WorkerHandler final : public WorkerPort {
  public:
    using Request = typename Processor::Request;
    using Response = typename Processor::Response;

    // Starts the worker thread; failing to start it is fatal.
    explicit WorkerHandler(std::weak_ptr<EffectResolver> resolver)
        : resolver_(std::move(resolver)) {
        auto [sender, receiver] = Channel<Pending>::open();
        sender_.emplace(std::move(sender));
        try {
            thread_ = std::thread(&WorkerHandler::work, std::move(receiver), resolver_);
        } catch (const std::system_error& error) {
            fail_to_spawn(error);
        }
    }

    WorkerHandler(const WorkerHandler&) = delete;
    WorkerHandler& operator=(const WorkerHandler&) = delete;
    ~WorkerHandler() override { stop(); }

    // Closes the queue and waits for the worker thread to end. A request it is busy with runs to
    // its end unanswered, queued ones are dropped, and later ones are answered at once with the
    // kind's failure.
    void stop() override {
        sender_->close();
        if (!thread_.joinable()) {
            return;
        }
        // The core released from within one of this worker's own answers: the thread cannot wait
        // for itself, and it keeps nothing of the handler's, so it ends on its own.
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }

    bool take(EffectPayload& request, const ResolutionHandle& resolution) override {
        auto* typed = request.get_if<Request>();
        if (typed == nullptr) {
            return false;
        }
        handle(std::move(*typed), resolution);
        return true;
    }

    // Queues the request. When the worker has ended, answers it at once on this thread with the
    // kind's failure response.
    void handle(Request request, ResolutionHandle handle) {
        auto returned = sender_->send(Pending{std::move(request), std::move(handle)});
        if (returned) {
            answer(resolver_, *returned,
                   Processor::failure(returned->request, std::string(closed_channel)),
                   "worker failure could not be resolved");
        }
    }

  private:
    struct Pending {
        Request request;
        ResolutionHandle handle;
    };

    static constexpr std::string_view closed_channel = "worker error: sending on a closed channel";

    [[noreturn]] static void fail_to_spawn(const std::system_error& error) {
        shared::panic(std::string("failed to spawn thread: ") + error.what());
    }

    // Hands the answer to the core, if it is still there.
    static void answer(const std::weak_ptr<EffectResolver>& resolver, const Pending& pending,
                       Response response, std::string_view failure_record) {
        const auto core = resolver.lock();
        if (!core) {
            return;
        }
        auto resolved = core->resolve(pending.handle, EffectPayload::of(std::move(response)));
        if (!resolved) {
            ORVELLA_LOG_ERROR(Processor::log_target, failure_record, {{"error", resolved.error()}});
        }
    }

    // Failures are answers; a processing step that throws has broken that promise.
    static Result<Response, std::string> process(Processor& processor, Request& request) {
        try {
            return processor.process(request);
        } catch (const std::exception& error) {
            return Unexpected{std::string(error.what())};
        } catch (...) {
            return Unexpected{std::string("unknown error")};
        }
    }

    static void work(typename Channel<Pending>::Receiver receiver,
                     std::weak_ptr<EffectResolver> resolver) {
        Processor processor;
        while (auto pending = receiver.receive()) {
            auto response = process(processor, pending->request);
            if (!response) {
                give_up(receiver, resolver, *pending, response.error());
                return;
            }
            if (receiver.closed()) {
                return;  // stopped while busy: nothing waits for this answer any more
            }
            answer(resolver, *pending, std::move(response).value(),
                   "runtime response could not be resolved");
            if constexpr (requires { processor.after_answer(); }) {
                processor.after_answer();
            }
        }
    }

    // A worker whose processing threw cannot be trusted with more work: it ends as a worker
    // thread that died would, but nothing waits forever. The request it was on fails with the
    // error, the queued ones as if they had found it gone, and later ones find the channel closed.
    static void give_up(typename Channel<Pending>::Receiver& receiver,
                        const std::weak_ptr<EffectResolver>& resolver, const Pending& current,
                        const std::string& error) {
        ORVELLA_LOG_ERROR(Processor::log_target, "worker stopped after an unexpected error",
                          {{"error", error}});
        auto queued = receiver.close();
        answer(resolver, current, Processor::failure(current.request, "worker error: " + error),
               "runtime response could not be resolved");
        for (const auto& left : queued) {
            answer(resolver, left, Processor::failure(left.request, std::string(closed_channel)),
                   "worker failure could not be resolved");
        }
    }

    std::optional<typename Channel<Pending>::Sender> sender_;
    std::weak_ptr<EffectResolver> resolver_;
    std::thread thread_;
};

}  // namespace orvella::runtime
