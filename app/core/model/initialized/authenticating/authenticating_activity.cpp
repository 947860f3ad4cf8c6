#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "app/core/effects/storage/command.hpp"
#include "app/core/model/initialized/authenticating/cloud_file_match.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating {

using effects::storage::files::CloudFile;
using runtime::Command;

namespace {
constexpr auto target = "model::initialized::authenticating";
}  // namespace

AuthenticatingActivity::Started AuthenticatingActivity::start(AuthenticatingStart mode,
                                                              const system::SystemContext&) {
    AuthenticatingActivity activity(std::nullopt);
    if (auto* local = std::get_if<AuthenticatingStart::LocalEncryptedContext>(&mode.value)) {
        ORVELLA_LOG_INFO(target, "starting authentication with local encrypted context");
        activity.encrypted_ = std::move(local->encrypted);
    } else if (auto* rejected = std::get_if<AuthenticatingStart::AfterAuthRejection>(&mode.value)) {
        ORVELLA_LOG_INFO(target, "starting authentication after auth rejection");
        activity.encrypted_ = std::move(rejected->encrypted);
        activity.auth_rejection_ = rejected->reason;
    } else {
        ORVELLA_LOG_INFO(target, "starting fresh authentication");
    }
    return Started::rendering(std::move(activity));
}

AuthenticatingActivity::Started AuthenticatingActivity::start_warm_boot(
    security::SecurityContext security, encrypted::EncryptedContext encrypted,
    effects::storage::files::layout::LocalClientScope scope) {
    ORVELLA_LOG_INFO(target, "warm boot: reading cloud.toml from disk");
    auto read = effects::storage::command::load<AuthenticatingEvent>(
        scope.cloud_file_path(), [](effects::storage::response::StorageReadResponse response) {
            return AuthenticatingEvent{AuthenticatingEvent::CloudFileRead{std::move(response)}};
        });
    AuthenticatingActivity activity(std::move(encrypted));
    activity.warm_boot_ = WarmBoot{std::move(security), std::move(scope)};
    return Started{std::move(activity), std::move(read)};
}

AuthenticatingActivity::Outcome AuthenticatingActivity::update(AuthenticatingActivity activity,
                                                               AuthenticatingEvent event,
                                                               const system::SystemContext&) {
    if (auto* read = std::get_if<AuthenticatingEvent::CloudFileRead>(&event.value);
        read != nullptr && activity.warm_boot_) {
        return read_cloud_file(std::move(activity), std::move(read->response));
    }
    auto command = state_machine::route::invalid<AuthenticatingEvent>(
        "authenticating event before the sign-in flows exist");
    return Outcome::Continuing{std::move(activity), std::move(command)};
}

AuthenticatingActivity::Outcome AuthenticatingActivity::read_cloud_file(
    AuthenticatingActivity activity, effects::storage::response::StorageReadResponse response) {
    using Read = effects::storage::response::FileReadResult<CloudFile>;
    auto read = Read::from_read(std::move(response));
    auto warm_boot = std::move(*activity.warm_boot_);
    activity.warm_boot_.reset();
    if (std::holds_alternative<Read::Missing>(read.value)) {
        ORVELLA_LOG_WARN(
            target, "warm boot: cloud.toml missing — stale credentials, restarting verify-email");
        return Outcome::Continuing::rendering(std::move(activity));
    }
    if (auto* failed = std::get_if<Read::Failed>(&read.value)) {
        ORVELLA_LOG_ERROR(target, "warm boot: cloud.toml parse error: " + failed->message +
                                      " — stale credentials, restarting verify-email");
        return Outcome::Continuing::rendering(std::move(activity));
    }
    auto& cloud_file = std::get<Read::Found>(read.value).record;
    if (!names_scope(cloud_file.snapshot, warm_boot.scope)) {
        ORVELLA_LOG_ERROR(target, "warm boot: cloud.toml does not match current-session.toml");
        activity.failure_ = "local cloud snapshot does not match the selected account";
        return Outcome::Continuing::rendering(std::move(activity));
    }
    ORVELLA_LOG_INFO(target, "warm boot: cloud.toml found, exiting authentication");
    return Outcome::Completing::rendering(AuthenticatingTransition{
        std::move(*activity.encrypted_), std::nullopt, std::move(cloud_file),
        std::move(warm_boot.security), std::move(warm_boot.scope)});
}

std::string AuthenticatingActivity::display_text() const {
    if (failure_) {
        return "unexpected failure: " + *failure_;
    }
    return warm_boot_ ? "warm boot" : "sign-in";
}

}  // namespace orvella::model::initialized::authenticating
