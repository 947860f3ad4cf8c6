#include "app/core/shared/ffi/native_effect.hpp"

#include <type_traits>
#include <utility>

#include "app/core/effects/answer_of.hpp"
#include "app/core/effects/wire.hpp"

namespace orvella::shared::ffi {

std::optional<NativeEffectFfi> to_native(effects::Effect effect) {
    return std::visit(
        [](auto&& request) -> std::optional<NativeEffectFfi> {
            using Kind = std::remove_cvref_t<decltype(request)>;
            if constexpr (std::is_constructible_v<decltype(NativeEffectFfi::value), Kind>) {
                return NativeEffectFfi{std::move(request)};
            } else {
                return std::nullopt;
            }
        },
        std::move(effect));
}

namespace {

template <class Answer>
Result<effects::EffectResponse, wire::DecodeError> decode_answer(
    std::span<const std::uint8_t> bytes) {
    return wire::decode<Answer>(bytes, wire::Side::core).transform([](Answer answer) {
        return effects::EffectResponse(std::move(answer));
    });
}

}  // namespace

ResponseDecoder response_decoder(const NativeEffectFfi& effect) {
    return std::visit(
        [](const auto& request) -> ResponseDecoder {
            using Answer = effects::AnswerOfT<std::remove_cvref_t<decltype(request)>>;
            if constexpr (std::is_same_v<Answer, effects::NoAnswer>) {
                return nullptr;
            } else {
                return &decode_answer<Answer>;
            }
        },
        effect.value);
}

}  // namespace orvella::shared::ffi
