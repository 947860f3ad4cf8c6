#include "app/core/view/components/confirmation/confirmation.hpp"

#include <utility>

#include "app/core/view/components/catalog/catalog_text.hpp"

namespace orvella::view::components::confirmation {

ConfirmationViewModel unavailable_confirmation(std::string title, localization::Locale locale,
                                               wire::Boxed<model::Event> cancel_event) {
    return {ConfirmationViewModel::Unavailable{ConfirmationUnavailableViewModel{
        std::move(title), catalog_text("active.workflow.unavailable", locale),
        command::Command{catalog_text("active.workflow.dismiss", locale), std::nullopt,
                         command::CommandAction::Cancel, std::move(cancel_event), true}}}};
}

}  // namespace orvella::view::components::confirmation
