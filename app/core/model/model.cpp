#include "app/core/model/model.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::model {

using runtime::Command;

namespace {

constexpr auto target = "model";

Event initializing_event(initializing::InitializingEvent event) {
    return Event{Event::Initializing{std::move(event)}};
}

Command<Event> fetch_now() {
    return effects::time::command::now<Event>([](effects::time::TimeResponse response) {
        return initializing_event(
            {initializing::InitializingEvent::TimeFetched{std::move(response)}});
    });
}

}  // namespace

Command<Event> Model::update(Event event) {
    return std::visit(
        [this](auto&& payload) -> Command<Event> {
            using Payload = std::remove_cvref_t<decltype(payload)>;
            if constexpr (std::is_same_v<Payload, Event::Start>) {
                return start(std::move(payload));
            } else if constexpr (std::is_same_v<Payload, Event::DefaultSelectionBehaviorChanged>) {
                return update_default_selection_behavior(payload.behavior);
            } else if constexpr (std::is_same_v<Payload, Event::TimeChanged>) {
                ORVELLA_LOG_INFO(target, "ignoring time change before initialization completed");
                return Command<Event>::done();
            } else if constexpr (std::is_same_v<Payload, Event::Initializing>) {
                return update_initializing(std::move(payload.event));
            } else {
                return state_machine::route::invalid<Event>(
                    "initialized event received outside initialized state");
            }
        },
        std::move(event.value));
}

Command<Event> Model::start(Event::Start settings) {
    ORVELLA_LOG_INFO(target, "starting initialization");
    const auto* overridden = std::get_if<effects::time::timezone::TimezoneSelection::Overridden>(
        &settings.timezone.value);
    std::optional<effects::time::timezone::TimezoneResponse> zone;
    if (overridden != nullptr) {
        zone = effects::time::timezone::TimezoneResponse{
            effects::time::timezone::TimezoneResponse::Resolved{overridden->zone}};
    }
    phase_ = Initializing{std::move(settings), zone, std::nullopt};
    if (zone) {
        return Command<Event>::all(effects::render<Event>(), fetch_now());
    }
    return Command<Event>::all(
        effects::render<Event>(),
        effects::time::command::resolve_timezone<Event>(
            [](effects::time::timezone::TimezoneResponse response) {
                return initializing_event(
                    {initializing::InitializingEvent::TimezoneResolved{std::move(response)}});
            }));
}

Command<Event> Model::update_initializing(initializing::InitializingEvent event) {
    auto* initializing = std::get_if<Initializing>(&phase_);
    if (initializing == nullptr) {
        return state_machine::route::invalid<Event>(
            "initializing event received outside initializing state");
    }
    if (auto* resolved =
            std::get_if<initializing::InitializingEvent::TimezoneResolved>(&event.value)) {
        initializing->timezone = std::move(resolved->response);
        return fetch_now();
    }
    auto& fetched = std::get<initializing::InitializingEvent::TimeFetched>(event.value);
    if (const auto* now = std::get_if<effects::time::TimeResponse::Now>(&fetched.response.value)) {
        initializing->now = now->instant;
    }
    return effects::render<Event>();
}

Command<Event> Model::update_default_selection_behavior(
    workspace_activity::selection::DefaultSelectionBehavior behavior) {
    auto* initializing = std::get_if<Initializing>(&phase_);
    if (initializing == nullptr) {
        return Command<Event>::done();
    }
    initializing->settings.default_selection_behavior = behavior;
    return effects::render<Event>();
}

}  // namespace orvella::model
