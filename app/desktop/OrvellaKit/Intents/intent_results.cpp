/*
 * Converts the core's answer into the property map of a command intent, with each function
 * accepting one alternative of the answer and giving none for the others.
 */
#include "app/desktop/OrvellaKit/Intents/intent_results.hpp"

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"

namespace orvella::kit::intents {

// The map is wrapped in IntentResult because the conditional operator finds no common type for
// nullopt and a plain map.
IntentResult contact_result(const Answer& answer) {
    const auto* found = get_if<Answer::Contact>(&answer.value);
    return found == nullptr ? std::nullopt : IntentResult(contact_entity(found->contact));
}

IntentResult group_result(const Answer& answer) {
    const auto* found = get_if<Answer::Group>(&answer.value);
    return found == nullptr ? std::nullopt : IntentResult(group_entity(found->group));
}

IntentResult edited_user_result(const Answer& answer) {
    const auto* found = get_if<Answer::UserEdited>(&answer.value);
    return found == nullptr ? std::nullopt : IntentResult(user_entity(found->profile));
}

IntentResult action_result(const Answer& answer) {
    const auto* found = get_if<Answer::Action>(&answer.value);
    // action_entity already yields an optional, so none can also mean that it produced no map. The
    // action is held through a pointer, which must not be null here.
    return found == nullptr ? std::nullopt : action_entity(*found->action);
}

IntentResult task_result(const Answer& answer) {
    const auto* found = get_if<Answer::Task>(&answer.value);
    return found == nullptr ? std::nullopt : task_entity(found->task);
}

IntentResult occurrence_result(const Answer& answer) {
    const auto* found = get_if<Answer::Occurrence>(&answer.value);
    return found == nullptr ? std::nullopt : occurrence_entity(found->occurrence);
}

IntentResult entry_result(const Answer& answer) {
    const auto* found = get_if<Answer::Entry>(&answer.value);
    // As with actions, the entry is dereferenced and the conversion itself may give none.
    return found == nullptr ? std::nullopt : entry_entity(*found->entry);
}

IntentResult done_result(const Answer& answer) {
    if (!holds_alternative<Answer::Done>(answer.value)) {
        return std::nullopt;
    }
    // An engaged optional holding an empty map: success without properties, distinct from the
    // nullopt above.
    return QVariantMap{};
}

}  // namespace orvella::kit::intents
