#include "app/core/model/initialized/authenticated/active/active_model.hpp"

#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated::active {

namespace {
constexpr auto target = "model::initialized::authenticated::active";
}  // namespace

ActiveModel::Started ActiveModel::start(
    const effects::storage::files::layout::LocalClientScope&,
    std::optional<encryption::recovery_key::RecoveryKeyPayload> recovery_key) {
    ORVELLA_LOG_INFO(target, "entering active model");
    return Started{ActiveModel(std::move(recovery_key)),
                   runtime::Command<ActiveModelEvent>::done()};
}

ActiveModel::Outcome ActiveModel::update(ActiveModel model, ActiveModelEvent,
                                         const ActiveContext&) {
    auto command = state_machine::route::invalid<ActiveModelEvent>(
        "active event before the workspace can be opened");
    return Outcome::Continuing{std::move(model), std::move(command)};
}

std::string to_string(const ActiveModel&) {
    return "active (bootstrapping)";
}

}  // namespace orvella::model::initialized::authenticated::active
