// The root stage and scene of a device that signs in or is signed in.
#pragma once

#include <string_view>

#include "app/core/localization/locale.hpp"
#include "app/core/view/scene.hpp"
#include "app/core/view/stage.hpp"

namespace orvella::model::initialized {
namespace authenticating {
class AuthenticatingActivity;
}  // namespace authenticating
namespace authenticated {
class AuthenticatedModel;
}  // namespace authenticated
namespace system {
struct SystemContext;
}  // namespace system
}  // namespace orvella::model::initialized

namespace orvella::view::session_stage {

Stage authenticating(const model::initialized::authenticating::AuthenticatingActivity& activity,
                     localization::Locale locale);

// Follows the model's kind: a device waiting to be admitted signs in in the sign-in window, and a
// session that logs out has no window of its own.
scene::SceneViewModel authenticated_scene(
    const model::initialized::authenticated::AuthenticatedModel& model);

// Loading while the session logs out; the signed-in record otherwise.
Stage authenticated(const model::initialized::authenticated::AuthenticatedModel& model,
                    const model::initialized::system::SystemContext& system,
                    std::string_view locale);

}  // namespace orvella::view::session_stage
