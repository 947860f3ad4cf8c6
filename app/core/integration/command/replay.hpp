// Replaying a form: the windows' workflow is fed, one at a time, the events a person would
// produce with the request's values, until it ends or the events run out. The replayed steps'
// own commands only ask for renders of a workflow no window shows, so they are dropped.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/core/forms/date/date_picker.hpp"
#include "app/core/forms/text/content.hpp"
#include "app/core/integration/command/progress.hpp"
#include "lib/log/log.hpp"

namespace orvella::integration::command::replay {

// What the workflow came to: its end, or the state it was left in when the events ran out.
template <class State, class Transition>
struct Replayed {
    std::optional<Transition> ended;
    std::optional<State> open;
};

// `step` (state, event) -> the workflow's dual outcome.
template <class State, class Event, class Step>
auto run(State state, std::vector<Event> events, Step step) {
    using Outcome = std::invoke_result_t<Step&, State&&, Event&&>;
    using Transition =
        std::remove_cvref_t<decltype(std::declval<typename Outcome::Completing&>().transition)>;
    std::optional<State> current(std::move(state));
    for (auto& event : events) {
        auto outcome = step(std::move(*current), std::move(event));
        if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
            current.emplace(std::move(kept->state));
            continue;
        }
        return Replayed<State, Transition>{std::move(orvella::get<1>(outcome.arm).transition),
                                           std::nullopt};
    }
    return Replayed<State, Transition>{std::nullopt, std::move(current)};
}

// Text as a person types it.
inline forms::forms::text::content::TextContent typed(std::string text) {
    return {std::move(text), forms::forms::text::content::ContentSource::User};
}

// The date picker's three steps to a date: the custom option, its expression typed, submitted.
inline std::vector<forms::forms::date::date_picker::DatePickerEvent> date_events(
    const std::string& text) {
    using E = forms::forms::date::date_picker::DatePickerEvent;
    using Option = forms::forms::date::date_picker::DatePickerOption;
    return {E{E::Select{Option{Option::Custom{}}}}, E{E::EditExpression{text}},
            E{E::SubmitExpression{}}};
}

// Valid input that did not bring the workflow to its end: logged as an error.
inline CommandProgress incomplete(const char* message) {
    ORVELLA_LOG_ERROR("integration::command", message);
    return CommandProgress::failed({CommandFailure::WorkflowIncomplete{}});
}

// Events run out: invalid input unless the form could have been saved.
inline CommandProgress exhausted(bool could_save, const char* message) {
    if (could_save) {
        return incomplete(message);
    }
    return CommandProgress::failed({CommandFailure::InvalidInput{}});
}

}  // namespace orvella::integration::command::replay
