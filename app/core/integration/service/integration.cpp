#include "app/core/integration/service/integration.hpp"

#include "app/core/effects/render.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/effects/time/command.hpp"
#include "lib/log/log.hpp"

namespace orvella::integration::integration {

namespace {

constexpr auto integration_log_target = "integration::integration";
constexpr std::uint64_t nanos_per_second = 1'000'000'000;
constexpr effects::time::Duration answer_lifetime{5 * nanos_per_second};

using request::RequestId;
using Command = Integration::Command;

const effects::time::TimerId* elapsed_timer(const effects::time::TimeResponse& outcome) {
    if (const auto* elapsed =
            orvella::get_if<effects::time::TimeResponse::DurationElapsed>(&outcome.value)) {
        return &elapsed->id;
    }
    return nullptr;
}

Command clear_timer(effects::time::TimerId timer, const RequestId& id) {
    return effects::time::command::clear<IntegrationEvent>(
        timer, [id](effects::time::TimeResponse outcome) {
            return IntegrationEvent{IntegrationEvent::TimerElapsed{id, std::move(outcome)}};
        });
}

}  // namespace

bool Integration::contains(const RequestId& id) const {
    if (responses_.contains(id)) {
        ORVELLA_LOG_WARN(integration_log_target, "rejecting duplicate integration request",
                         {{"id", request::debug_string(id)}});
        return true;
    }
    return false;
}

Command Integration::retain(const RequestId& id, Response response) {
    const auto timer = effects::time::command::next_timer_id();
    auto command = effects::time::command::notify_after<IntegrationEvent>(
        timer, answer_lifetime, [id](effects::time::TimeResponse outcome) {
            return IntegrationEvent{IntegrationEvent::TimerElapsed{id, std::move(outcome)}};
        });
    auto [entry, inserted] = responses_.try_emplace(id, RetainedResponse{response, timer});
    if (!inserted) {
        command.append(clear_timer(entry->second.timer, id));
        entry->second = {std::move(response), timer};
    }
    command.append(effects::render<IntegrationEvent>());
    return command;
}

Command Integration::acknowledge(const RequestId& id) {
    const auto found = responses_.find(id);
    if (found == responses_.end()) {
        return Command::done();
    }
    auto command = clear_timer(found->second.timer, id);
    responses_.erase(found);
    command.append(effects::render<IntegrationEvent>());
    return command;
}

Command Integration::timer_elapsed(const RequestId& id,
                                   const effects::time::TimeResponse& outcome) {
    const auto* timer = elapsed_timer(outcome);
    if (timer == nullptr) {
        return Command::done();
    }
    const auto found = responses_.find(id);
    if (found == responses_.end() || found->second.timer != *timer) {
        return Command::done();
    }
    responses_.erase(found);
    return effects::render<IntegrationEvent>();
}

Command Integration::update(IntegrationEvent event, const query::ReadContext& context) {
    using E = IntegrationEvent;
    return orvella::visit(
        [&](auto&& payload) -> Command {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, E::Query>) {
                const auto id = RequestId::from(payload.id);
                if (contains(id)) {
                    return Command::done();
                }
                return retain(id, {Response::Answered{query::read(payload.request, context)}});
            } else if constexpr (std::is_same_v<T, E::Command>) {
                // Commands are not carried out through this desk yet: the caller hears that the
                // workspace cannot take them rather than waiting in vain.
                const auto id = RequestId::from(payload.id);
                if (contains(id)) {
                    return Command::done();
                }
                return retain(id,
                              {Response::CommandFailed{{command::CommandFailure::Unavailable{}}}});
            } else if constexpr (std::is_same_v<T, E::Acknowledge>) {
                return acknowledge(RequestId::from(payload.id));
            } else if constexpr (std::is_same_v<T, E::Confirm> || std::is_same_v<T, E::Decline>) {
                // No confirmation is ever pending while commands are not carried out, so none
                // can be taken.
                const auto id = RequestId::from(payload.id);
                if (contains(id)) {
                    return Command::done();
                }
                return retain(
                    id,
                    {Response::CommandFailed{{command::CommandFailure::ConfirmationExpired{}}}});
            } else if constexpr (std::is_same_v<T, E::TimeFetched>) {
                return Command::done();
            } else {
                return timer_elapsed(payload.id, payload.outcome);
            }
        },
        std::move(event.value));
}

}  // namespace orvella::integration::integration
