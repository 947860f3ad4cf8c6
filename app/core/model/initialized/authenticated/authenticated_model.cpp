#include "app/core/model/initialized/authenticated/authenticated_model.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticated {

namespace {
constexpr auto target = "model::initialized::authenticated";
}  // namespace

AuthenticatedModel::Started AuthenticatedModel::start(
    authenticating::AuthenticatingTransition session, const system::SystemContext&) {
    return Started::rendering(AuthenticatedModel(std::move(session)));
}

AuthenticatedModel::Outcome AuthenticatedModel::update_with_context(AuthenticatedModel model,
                                                                    AuthenticatedEvent event,
                                                                    const system::SystemContext&) {
    if (std::holds_alternative<AuthenticatedEvent::Logout>(event.value)) {
        ORVELLA_LOG_INFO(target,
                         "logging out, deleting security secrets and local workspace files");
        return Outcome::completing(AuthenticatedTransition{AuthenticatedTransition::LoggedOut{}});
    }
    auto command = state_machine::route::invalid<AuthenticatedEvent>(
        "authenticated event before the session states exist");
    return Outcome::Continuing{std::move(model), std::move(command)};
}

std::string AuthenticatedModel::display_text() const {
    return session_.encrypted.is_unlocked() ? "authenticated (unlocked)" : "authenticated (locked)";
}

}  // namespace orvella::model::initialized::authenticated
