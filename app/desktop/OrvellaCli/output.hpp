// How the client prints what the service answers: as JSON, or as lines a person reads.
#pragma once

#include <QJsonValue>
#include <QVariant>
#include <string>

namespace orvella::cli {

// Any value of a reply (maps, arrays, variants, basic values) as JSON.
QJsonValue to_json(const QVariant& value);

// A map as "key: value" lines, an array of maps as such blocks separated by blank lines; `json`
// prints the JSON text instead.
std::string render(const QJsonValue& value, bool json);

}  // namespace orvella::cli
