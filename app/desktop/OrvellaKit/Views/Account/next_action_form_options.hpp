// What the next-action form of a confirmation sends and how its controls are named. Its confirm
// command tells the workflow: activating a contact is the contact-lifecycle confirmation, any
// other the action-delete one. The form's one text field is the event's name; choosing the mode
// sends the choice's own commands.
#pragma once

#include <QString>

#include "app/core/view/components/command.hpp"
#include "app/desktop/OrvellaKit/Components/form_view.hpp"

namespace orvella::kit::account {

enum class NextActionWorkflow { ContactLifecycle, ActionDelete };

NextActionWorkflow next_action_workflow(view::components::command::CommandAction confirm);

// "contact.lifecycle.nextaction.choice", "action.delete.nextaction.event.input", …
QString next_action_identifier(view::components::form::FormFieldId field,
                               NextActionWorkflow workflow);

// The edit of the event's name, in the workflow's own event.
app::Event next_action_name_edit(forms::forms::text::content::TextContent content,
                                 NextActionWorkflow workflow);

// The form's options for the workflow `workflow()` names at the time of each edit.
FormOptions next_action_form_options(std::function<NextActionWorkflow()> workflow);

}  // namespace orvella::kit::account
