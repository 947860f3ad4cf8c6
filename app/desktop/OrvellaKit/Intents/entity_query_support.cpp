/*
 * Turns texts into identifiers and searches, and walks a list of identifiers through the client
 * one request at a time. `resolve_entities` moves its arguments into one shared `Lookup`;
 * `look_up_next` sends a request whose callback holds that same state and calls `look_up_next`
 * again. The walk ends when the identifiers run out, with the entities found, or at the first
 * answer that fails it, with an error and no partial list.
 */
#include "app/desktop/OrvellaKit/Intents/entity_query_support.hpp"

#include <memory>
#include <unordered_set>
#include <utility>

#include "app/core/primitives/uuid.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"

namespace orvella::kit::intents {
namespace {

namespace tasks = workspace_activity::screens::tasks;
using integration::query::QueryFailure;

// The state of one lookup while its answers come in.
struct Lookup {
    // A reference, so the client has to outlive the lookup; the shared state does not keep it
    // alive.
    IntegrationClient& client;
    std::vector<std::string> identifiers;
    RequestFor request;
    EntityOfAnswer entity;
    localization::Locale locale;
    EntitiesHandler done;
    WhenNotFound not_found;
    // Index of the next identifier to send, already past the one whose answer is awaited.
    std::size_t next = 0;
    Entities found;
};

// With no identifiers, `done` gets an empty list before this returns, and nothing is sent.
void look_up_next(const std::shared_ptr<Lookup>& lookup) {
    if (lookup->next == lookup->identifiers.size()) {
        lookup->done(std::move(lookup->found));
        return;
    }
    // The index moves on before the request goes out: with two identifiers it is 1 while the first
    // is pending, 2 while the second is, and then equals the size.
    const auto& identifier = lookup->identifiers[lookup->next++];
    lookup->client.query(lookup->request(identifier), [lookup](Result<Answer, IntentError> answer) {
        if (!answer) {
            lookup->done(Unexpected(answer.error()));
            return;
        }
        const auto* failed = get_if<Answer::QueryFailed>(&answer->value);
        const auto left_out = failed != nullptr && failed->failure == QueryFailure::NotFound &&
                              lookup->not_found == WhenNotFound::LeftOut;
        // An identifier left out adds nothing, so the result can be shorter than the request and
        // positions need not match.
        if (!left_out) {
            auto built = lookup->entity(*answer);
            if (!built) {
                lookup->done(Unexpected(entity_unavailable(lookup->locale)));
                return;
            }
            lookup->found.push_back(std::move(*built));
        }
        look_up_next(lookup);
    });
}

}  // namespace

std::vector<std::string> entity_identifiers(const QStringList& texts) {
    std::vector<std::string> identifiers;
    std::unordered_set<std::string> seen;
    for (const auto& text : texts) {
        // Checked before parsing, so that only the 36-character form passes, whatever else the
        // parser reads.
        if (text.size() != 36) {
            continue;
        }
        const auto parsed = primitives::uuid::Uuid::parse(text.toStdString());
        if (!parsed) {
            continue;
        }
        auto canonical = primitives::uuid::to_string(*parsed);
        // Compared in canonical form, so two spellings that differ only in letter case yield one
        // identifier.
        if (seen.insert(canonical).second) {
            identifiers.push_back(std::move(canonical));
        }
    }
    return identifiers;
}

std::optional<QString> search_text(const QString& text) {
    auto trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

// A blank text gives no search at all, rather than a search for an empty string.
std::optional<tasks::ListSearch> list_search(const QString& text) {
    const auto trimmed = search_text(text);
    if (!trimmed) {
        return std::nullopt;
    }
    return tasks::ListSearch{trimmed->toStdString()};
}

integration::query::tasks::TasksQuery work_query(const QString& search, tasks::TasksFilter status) {
    tasks::TasksSectionFiltersValue filters;
    filters.status = status;
    filters.kind = tasks::TaskKindFilter::All;
    filters.owner = tasks::OwnerScope::All;
    filters.search = list_search(search);
    filters.pagination = {catalog::first_page, 0};
    return {{tasks::TasksSectionScope::Everyone{}}, std::move(filters)};
}

IntentError entity_unavailable(localization::Locale locale) {
    const catalog::Title title{"app_intents.errors.unavailable", "Open Orvella and try again."};
    return {IntentError::Refused{std::string(title.key), title_text(title, locale)}};
}

void resolve_entities(IntegrationClient& client, std::vector<std::string> identifiers,
                      RequestFor request, EntityOfAnswer entity, localization::Locale locale,
                      EntitiesHandler done, WhenNotFound not_found) {
    // The initializers are positional and have to follow the order of the fields of `Lookup`.
    look_up_next(std::make_shared<Lookup>(Lookup{client,
                                                 std::move(identifiers),
                                                 std::move(request),
                                                 std::move(entity),
                                                 locale,
                                                 std::move(done),
                                                 not_found,
                                                 0,
                                                 {}}));
}

}  // namespace orvella::kit::intents
