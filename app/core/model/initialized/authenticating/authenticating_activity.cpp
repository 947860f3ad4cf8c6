#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating {

using runtime::Command;

namespace {
constexpr auto target = "model::initialized::authenticating";
}  // namespace

AuthenticatingActivity::Started AuthenticatingActivity::start(StartMode mode,
                                                              const system::SystemContext&) {
    std::optional<encrypted::EncryptedContext> found;
    if (auto* local = std::get_if<StartMode::WithLocalEncryptedContext>(&mode.value)) {
        ORVELLA_LOG_INFO(target, "starting authentication with local encrypted context");
        found = std::move(local->encrypted);
    } else if (auto* rejected = std::get_if<StartMode::AfterAuthRejection>(&mode.value)) {
        ORVELLA_LOG_INFO(target, "starting authentication after auth rejection");
        found = std::move(rejected->encrypted);
    } else {
        ORVELLA_LOG_INFO(target, "starting fresh authentication");
    }
    return Started::rendering(AuthenticatingActivity(std::move(found)));
}

// Until the session states read cloud.toml, the stored credentials are taken as they are: the
// activity reports the stored file read at once and moves on.
AuthenticatingActivity::Started AuthenticatingActivity::start_warm_boot(
    security::SecurityContext security, encrypted::EncryptedContext encrypted,
    effects::storage::files::layout::LocalClientScope scope) {
    ORVELLA_LOG_INFO(target, "warm boot: reading cloud.toml from disk");
    return Started{AuthenticatingActivity(std::move(encrypted),
                                          WarmBoot{std::move(security), std::move(scope)}),
                   Command<AuthenticatingEvent>::event({AuthenticatingEvent::CloudFileRead{}})};
}

AuthenticatingActivity::Outcome AuthenticatingActivity::update(AuthenticatingActivity activity,
                                                               AuthenticatingEvent event,
                                                               const system::SystemContext&) {
    if (std::holds_alternative<AuthenticatingEvent::CloudFileRead>(event.value) &&
        activity.warm_boot_ && activity.encrypted_) {
        return Outcome::completing(AuthenticatingTransition{
            std::move(activity.warm_boot_->security), std::move(*activity.encrypted_),
            std::move(activity.warm_boot_->scope)});
    }
    auto command = state_machine::route::invalid<AuthenticatingEvent>(
        "authenticating event before the sign-in flows exist");
    return Outcome::Continuing{std::move(activity), std::move(command)};
}

std::string AuthenticatingActivity::display_text() const {
    return warm_boot_ ? "warm boot" : "sign-in";
}

}  // namespace orvella::model::initialized::authenticating
