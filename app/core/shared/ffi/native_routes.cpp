/*
 * Takes each request to whoever carries it out: time-zone requests are answered on the spot, the
 * workers are offered the rest in turn, and what none of them takes goes to the shell. A request
 * for the shell that expects an answer leaves its decoder and handle in the pending table, under
 * the identifier the shell will answer with.
 */
#include "app/core/shared/ffi/native_routes.hpp"

#include <utility>

#include "app/core/effects/time/timezone.hpp"
#include "app/core/shared/ffi/framing.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "app/core/shared/timezone.hpp"
#include "app/middleware/asset-runtime/asset_worker.hpp"
#include "app/middleware/document-runtime/document_worker.hpp"
#include "app/middleware/identity-runtime/identity_worker.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::shared::ffi {

// The core owns this object, so a strong reference back to it would keep both alive for good.
NativeRoutes::NativeRoutes(const std::weak_ptr<runtime::EffectResolver>& core,
                           std::unique_ptr<CoreShell> shell)
    : shell_(std::move(shell)),
      workers_{identity_runtime::start_identity_worker(core),
               document_runtime::middleware::start_document_worker(core),
               asset_runtime::start_asset_worker(core)},
      core_(core) {}

void NativeRoutes::route(Outbound request) {
    if (request.effect.holds<effects::time::timezone::TimezoneRequest>()) {
        answer_timezone(std::move(request));
        return;
    }
    const runtime::ResolutionHandle handle(request.answer);
    for (const auto& worker : workers_) {
        // A worker that declines must leave the effect whole, since the same object is offered to
        // the next one and finally to the shell.
        if (worker->take(request.effect, handle)) {
            return;
        }
    }
    send_to_shell(std::move(request));
}

void NativeRoutes::stop_workers() {
    for (const auto& worker : workers_) {
        worker->stop();
    }
}

void NativeRoutes::answer_timezone(Outbound request) {
    const auto core = core_.lock();
    // With no strong reference left the core is ending, and the request is dropped unanswered.
    if (!core) {
        return;
    }
    auto answered = core->resolve(runtime::ResolutionHandle(request.answer),
                                  runtime::EffectPayload::of(timezone::resolve()));
    if (!answered) {
        panic(answered.error());
    }
}

void NativeRoutes::send_to_shell(Outbound request) {
    auto effect = to_native(std::move(request.effect));
    if (!effect) {
        panic("internal error: a request of a kind no route carries out");
    }
    // The builders pair every kind with its way of being answered, so a request that expects
    // an answer always has a decoder for it.
    std::optional<PendingRequests::Entry> entry;
    if (const auto kind = request.answer->kind(); kind != runtime::AnswerKind::none) {
        entry = PendingRequests::Entry{response_decoder(*effect),
                                       runtime::ResolutionHandle(request.answer),
                                       kind == runtime::AnswerKind::stream, armed_timer(*effect)};
    }
    // Issued before the shell is called, because the shell may answer at once. A notification has
    // an empty entry but still gets an identifier.
    const auto id = pending_.issue(std::move(entry));

    auto framed = frame_buffer();
    // Each call carries a list of one request.
    const Requests requests{{Request{id, std::move(*effect)}}};
    if (auto encoded = wire::encode_into(framed, requests); !encoded) {
        panic("could not serialize effect requests: " + encoded.error().message);
    }
    shell_->process_effects(std::move(framed));
}

}  // namespace orvella::shared::ffi
