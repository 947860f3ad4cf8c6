/*
 * Applies one event to the name prompt: an edit replaces the content of one field, and any other
 * event counts as a submit. A submit completes only when both fields resolve to text; otherwise
 * the stage carries on. The completion holds just the names, so a caller that moves the stage in
 * must keep its token and ids itself.
 */
#include "app/core/model/initialized/authenticating/registration/enter_name.hpp"

#include <utility>

#include "app/core/effects/request.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::registration::enter_name {

namespace {
constexpr auto target = "model::initialized::authenticating::registration::enter_name";
}  // namespace

EnterNameStage::Outcome EnterNameStage::update(EnterNameStage stage, EnterNameEvent event) {
    if (auto* first = orvella::get_if<EnterNameEvent::FirstName>(&event.value)) {
        stage.screen.first_name.set_content(std::move(first->content));
    } else if (auto* last = orvella::get_if<EnterNameEvent::LastName>(&event.value)) {
        stage.screen.last_name.set_content(std::move(last->content));
    } else {
        auto first_name = stage.screen.first_name.resolved_trimmed_text();
        auto last_name = stage.screen.last_name.resolved_trimmed_text();
        // With "Ana" and a blank last name the second lookup gives nothing, so the prompt stays
        // open.
        if (first_name && last_name) {
            return Outcome::Completing::rendering(
                EnteredNames{std::move(first_name).value(), std::move(last_name).value()});
        }
        ORVELLA_LOG_WARN(target,
                         "name submit fired with invalid fields; the view should gate this on "
                         "can_submit");
    }
    return Outcome::Continuing::rendering(std::move(stage));
}

}  // namespace orvella::model::initialized::authenticating::registration::enter_name
