// The outcome of an update that may either keep the state or finish it.
#pragma once

#include <type_traits>
#include <utility>

#include "app/core/runtime/command.hpp"
#include "app/core/state_machine/outcome/completing.hpp"
#include "app/core/state_machine/outcome/continuing.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::state_machine::outcome::dual {

template <class S, class T, class E>
struct Outcome {
    using Continuing = outcome::continuing::ContinuingOutcome<S, E>;
    using Completing = outcome::completing::CompletingOutcome<T, E>;

    Variant<Continuing, Completing> arm;

    // Either arm converts, so a state returns whichever outcome it built.
    Outcome(Continuing kept)  // NOLINT(google-explicit-constructor)
        : arm(std::in_place_index<0>, std::move(kept)) {}
    Outcome(Completing finished)  // NOLINT(google-explicit-constructor)
        : arm(std::in_place_index<1>, std::move(finished)) {}

    static Outcome continuing(S state) {
        return Continuing{std::move(state), runtime::Command<E>::done()};
    }

    static Outcome completing(T transition) { return Completing::done(std::move(transition)); }

    bool is_continuing() const { return arm.index() == 0; }

    // Runs `first` before the outcome's own command, in either arm.
    Outcome prepend_command(runtime::Command<E> first) && {
        orvella::visit(
            [&first](auto& chosen) {
                chosen.command =
                    runtime::Command<E>::all(std::move(first), std::move(chosen.command));
            },
            arm);
        return std::move(*this);
    }

    // Lifts the command's events into a parent's event type; state and transition are untouched.
    template <class Lift>
    auto map_event(Lift lift) && {
        using E2 = std::remove_cvref_t<std::invoke_result_t<Lift&, E>>;
        using Mapped = Outcome<S, T, E2>;
        if (auto* kept = orvella::get_if<0>(&arm)) {
            return Mapped(std::move(*kept).map_event(std::move(lift)));
        }
        auto& finished = orvella::get<1>(arm);
        return Mapped(typename Mapped::Completing{
            std::move(finished.transition), std::move(finished.command).map(std::move(lift))});
    }

    // Maps the kept state with the first mapping or the transition with the second; the command
    // is untouched.
    template <class MapState, class MapTransition>
    auto map_value(MapState map_state, MapTransition map_transition) && {
        using S2 = std::remove_cvref_t<std::invoke_result_t<MapState&, S&&>>;
        using T2 = std::remove_cvref_t<std::invoke_result_t<MapTransition&, T&&>>;
        using Mapped = Outcome<S2, T2, E>;
        if (auto* kept = orvella::get_if<0>(&arm)) {
            return Mapped(std::move(*kept).map_value(std::move(map_state)));
        }
        auto& finished = orvella::get<1>(arm);
        return Mapped(typename Mapped::Completing{map_transition(std::move(finished.transition)),
                                                  std::move(finished.command)});
    }

    // Turns either arm into one value with that arm's handler and returns it with the command.
    template <class OnContinuing, class OnCompleting>
    auto fold(OnContinuing on_continuing, OnCompleting on_completing) && {
        using R = std::common_type_t<std::invoke_result_t<OnContinuing&, S&&>,
                                     std::invoke_result_t<OnCompleting&, T&&>>;
        using Folded = std::pair<R, runtime::Command<E>>;
        if (auto* kept = orvella::get_if<0>(&arm)) {
            return Folded(on_continuing(std::move(kept->state)), std::move(kept->command));
        }
        auto& finished = orvella::get<1>(arm);
        return Folded(on_completing(std::move(finished.transition)), std::move(finished.command));
    }
};

}  // namespace orvella::state_machine::outcome::dual
