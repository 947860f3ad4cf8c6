#include "app/core/shared/ffi/native_routes.hpp"

#include <type_traits>
#include <utility>
#include <variant>

#include "app/core/shared/ffi/framing.hpp"
#include "app/core/shared/logging/panic.hpp"
#include "app/core/shared/timezone.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::shared::ffi {

NativeRoutes::NativeRoutes(const std::weak_ptr<runtime::EffectResolver>& core,
                           std::unique_ptr<CoreShell> shell)
    : shell_(std::move(shell)), identity_(core), document_(core), asset_(core), core_(core) {}

void NativeRoutes::route(Outbound request) {
    // The kind decides the route; the branches that take the whole request leave the payload
    // untouched after moving it.
    std::visit(
        [&](auto& payload) {
            using Kind = std::remove_cvref_t<decltype(payload)>;
            runtime::ResolutionHandle handle(request.answer);
            if constexpr (std::is_same_v<Kind, effects::time::timezone::TimezoneRequest>) {
                answer_timezone(std::move(request));
            } else if constexpr (std::is_same_v<Kind, effects::identity::IdentityRequest>) {
                identity_.handle(std::move(payload), std::move(handle));
            } else if constexpr (std::is_same_v<Kind, effects::document::DocumentRequest>) {
                document_.handle(std::move(payload), std::move(handle));
            } else if constexpr (std::is_same_v<Kind, effects::asset::AssetRequest>) {
                asset_.handle(std::move(payload), std::move(handle));
            } else {
                send_to_shell(std::move(request));
            }
        },
        request.effect);
}

void NativeRoutes::answer_timezone(Outbound request) {
    const auto core = core_.lock();
    if (!core) {
        return;
    }
    auto answered = core->resolve(runtime::ResolutionHandle(request.answer), timezone::resolve());
    if (!answered) {
        panic(answered.error());
    }
}

void NativeRoutes::send_to_shell(Outbound request) {
    auto effect = to_native(std::move(request.effect));
    // The builders pair every kind with its way of being answered, so a request that expects
    // an answer always has a decoder for it.
    std::optional<PendingRequests::Entry> entry;
    if (const auto kind = request.answer->kind(); kind != runtime::AnswerKind::none) {
        entry = PendingRequests::Entry{response_decoder(*effect),
                                       runtime::ResolutionHandle(request.answer),
                                       kind == runtime::AnswerKind::stream};
    }
    const auto id = pending_.issue(std::move(entry));

    auto framed = frame_buffer();
    const Requests requests{{Request{id, std::move(*effect)}}};
    if (auto encoded = wire::encode_into(framed, requests); !encoded) {
        panic("could not serialize effect requests: " + encoded.error().message);
    }
    shell_->process_effects(std::move(framed));
}

}  // namespace orvella::shared::ffi
