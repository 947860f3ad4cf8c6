#include "app/core/model/initialized/authenticating/authenticating_activity_kind.hpp"

#include "app/core/model/initialized/authenticating/recovery/recovery_workflow.hpp"
#include "app/core/model/initialized/authenticating/registration/register_screen.hpp"
#include "app/core/model/initialized/authenticating/store/storing_security_context.hpp"

namespace orvella::model::initialized::authenticating {

namespace {
using Kind = AuthenticatingActivityKind;
}  // namespace

std::string to_string(const AuthenticatingActivityKind& kind) {
    return orvella::visit(
        [](const auto& value) -> std::string {
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, Kind::VerifyEmail>) {
                return "verify email: " + verify::to_string(value.screen);
            } else if constexpr (std::is_same_v<Value, Kind::Register>) {
                return "register: " + registration::to_string(*value.screen);
            } else if constexpr (std::is_same_v<Value, Kind::ReadingCloudFile>) {
                return "reading cloud.toml";
            } else if constexpr (std::is_same_v<Value, Kind::Store>) {
                return "store: " + store::to_string(*value.storing);
            } else if constexpr (std::is_same_v<Value, Kind::Recovery>) {
                return "recovery: " + value.workflow->display_text();
            } else {
                return "unexpected failure: " + value.message;
            }
        },
        kind.value);
}

}  // namespace orvella::model::initialized::authenticating
