/*
 * Runs encoded root events and request answers through the runtime over the root model, then hands
 * the effect requests that result to the routes. Both forms of resolve end at a pending answer:
 * one finds it by the identifier the shell received, the other is given its handle. Updates lock
 * the model exclusively, while the two view methods share the lock. Requests are routed outside
 * the update callback that takes the lock, because routing can lead straight back into an update
 * on the same thread.
 */
#include "app/core/shared/ffi/core_ffi.hpp"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>

#include "app/core/model/model.hpp"
#include "app/core/runtime/runtime.hpp"
#include "app/core/shared/ffi/framing.hpp"
#include "app/core/shared/logging/logging.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "app/core/view/view_model.hpp"
#include "lib/log/log.hpp"
#include "lib/parallel/release.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::shared::ffi {

namespace {

using Pending = runtime::PendingAnswer<model::Event>;

// The slot is untyped, so the cast holds only for handles made from this runtime's pending
// answers. The reference keeps nothing alive: the handle must outlast its use.
Pending& pending_of(const runtime::ResolutionHandle& handle) {
    return *std::static_pointer_cast<Pending>(handle.slot());
}

}  // namespace

struct CoreFFI::Model {
    explicit Model(const parallel::ReleaseGroup& releases)
        : runtime([this, &releases](model::Event event) {
              const std::unique_lock lock(mutex);
              const parallel::ReleaseScope scope(releases);
              return model.update(std::move(event));
          }) {}
    // The runtime's callback captures this, so the object has to stay at one address.
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    std::shared_mutex mutex;
    model::Model model;
    // Declared last and so destroyed first, while the lock and the model its callback uses still
    // exist.
    runtime::Runtime<model::Event> runtime;
};

// releases_ is declared ahead of model_, so the reference the callback keeps stays valid for the
// model's whole life.
CoreFFI::CoreFFI() : model_(std::make_unique<Model>(releases_)) {}

CoreFFI::~CoreFFI() {
    routes_.reset();
    {
        // Dropping the model can itself hand values to the release thread. The scope counts them
        // in this core's group, so the wait below covers them too.
        const parallel::ReleaseScope scope(releases_);
        model_.reset();
    }
    // The old workspaces and projections this core handed over are its own: they are gone
    // before its release returns, while later hand-overs of other cores are not waited for.
    releases_.wait();
}

std::shared_ptr<CoreFFI> CoreFFI::create(std::unique_ptr<CoreShell> shell) {
    setup_logging();
    std::shared_ptr<CoreFFI> core(new CoreFFI());
    // The routes need a weak reference to the core, which exists only once a shared_ptr owns it,
    // so they are added after construction.
    core->routes_ = std::make_unique<NativeRoutes>(core, std::move(shell));
    return core;
}

void CoreFFI::update(std::span<const std::uint8_t> bytes) {
    auto event = wire::decode<model::Event>(bytes, wire::Side::core);
    if (!event) {
        panic("could not deserialize event: " + event.error().message);
    }
    route(model_->runtime.process_event(std::move(event).value()));
}

void CoreFFI::resolve(std::uint32_t id, std::span<const std::uint8_t> bytes) {
    auto answer = routes_->take_answer(id, bytes);
    if (!answer) {
        const auto& error = answer.error();
        panic(orvella::holds_alternative<PendingRequests::NotFound>(error)
                  ? "could not process response: " + PendingRequests::message(error)
                  : "could not deserialize provided effect output: " +
                        PendingRequests::message(error));
    }
    auto settled =
        model_->runtime.process_answer(pending_of(answer->handle), std::move(answer->response));
    if (!settled) {
        // A stream answer that crossed the stream's end: nothing waits for it any more.
        ORVELLA_LOG_WARN("shared::ffi", "ignoring late answer to a concluded request",
                         {{"id", id}, {"error", runtime::to_string(settled.error())}});
        return;
    }
    route(std::move(settled).value());
}

Result<void, std::string> CoreFFI::resolve(const runtime::ResolutionHandle& handle,
                                           runtime::EffectPayload response) {
    // The caller gets a refused answer back as an error, where the shell's form of resolve logs it
    // and carries on.
    auto settled = model_->runtime.process_answer(pending_of(handle), std::move(response));
    if (!settled) {
        return Unexpected{runtime::to_string(settled.error())};
    }
    route(std::move(settled).value());
    return {};
}

void CoreFFI::shut_down() {
    routes_->stop_workers();
}

std::vector<std::uint8_t> CoreFFI::view() {
    auto framed = frame_buffer();
    {
        const std::shared_lock lock(model_->mutex);
        if (auto encoded = wire::encode_into(framed, view::ViewModel::from(model_->model));
            !encoded) {
            panic("could not serialize view model: " + encoded.error().message);
        }
    }
    // The count is known only now that the payload has been encoded after the reserved header.
    write_frame_length(framed);
    return framed;
}

wire::Segments CoreFFI::view_segments() {
    const std::shared_lock lock(model_->mutex);
    auto segments = wire::encode_segments(
        std::make_shared<const view::ViewModel>(view::ViewModel::from(model_->model)));
    if (!segments) {
        panic("could not serialize view model: " + segments.error().message);
    }
    return std::move(segments).value();
}

// Requests go out in the given order, but a time-zone request is answered inside the loop:
// whatever its update asks for is routed before the next request here.
void CoreFFI::route(std::vector<Outbound> requests) {
    for (auto& request : requests) {
        routes_->route(std::move(request));
    }
}

}  // namespace orvella::shared::ffi
