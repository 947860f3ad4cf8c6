#include "app/desktop/OrvellaKit/Intents/intent_results.hpp"

#include <string>

#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"

namespace orvella::kit::intents {
namespace {

QVariantMap entity(const std::string& id, const char* title_name, const std::string& title) {
    return {{QStringLiteral("id"), QString::fromStdString(id)},
            {QString::fromLatin1(title_name), QString::fromStdString(title)}};
}

}  // namespace

IntentResult contact_result(const Answer& answer) {
    const auto* found = get_if<Answer::Contact>(&answer.value);
    if (found == nullptr) {
        return std::nullopt;
    }
    return entity(found->contact.contact.id, "name", found->contact.contact.name);
}

IntentResult group_result(const Answer& answer) {
    const auto* found = get_if<Answer::Group>(&answer.value);
    if (found == nullptr) {
        return std::nullopt;
    }
    return entity(std::string(group_id(found->group.group.value)), "name",
                  found->group.group.label);
}

IntentResult edited_user_result(const Answer& answer) {
    const auto* found = get_if<Answer::UserEdited>(&answer.value);
    if (found == nullptr) {
        return std::nullopt;
    }
    return entity("user", "name", found->profile.first_name + " " + found->profile.last_name);
}

IntentResult action_result(const Answer& answer) {
    const auto* found = get_if<Answer::Action>(&answer.value);
    if (found == nullptr) {
        return std::nullopt;
    }
    return entity(found->action->id, "name", found->action->name);
}

IntentResult task_result(const Answer& answer) {
    const auto* found = get_if<Answer::Task>(&answer.value);
    if (found == nullptr) {
        return std::nullopt;
    }
    return entity(found->task.id, "title", found->task.title);
}

IntentResult occurrence_result(const Answer& answer) {
    const auto* found = get_if<Answer::Occurrence>(&answer.value);
    if (found == nullptr) {
        return std::nullopt;
    }
    return entity(found->occurrence.id, "name", found->occurrence.name);
}

IntentResult entry_result(const Answer& answer) {
    const auto* found = get_if<Answer::Entry>(&answer.value);
    if (found == nullptr) {
        return std::nullopt;
    }
    return entity(found->entry->id, "name", found->entry->occurrence.name);
}

IntentResult done_result(const Answer& answer) {
    if (!holds_alternative<Answer::Done>(answer.value)) {
        return std::nullopt;
    }
    return QVariantMap{};
}

}  // namespace orvella::kit::intents
