/*
 * Builds the onboarding step that asks for the user's names and context from three texts, a submit
 * flag and an optional failure. Catalog texts in the given locale become labels, the refusing
 * input helpers turn each text into an input, and the submit event travels inside the button's
 * command. Whether the step may be submitted is decided by the caller.
 */
#include "app/core/view/authenticated/active/ready/workspace_activity/onboard/user/user_screen_view_model.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/primitives/white_space.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/components/catalog/catalog_text.hpp"
#include "app/core/view/components/form/text_refusal.hpp"
#include "app/core/workspace_activity/onboard/activity/onboarding_event.hpp"

namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user {

using components::catalog_text;
using forms::forms::text::content::TextContent;

UserScreenViewModel UserScreenViewModel::make(localization::Locale locale, TextContent first_name,
                                              TextContent last_name, TextContent context,
                                              bool can_submit, std::optional<std::string> failure) {
    using ::orvella::workspace_activity::onboard::OnboardingEvent;
    using ::orvella::workspace_activity::onboard::user::UserScreenEvent;
    // Must run before the return below, which moves first_name into its input. The name is copied
    // into the label's arguments, so a first name typed as " Ada " is passed on as "Ada" while the
    // input keeps the text as given.
    auto context_label = components::catalog_text_with(
        "onboarding.you.context_label", locale,
        {{"first_name", std::string(primitives::text::trim_white_space(first_name.value))}});
    // The values fill the struct's members in declaration order. First and last name have the same
    // type, so swapping them would still compile.
    return {
        catalog_text("onboarding.you.heading", locale),
        catalog_text("onboarding.you.subtext", locale),
        components::form::refusing_line_input(
            catalog_text("workspace.person.first_name_label", locale), std::move(first_name),
            locale),
        components::form::refusing_line_input(
            catalog_text("workspace.person.last_name_label", locale), std::move(last_name), locale),
        components::form::refusing_prose_input(
            std::move(context_label), catalog_text("onboarding.you.context_placeholder", locale),
            std::move(context), locale),
        {catalog_text("onboarding.continue", locale), std::nullopt,
         components::command::CommandAction::Proceed,
         onboarding_root_event(OnboardingEvent{OnboardingEvent::User{{UserScreenEvent::Submit{}}}}),
         can_submit},
        std::move(failure)};
}

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::onboard::user
