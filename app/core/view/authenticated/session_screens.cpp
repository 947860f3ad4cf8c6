// The activating and failed screens of the signed-in session.
#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"
#include "app/core/view/authenticated/activating.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticated {

ActivatingActivityViewModel ActivatingActivityViewModel::make(
    std::string_view locale, api::client::ClientAccessState access) {
    using account_strings::catalog::translate;
    return {std::string(translate("active.activating", locale)),
            std::string(translate("active.activating.guidance", locale)), access};
}

failed::FailedActivityViewModel failed::FailedActivityViewModel::make(std::string_view locale,
                                                                      std::string reason) {
    using components::command::Command;
    using components::command::CommandAction;
    using model::initialized::authenticated::AuthenticatedEvent;
    using model::initialized::authenticated::failed::FailedEvent;
    const auto failed_event = [](FailedEvent event) {
        return events::authenticated(AuthenticatedEvent{AuthenticatedEvent::Failed{event}});
    };
    return {
        std::string(common_strings::catalog::translate("active.failed.heading", locale)),
        std::move(reason),
        Command{std::string(common_strings::catalog::translate("active.failed.restart", locale)),
                std::nullopt, CommandAction::Proceed,
                failed_event(FailedEvent{FailedEvent::Restart{}}), true},
        Command{std::string(security_strings::catalog::translate("authenticated.logout", locale)),
                icon::AppIcon::Logout, CommandAction::Logout,
                failed_event(FailedEvent{FailedEvent::Logout{}}), true}};
}

}  // namespace orvella::view::authenticated
