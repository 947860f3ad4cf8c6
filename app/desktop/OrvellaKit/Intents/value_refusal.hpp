// A refusal of one value of a call, said alike by the intents service and the command-line client,
// each naming the value as its caller gave it: the service by the parameter's title in the
// window's language, the client by its option. Plain data and texts, shared by both.
#pragma once

#include <QString>
#include <span>
#include <string>
#include <string_view>

#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::kit::intents::catalog {

// "The value of " `name` " " `rest`: `rest` says why and ends the sentence ("is required.").
std::string value_refusal(std::string_view name, std::string_view rest);

// A group of the workspace: its key and the name the window shows for it.
struct GroupName {
    QString key;
    QString name;
};

// Why a group's text names none of the workspace's groups, and which there are:
// `is "Family", which names no group; the groups are Allies (align), Peers (partner)`. A group
// whose name is not known is listed by its key alone.
std::string unknown_group_words(const QString& given, std::span<const GroupName> groups);

// A group parameter: an intent's group entity, or the contacts' group filter.
bool names_group(const Parameter& parameter);

// The parameter of the method (an intent, or an entity's text query) that the refused `field`
// is: the one of that name, else for the next action's name the parameter asking for the event's
// name; none when the method has no such parameter.
const Parameter* refused_parameter(std::string_view method, std::string_view field);

}  // namespace orvella::kit::intents::catalog
