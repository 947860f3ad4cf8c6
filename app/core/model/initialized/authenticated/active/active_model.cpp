#include "app/core/model/initialized/authenticated/active/active_model.hpp"

#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model::initialized::authenticated::active {

namespace {
constexpr auto target = "model::initialized::authenticated::active";

ActiveModelEvent lift_bootstrap(bootstrapping::ActiveModelBootstrapEvent event) {
    return {ActiveModelEvent::Bootstrap{std::move(event)}};
}
}  // namespace

ActiveModel::Started ActiveModel::start(
    const effects::storage::files::layout::LocalClientScope& scope,
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key) {
    ORVELLA_LOG_INFO(target, "entering active model");
    auto started = bootstrapping::ActiveModelBootstrap::start(scope, std::move(recovery_key));
    return Started{ActiveModel(std::move(started.state)),
                   std::move(started.command).map(lift_bootstrap)};
}

ActiveModel::Outcome ActiveModel::update(ActiveModel model, ActiveModelEvent event,
                                         const ActiveContext& context) {
    auto* bootstrap_event = orvella::get_if<ActiveModelEvent::Bootstrap>(&event.value);
    if (bootstrap_event == nullptr) {
        auto command = state_machine::route::invalid<ActiveModelEvent>(
            "active event " + to_string(event) + " but model is " + to_string(model));
        return Outcome::Continuing{std::move(model), std::move(command)};
    }
    const bootstrapping::BootstrapContext bootstrap_context{
        context.snapshot, context.encrypted, context.scope, context.api_base_url, context.security};
    auto outcome =
        bootstrapping::ActiveModelBootstrap::update(
            std::move(model.bootstrap_), std::move(bootstrap_event->event), bootstrap_context)
            .map_event(lift_bootstrap);
    if (auto* kept = orvella::get_if<0>(&outcome.arm)) {
        return Outcome::Continuing{ActiveModel(std::move(kept->state)), std::move(kept->command)};
    }
    auto& finished = orvella::get<1>(outcome.arm);
    return Outcome::Completing{
        ActiveTransition{ActiveTransition::Failed{std::move(finished.transition.reason)}},
        std::move(finished.command)};
}

std::string to_string(const ActiveModel& model) {
    return "active (bootstrapping " + bootstrapping::to_string(model.bootstrap()) + ")";
}

std::string to_string(const ActiveModelEvent& event) {
    if (const auto* bootstrap = orvella::get_if<ActiveModelEvent::Bootstrap>(&event.value)) {
        return "bootstrap (" + bootstrapping::to_string(bootstrap->event) + ")";
    }
    return "ready (" +
           wire::debug_string(*orvella::get<ActiveModelEvent::Ready>(event.value).event) + ")";
}

}  // namespace orvella::model::initialized::authenticated::active
