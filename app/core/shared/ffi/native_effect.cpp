/*
 * Turns a type-erased request into the typed envelope for the shell and picks the reader for its
 * answer. The envelope's variant drives both steps: its alternatives are tried against the request
 * in turn, and the one that matched then determines the answer type. Decoded answers are erased
 * again, in the form the runtime takes.
 */
#include "app/core/shared/ffi/native_effect.hpp"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/wire.hpp"

namespace orvella::shared::ffi {

namespace {

using NativeKinds = decltype(NativeEffectFfi::value);

// Tries every shell-bound kind in the envelope's order.
template <std::size_t... Index>
std::optional<NativeEffectFfi> native_of(runtime::EffectPayload& request,
                                         std::index_sequence<Index...>) {
    std::optional<NativeEffectFfi> native;
    const auto try_kind = [&]<std::size_t I>() {
        using Kind = orvella::variant_alternative_t<I, NativeKinds>;
        if (auto* typed = request.get_if<Kind>()) {
            native = NativeEffectFfi{NativeKinds(std::in_place_index<I>, std::move(*typed))};
        }
        // True ends the fold below, so no later kind is tried against a payload that has been
        // moved from.
        return native.has_value();
    };
    (try_kind.template operator()<Index>() || ...);
    return native;
}

// Each answer type gets its own instance, whose address serves as the ResponseDecoder. A decoding
// error passes through transform unchanged.
template <class Answer>
Result<runtime::EffectPayload, wire::DecodeError> decode_answer(
    std::span<const std::uint8_t> bytes) {
    return wire::decode<Answer>(bytes, wire::Side::core).transform([](Answer answer) {
        return runtime::EffectPayload::of(std::move(answer));
    });
}

}  // namespace

std::optional<NativeEffectFfi> to_native(runtime::EffectPayload request) {
    return native_of(request, std::make_index_sequence<orvella::variant_size_v<NativeKinds>>{});
}

ResponseDecoder response_decoder(const NativeEffectFfi& effect) {
    return orvella::visit(
        [](const auto& request) -> ResponseDecoder {
            using Answer = effects::AnswerOfT<std::remove_cvref_t<decltype(request)>>;
            if constexpr (std::is_same_v<Answer, effects::NoAnswer>) {
                // A null decoder marks a kind that is never answered, so it must not be called.
                return nullptr;
            } else {
                return &decode_answer<Answer>;
            }
        },
        effect.value);
}

// A notifyAfter with the identifier 7 gives 7; a time request of another form gives nothing.
std::optional<std::uint64_t> armed_timer(const NativeEffectFfi& effect) {
    using effects::time::TimeRequest;
    const auto* time = orvella::get_if<TimeRequest>(&effect.value);
    if (time == nullptr) {
        return std::nullopt;
    }
    if (const auto* at = orvella::get_if<TimeRequest::NotifyAt>(&time->value)) {
        return at->id.value;
    }
    if (const auto* after = orvella::get_if<TimeRequest::NotifyAfter>(&time->value)) {
        return after->id.value;
    }
    return std::nullopt;
}

}  // namespace orvella::shared::ffi
