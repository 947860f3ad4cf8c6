// A call that names a group by a text that is none of the groups' keys is refused as the
// command-line client refuses it: naming the value, with the workspace's groups as the window
// shows them and their keys, read from the running core.
#pragma once

#include <QString>
#include <optional>

#include "app/core/localization/locale.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_arguments.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::kit::intents {

class CallReply;
class IntegrationClient;

struct UnknownGroup {
    const catalog::Parameter* parameter = nullptr;
    QString given;
};

// The first group parameter of the intent given a text that is no group's key; none when each
// group given is one.
std::optional<UnknownGroup> unknown_group(const catalog::Intent& intent,
                                          const IntentArguments& arguments);

// Refuses the call naming the parameter, with the groups the core lists (by their keys alone when
// it cannot list them).
void refuse_unknown_group(IntegrationClient& client, const UnknownGroup& unknown,
                          localization::Locale locale, const CallReply& reply);

}  // namespace orvella::kit::intents
