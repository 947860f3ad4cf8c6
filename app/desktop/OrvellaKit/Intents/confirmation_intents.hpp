// The intents that change the workspace only once the person confirms the core's plan: making a
// contact active or inactive, deleting a contact, ending and deleting an action. The intent's call
// sends the command and answers with the plan: its confirmation token, the intent's summary
// naming the plan's contact or action ("Delete Tea"), the prompt (the core's title, message and
// impact summary joined by blank lines), the confirm and cancel labels and whether the change
// destroys. Confirm with the token carries the plan out and answers with the
// intent's result; Decline drops it, and nothing reaches the core. A next action the change needs
// is taken from the intent's parameters before the plan is offered; one that is missing is asked
// for with the plan's own question.
#pragma once

#include <string>

#include "app/core/localization/locale.hpp"
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"

namespace orvella::view::authenticated::active::ready::integration::confirmation {
struct IntegrationConfirmationViewModel;
}  // namespace orvella::view::authenticated::active::ready::integration::confirmation

namespace orvella::kit::intents {

class IntentsService;
class IntegrationClient;

void install_confirmation_intents(IntentsService& service, IntegrationClient& client,
                                  localization::Locale locale);

// The refusal of an answer that is not the awaited one, in either step of the exchange.
IntentError confirmation_rejection(const Answer& answer, localization::Locale locale);

// The title, message and impact summary, joined by two line feeds each, as the core gave them.
std::string confirmation_prompt(const view::authenticated::active::ready::integration::
                                    confirmation::IntegrationConfirmationViewModel& plan);

}  // namespace orvella::kit::intents
