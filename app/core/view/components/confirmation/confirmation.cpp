/*
 * Builds two of the confirmation states, the review and the unavailable notice, by moving the
 * caller's texts and events into boxed view models. In both, the closing command has the Cancel
 * action and is always enabled, so the user can leave either state.
 */
#include "app/core/view/components/confirmation/confirmation.hpp"

#include <utility>

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::components::confirmation {

ConfirmationViewModel review_confirmation(ConfirmationReviewText text,
                                          ConfirmationSubjectViewModel subject,
                                          ConfirmationInputViewModel input,
                                          std::optional<std::string> failure_message,
                                          ConfirmationReviewCommands commands) {
    // The members of text are moved out one by one, so role can still be read last. can_confirm
    // affects the confirm button alone.
    return {ConfirmationViewModel::Review{ConfirmationReviewViewModel{
        std::move(text.title), std::move(subject), std::move(text.message),
        std::move(text.impact_summary), std::move(input), std::move(failure_message),
        command::Command{std::move(text.confirm_label), std::nullopt, commands.confirm_action,
                         std::move(commands.confirm_event), commands.can_confirm},
        command::Command{std::move(text.cancel_label), std::nullopt, command::CommandAction::Cancel,
                         std::move(commands.cancel_event), true},
        text.role}}};
}

ConfirmationViewModel unavailable_confirmation(std::string title, localization::Locale locale,
                                               wire::Boxed<model::Event> cancel_event) {
    // Only the title comes from the caller; the message and the button label are looked up here,
    // so refused plans share one wording.
    return {ConfirmationViewModel::Unavailable{ConfirmationUnavailableViewModel{
        std::move(title), catalog_text("active.workflow.unavailable", locale),
        command::Command{catalog_text("active.workflow.dismiss", locale), std::nullopt,
                         command::CommandAction::Cancel, std::move(cancel_event), true}}}};
}

}  // namespace orvella::view::components::confirmation
