// What the seven entity queries share: identifiers read as UUIDs and kept once, free text turned
// into a search, the standard work list's first page, the error of an answer of the wrong kind,
// and the lookup of entities one identifier after another through the integration client.
#pragma once

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/integration/query_request.hpp"
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"
#include "lib/result/result.hpp"

namespace orvella::kit::intents {

class IntegrationClient;

using Entities = QList<QVariantMap>;
using EntitiesHandler = std::function<void(Result<Entities, IntentError>)>;
// The entity of an answer of the expected kind; none for any other answer.
using EntityOfAnswer = std::function<std::optional<QVariantMap>(const Answer&)>;
using RequestFor = std::function<integration::query::QueryRequest(const std::string& identifier)>;

// The texts that read as hyphenated 36-character UUIDs, in lower case, each once, in the order
// of their first occurrence.
std::vector<std::string> entity_identifiers(const QStringList& texts);

// The text without white space and line breaks at either end; none when nothing is left.
std::optional<QString> search_text(const QString& text);
std::optional<workspace_activity::screens::tasks::ListSearch> list_search(const QString& text);

// Everyone's work of `status`, of every kind and owner, searched for `search`, first page.
integration::query::tasks::TasksQuery work_query(
    const QString& search, workspace_activity::screens::tasks::TasksFilter status);

// "Open Orvella and try again.": an answer was not of the kind the query asked for.
IntentError entity_unavailable(localization::Locale locale);

// What an answer "not found" does to a lookup by identifiers: leaves the identifier out (an item
// deleted meanwhile), or fails the lookup as any answer of another kind (a fixed group).
enum class WhenNotFound { LeftOut, Fails };

// Looks up each of `identifiers` in turn, sending the next request only once the previous answer
// came: any answer `entity` takes no entity from fails the lookup as unavailable, "not found" as
// `not_found` says; a failure of the client fails it unchanged.
void resolve_entities(IntegrationClient& client, std::vector<std::string> identifiers,
                      RequestFor request, EntityOfAnswer entity, localization::Locale locale,
                      EntitiesHandler done, WhenNotFound not_found = WhenNotFound::LeftOut);

}  // namespace orvella::kit::intents
