// The parts of an action form that every workflow holding one shares: the kind, name, date and
// owner fields, the recurrence section with its offered repetitions, the individuals the action
// may be for, and the finished form with the recipient first and the recurrence last. Each takes
// the route that lifts the form's events for its workflow.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_form_route.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/action_workflow_view_model.hpp"
#include "app/core/view/components/form/form.hpp"
#include "lib/temporal/date.hpp"
#include "lib/wire/shared.hpp"

namespace orvella::workspace_activity::workflows::action {
struct ActionForm;
}  // namespace orvella::workspace_activity::workflows::action

namespace orvella::view::authenticated::active::ready::workspace_activity::active {

// Why nothing can be saved for `target` now: an inactive contact must be made active first,
// anyone else gone from the choices must be replaced.
std::string recipient_unavailable_text(
    const ::orvella::commands::individual::IndividualTarget& target,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

// Kind, name, date and, for a commitment, owner.
std::vector<components::form::FormFieldViewModel> action_form_view_model_from_values(
    const ::orvella::workspace_activity::workflows::action::ActionForm& form,
    temporal::date::Date today, localization::Locale locale, const ActionFormEventRoute& route);

// The form's recurrence, its start following the form's date unless set apart from it.
RecurrenceSectionViewModel recurrence_section_view_model(
    const ::orvella::workspace_activity::workflows::action::ActionForm& form,
    temporal::date::Date today, localization::Locale locale, const ActionFormEventRoute& route);

// "Does not repeat", the expression itself, "Custom".
std::string recurrence_selection_label(
    const ::orvella::workspace_activity::workflows::action::RecurrenceSelection& selection,
    localization::Locale locale);

// One choice per target in the given order; a contact the workspace no longer holds is left out.
std::vector<ActionTargetChoiceViewModel> action_target_choices(
    std::vector<::orvella::commands::individual::IndividualTarget> targets,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale,
    const ::orvella::commands::individual::IndividualTarget& current,
    const ActionFormEventRoute& route);

// The recipient choices in both shapes a workflow lists them: its own choice and the options of
// its form's recipient field, the same choices in the same order. Shared, so a render that keeps
// them hands them out again for a count.
struct RecipientChoices {
    wire::Shared<std::vector<ActionTargetChoiceViewModel>> targets;
    wire::Shared<std::vector<components::form::FormChoiceOptionViewModel>> options;
};

// As action_target_choices, in both shapes.
RecipientChoices recipient_choices(
    std::vector<::orvella::commands::individual::IndividualTarget> targets,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale,
    const ::orvella::commands::individual::IndividualTarget& current,
    const ActionFormEventRoute& route);

// The recipient's label and choices.
using ActionTargetField = std::pair<std::string, RecipientChoices>;

// The target choice first in the first section, the recurrence as a last section of its own.
components::form::FormViewModel complete_action_form_view_model(
    components::form::FormViewModel form, const std::optional<ActionTargetField>& target,
    const RecurrenceSectionViewModel* recurrence);

}  // namespace orvella::view::authenticated::active::ready::workspace_activity::active
