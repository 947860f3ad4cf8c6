/*
 * Words the refusals of a value and finds the parameter a refused field belongs to. The lookup
 * first resolves the method to a list of parameters, either an intent's own or the filters of a
 * searchable entity, then searches that list. An unknown method yields an empty list and so ends
 * in nullptr.
 */
#include "app/desktop/OrvellaKit/Intents/value_refusal.hpp"

#include <QStringList>
#include <algorithm>

#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"

namespace orvella::kit::intents::catalog {
namespace {

// The core's name for the next action's event name, which each intent takes under its own.
constexpr std::string_view next_action_name = "nextActionName";
constexpr std::string_view event_name_key = "workspace.person.next_action.event_name_label";

std::span<const Parameter> parameters_of(std::string_view method) {
    if (const auto* intent = find_intent(method)) {
        return intent->parameters;
    }
    // A searchable entity whose plural is "Contacts" would answer here to the method
    // "ContactsMatching".
    for (const auto& entity : entities()) {
        if (entity.searchable && method == std::string(entity.plural) + "Matching") {
            return entity.filters;
        }
    }
    return {};
}

}  // namespace

std::string value_refusal(std::string_view name, std::string_view rest) {
    return "The value of " + std::string(name) + " " + std::string(rest);
}

std::string unknown_group_words(const QString& given, std::span<const GroupName> groups) {
    QStringList names;
    for (const auto& group : groups) {
        names.push_back(group.name.isEmpty()
                            ? group.key
                            : group.name + QStringLiteral(" (") + group.key + QLatin1Char(')'));
    }
    return "is \"" + given.toStdString() + "\", which names no group; the groups are " +
           names.join(QStringLiteral(", ")).toStdString();
}

// A choice is recognised by its parameter name, so renaming it would hide it from unknown_group.
bool names_group(const Parameter& parameter) {
    return (parameter.kind == Kind::Entity && parameter.values == "Group") ||
           (parameter.kind == Kind::Choice && parameter.name == "group");
}

const Parameter* refused_parameter(std::string_view method, std::string_view field) {
    const auto parameters = parameters_of(method);
    if (const auto found = std::ranges::find(parameters, field, &Parameter::name);
        found != parameters.end()) {
        // The span only views the catalog's parameters, so this address outlives the local
        // variable.
        return &*found;
    }
    if (field == next_action_name) {
        // The title's key identifies the parameter, because its name differs between intents.
        const auto found = std::ranges::find_if(parameters, [](const Parameter& parameter) {
            return parameter.title.key == event_name_key;
        });
        if (found != parameters.end()) {
            return &*found;
        }
    }
    return nullptr;
}

}  // namespace orvella::kit::intents::catalog
