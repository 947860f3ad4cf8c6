/*
 * Finds the first group argument whose text is no known key and turns it into a refusal that lists
 * the groups there are. The check itself goes over the intent's parameters and asks nothing of the
 * core. The refusal then queries the group entities and fails the reply from the query's callback,
 * so the caller gets its answer only once that callback runs.
 */
#include "app/desktop/OrvellaKit/Intents/unknown_group.hpp"

#include <vector>

#include "app/core/documents/people/group.hpp"
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_queries.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/value_refusal.hpp"

namespace orvella::kit::intents {

std::optional<UnknownGroup> unknown_group(const catalog::Intent& intent,
                                          const IntentArguments& arguments) {
    for (const auto& parameter : intent.parameters) {
        if (!catalog::names_group(parameter)) {
            continue;
        }
        const auto given = arguments.text(parameter.name);
        // An argument that is absent or cannot be read is passed over, so nullopt does not mean
        // that the arguments are valid.
        if (given && *given && !group_of_key(**given)) {
            // The pointer refers into intent.parameters, which must still exist when the refusal's
            // callback reads the name.
            return UnknownGroup{&parameter, QString::fromStdString(**given)};
        }
    }
    return std::nullopt;
}

void refuse_unknown_group(IntegrationClient& client, const UnknownGroup& unknown,
                          localization::Locale locale, const CallReply& reply) {
    entities_matching(
        client, "Group", QString(), locale,
        [unknown, locale, reply](Result<Entities, IntentError> found) {
            std::vector<catalog::GroupName> groups;
            if (found) {
                for (const auto& group : *found) {
                    groups.push_back({group.value(QStringLiteral("id")).toString(),
                                      group.value(QStringLiteral("name")).toString()});
                }
            } else {
                for (const auto& row : documents::people::group::kContactGroupTexts) {
                    const auto key = group_key(row.first);
                    // The empty name makes unknown_group_words list the key alone.
                    groups.push_back(
                        {QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), {}});
                }
            }
            reply.fail(named_refusal(unknown.parameter->name,
                                     catalog::unknown_group_words(unknown.given, groups), locale));
        });
}

}  // namespace orvella::kit::intents
