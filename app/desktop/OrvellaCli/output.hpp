// How the client prints what the service answers: as JSON, or as lines a person reads.
#pragma once

#include <QJsonValue>
#include <QVariant>
#include <string>
#include <string_view>

namespace orvella::cli {

// Any value of a reply (maps, arrays, variants, basic values) as JSON.
QJsonValue to_json(const QVariant& value);

// A map as "key: value" lines, an array of maps as such blocks separated by blank lines; `json`
// prints the JSON text instead.
std::string render(const QJsonValue& value, bool json);

// The entities of type `entity` an entity query answered, for a person: each one's display title,
// then its identifier and the properties it has, with their titles, in the type's order; blocks
// separated by blank lines.
std::string render_entities(const QJsonValue& value, std::string_view entity);

// What a change did, said once it is done: "Done: " and `what`, followed by the name or title of
// the item the result is, when it is one ("Done: Add Contact (Grace Hopper)").
std::string done_line(std::string_view what, const QJsonValue& result);

}  // namespace orvella::cli
