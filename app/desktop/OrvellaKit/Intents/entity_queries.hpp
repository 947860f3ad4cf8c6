// The entity queries of the intents facility, answered by the running core: for each entity type,
// the entities of some identifiers (`Contacts(as)`, …), the suggested ones (`SuggestedContacts()`,
// …: the standard list's first page, the user alone for the user) and those matching a text
// (`ContactsMatching(s, as group)`, …; the user has no text query). Lists ask for their first page
// only; contacts and groups, listed as summaries, are looked up once more each.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string_view>

#include "app/core/localization/locale.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_query_support.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"

namespace orvella::kit::intents {

class IntentsService;

// The entities of type `entity` ("Contact", "Group", "User", "Action", "Task", "Occurrence",
// "Entry") the identifiers name, in their order, without those the core does not know.
void entities_for(IntegrationClient& client, std::string_view entity,
                  const QStringList& identifiers, localization::Locale locale,
                  EntitiesHandler done);

// The one entity of type `entity` that `key` names (an identifier as the core wrote it, a group's
// key, or "user"), as the core has it now. Unlike `entities_for`, an item the core does not know
// fails as unavailable, as any answer of another kind does.
void entity_named(IntegrationClient& client, std::string_view entity, const std::string& key,
                  localization::Locale locale,
                  std::function<void(Result<QVariantMap, IntentError>)> done);

// The first page of the entities of type `entity` matching `text`; a blank text gives the
// standard list (active contacts, all groups, open tasks, every action, occurrence and entry).
void entities_matching(IntegrationClient& client, std::string_view entity, const QString& text,
                       localization::Locale locale, EntitiesHandler done);

// The first page of the contacts of `group`, or of every group, matching `text`; a blank text
// gives the active ones.
void contacts_matching(IntegrationClient& client,
                       std::optional<documents::people::group::ContactGroup> group,
                       const QString& text, localization::Locale locale, EntitiesHandler done);

// Answers the entities interface's identifier, suggested and text queries of every entity type; a
// query of more identifiers than a first page holds is refused as invalid input, with nothing
// sent.
void install_entity_queries(IntentsService& service, IntegrationClient& client,
                            localization::Locale locale);

}  // namespace orvella::kit::intents
