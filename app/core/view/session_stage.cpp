/*
 * Maps a signing-in or signed-in model to the root stage and to the window scene that goes with
 * it. For a signed-in model the two are worked out apart, both from its kind, so a change to one
 * needs a look at the other. Nothing is kept between calls: each request projects the model anew,
 * and a failed projection becomes a failed stage.
 */
#include "app/core/view/session_stage.hpp"

#include <string>

#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/initialized/authenticating/authenticating_activity.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "lib/log/log.hpp"
#include "lib/temporal/error.hpp"

namespace orvella::view::session_stage {

namespace {

using Kind = model::initialized::authenticated::AuthenticatedModelKind;

}  // namespace

Stage authenticating(const model::initialized::authenticating::AuthenticatingActivity& activity,
                     localization::Locale locale) {
    return Stage{Stage::Authenticating{
        authenticating::authenticating_activity_view_model(activity, locale)}};
}

scene::SceneViewModel authenticated_scene(
    const model::initialized::authenticated::AuthenticatedModel& model) {
    const auto& kind = model.kind().value;
    if (orvella::holds_alternative<Kind::Activating>(kind)) {
        return scene::SceneViewModel::Authenticating;
    }
    if (orvella::holds_alternative<Kind::LoggingOut>(kind)) {
        return scene::SceneViewModel::Initializing;
    }
    // Kinds not named above fall through to here, so a new kind gets this scene unless it is given
    // a case.
    return scene::SceneViewModel::Active;
}

Stage authenticated(const model::initialized::authenticated::AuthenticatedModel& model,
                    const model::initialized::system::SystemContext& system,
                    std::string_view locale) {
    // Settled before the projection, so a session logging out shows its progress text even where
    // projecting its model would fail.
    if (orvella::holds_alternative<Kind::LoggingOut>(model.kind().value)) {
        return Stage{Stage::Loading{
            std::string(common_strings::catalog::translate("active.logging_out", locale))}};
    }
    auto view = authenticated::authenticated_view_model(model, system);
    if (!view.has_value()) {
        // Logged again at each failing call, since no earlier failure is remembered. The error's
        // own text goes to the log; the stage carries a translated message and no command.
        ORVELLA_LOG_ERROR("view", "workspace calendar projection failed",
                          {{"error", temporal::error::to_string(view.error())}});
        return Stage{Stage::Failed{
            std::string(common_strings::catalog::translate("calendar.projection_failed", locale))}};
    }
    return Stage{Stage::Authenticated{std::move(view.value())}};
}

}  // namespace orvella::view::session_stage
