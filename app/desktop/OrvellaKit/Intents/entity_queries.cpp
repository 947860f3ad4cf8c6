/*
 * Answers requests for workspace entities by querying the running core and turning its answers
 * into property maps. install_entity_queries registers handlers that check the arguments and call
 * entities_for, entities_matching or contacts_matching. Contacts and groups are listed first and
 * then looked up by identifier or key, the user takes a single query, and the work items share one
 * path through the table in work_entity. Results travel through a done callback as entities or an
 * IntentError, which answer_with makes into the reply. Handlers and some callbacks hold the client
 * by reference, so it has to outlive them.
 */
#include "app/desktop/OrvellaKit/Intents/entity_queries.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"

namespace orvella::kit::intents {
namespace {

namespace tasks = workspace_activity::screens::tasks;
namespace ids = domain_identifiers;
using documents::people::group::ContactGroup;
using integration::query::QueryRequest;
using workspace_activity::activity::ContactLifecycleFilter;
using workspace_activity::activity::SidebarContactsFilter;

// The request of one item by its canonical identifier.
template <class Case, class Id>
RequestFor item_request() {
    // The parsed identifier is dereferenced without a test, so the text must already be a valid
    // identifier of the type Id.
    return
        [](const std::string& identifier) { return QueryRequest{Case{*Id::from_str(identifier)}}; };
}

// The entity of a single-item answer of the case `Case`, as `build` makes it.
template <class Case, class Build>
EntityOfAnswer single(Build build) {
    // The builder is copied into the returned function, which is kept and called long after this
    // call has ended. An answer of another case gives no entity, and the caller of the function
    // decides what that means.
    return [build](const Answer& answer) -> std::optional<QVariantMap> {
        const auto* item = get_if<Case>(&answer.value);
        if (item == nullptr) {
            return std::nullopt;
        }
        return build(*item);
    };
}

// The rows of a list answer of the case `Case`, each made an entity by `build`, in the answer's
// order; a row that makes none fails the whole list.
template <class Case, class Rows, class Build>
void list(IntegrationClient& client, QueryRequest request, Rows rows, Build build,
          localization::Locale locale, EntitiesHandler done) {
    // The callback owns copies of all it uses, so it does not depend on this call's frame still
    // being there when the answer arrives.
    client.query(std::move(request),
                 [rows, build, locale, done = std::move(done)](Result<Answer, IntentError> answer) {
                     if (!answer) {
                         done(Unexpected(answer.error()));
                         return;
                     }
                     // The answer is a variant: a reply of another case than the one asked for is
                     // reported as unavailable, not as an empty list.
                     const auto* listed = get_if<Case>(&answer->value);
                     if (listed == nullptr) {
                         done(Unexpected(entity_unavailable(locale)));
                         return;
                     }
                     Entities entities;
                     for (const auto& row : rows(*listed)) {
                         auto entity = build(row);
                         if (!entity) {
                             // Returning here keeps done to a single call, and the entities built
                             // so far are dropped, so the caller gets a complete list or an error.
                             done(Unexpected(entity_unavailable(locale)));
                             return;
                         }
                         entities.push_back(std::move(*entity));
                     }
                     done(std::move(entities));
                 });
}

// The entity functions of one work item type: its single-item request and answer, and its list.
struct WorkEntity {
    // The first two work as a pair for lookups by identifier: request asks the core for one item
    // and entity reads that item from the answer.
    RequestFor request;
    EntityOfAnswer entity;
    // Takes a finished query, so the choice of status and search text stays with entities_matching
    // and is the same code for all the types.
    std::function<void(IntegrationClient&, integration::query::tasks::TasksQuery,
                       localization::Locale, EntitiesHandler)>
        list;
    // The status the standard list shows.
    tasks::TasksFilter suggested_status = tasks::TasksFilter::All;
};

// The table rows are function statics, built on the first call and kept until the program ends, so
// the returned pointer can be held freely. Null means the type is no work item: contacts, groups
// and the user have paths of their own, and callers use the null to fall through to their last
// branch.
const WorkEntity* work_entity(std::string_view entity) {
    static const WorkEntity action{
        item_request<QueryRequest::Action, ids::ActionIdValue>(),
        single<Answer::Action>(
            [](const Answer::Action& item) { return action_entity(*item.action); }),
        [](IntegrationClient& client, integration::query::tasks::TasksQuery query,
           localization::Locale locale, EntitiesHandler done) {
            // The row function returns a reference into the answer, spelled out as const auto&,
            // because a plain lambda would return a copy of the whole list. The answer lives until
            // the callback in list has finished with it.
            list<Answer::Actions>(
                client, {QueryRequest::Actions{std::move(query)}},
                [](const Answer::Actions& answer) -> const auto& { return answer.actions.actions; },
                [](const auto& row) { return action_entity(row); }, locale, std::move(done));
        }};
    // The one type with a status of its own: its suggested list is narrowed to Open, while the
    // other three keep the default All.
    static const WorkEntity task{
        item_request<QueryRequest::Task, ids::TaskIdValue>(),
        single<Answer::Task>([](const Answer::Task& item) { return task_entity(item.task); }),
        [](IntegrationClient& client, integration::query::tasks::TasksQuery query,
           localization::Locale locale, EntitiesHandler done) {
            list<Answer::Tasks>(
                client, {QueryRequest::Tasks{std::move(query)}},
                [](const Answer::Tasks& answer) -> const auto& { return answer.tasks.tasks; },
                [](const auto& row) { return task_entity(row); }, locale, std::move(done));
        },
        tasks::TasksFilter::Open};
    static const WorkEntity occurrence{
        item_request<QueryRequest::Occurrence, ids::OccurrenceIdValue>(),
        single<Answer::Occurrence>(
            [](const Answer::Occurrence& item) { return occurrence_entity(item.occurrence); }),
        [](IntegrationClient& client, integration::query::tasks::TasksQuery query,
           localization::Locale locale, EntitiesHandler done) {
            list<Answer::Occurrences>(
                client, {QueryRequest::Occurrences{std::move(query)}},
                [](const Answer::Occurrences& answer) -> const auto& {
                    return answer.occurrences.occurrences;
                },
                [](const auto& row) { return occurrence_entity(row); }, locale, std::move(done));
        }};
    static const WorkEntity entry{
        item_request<QueryRequest::Entry, ids::EntryIdValue>(),
        single<Answer::Entry>([](const Answer::Entry& item) { return entry_entity(*item.entry); }),
        [](IntegrationClient& client, integration::query::tasks::TasksQuery query,
           localization::Locale locale, EntitiesHandler done) {
            list<Answer::Entries>(
                client, {QueryRequest::Entries{std::move(query)}},
                [](const Answer::Entries& answer) -> const auto& { return answer.entries.entries; },
                [](const auto& row) { return entry_entity(row); }, locale, std::move(done));
        }};
    // The names must equal the entity types of the catalog letter for letter; a type added there
    // as a work item needs a row and a test here too.
    if (entity == "Action") {
        return &action;
    }
    if (entity == "Task") {
        return &task;
    }
    if (entity == "Occurrence") {
        return &occurrence;
    }
    if (entity == "Entry") {
        return &entry;
    }
    return nullptr;
}

// By default a contact that is not found is to be left out, which suits lists, where one missing
// item should not cost the others. entity_named passes Fails instead, because it has to deliver
// the one contact or an error.
void contacts_for(IntegrationClient& client, std::vector<std::string> identifiers,
                  localization::Locale locale, EntitiesHandler done,
                  WhenNotFound not_found = WhenNotFound::LeftOut) {
    resolve_entities(client, std::move(identifiers),
                     item_request<QueryRequest::Contact, ids::ContactIdValue>(),
                     single<Answer::Contact>(
                         [](const Answer::Contact& item) { return contact_entity(item.contact); }),
                     locale, std::move(done), not_found);
}

// The listed contacts' summaries, each looked up once more for its whole entity.
void contacts(IntegrationClient& client, std::optional<ContactGroup> group,
              ContactLifecycleFilter lifecycle, const QString& search, localization::Locale locale,
              EntitiesHandler done) {
    // Group, lifecycle and search narrow the list together; no group means contacts of all groups.
    SidebarContactsFilter filter;
    filter.group = group;
    filter.lifecycle = lifecycle;
    filter.search = list_search(search);
    // Limits the listing to first_page, 20 contacts. It also bounds the second step, which looks
    // up the listed contacts one by one.
    filter.pagination = {{tasks::PaginationPolicy::Limited{{catalog::first_page}}}, {0}};
    // The first of two steps: this answer gives summaries, and the callback starts the lookup of
    // the whole contacts. The client is captured by reference for that second step and must still
    // exist when the answer comes.
    client.query({QueryRequest::Contacts{std::move(filter)}},
                 [&client, locale, done = std::move(done)](Result<Answer, IntentError> answer) {
                     if (!answer) {
                         done(Unexpected(answer.error()));
                         return;
                     }
                     const auto* listed = get_if<Answer::Contacts>(&answer->value);
                     if (listed == nullptr) {
                         done(Unexpected(entity_unavailable(locale)));
                         return;
                     }
                     QStringList identifiers;
                     // Keeps the order of the listing, so the identifiers are looked up in the
                     // order the core ranked them.
                     for (const auto& summary : listed->contacts.contacts) {
                         identifiers.push_back(QString::fromStdString(summary.id));
                     }
                     // The callback is not mutable, so done is copied here and cannot be moved.
                     // The lookup keeps its default for missing items, meant for a contact that
                     // disappears between the two answers.
                     contacts_for(client, entity_identifiers(identifiers), locale, done);
                 });
}

// One group request per distinct key, in order; a text that is no key is passed over, and any
// answer but the group fails the lookup.
void groups_for(IntegrationClient& client, const QStringList& keys, localization::Locale locale,
                EntitiesHandler done) {
    // Of the keys A, B, A and a text that is no key, A and B remain, in that order. The search
    // through the kept keys is linear, which is enough for the short lists that arrive here.
    std::vector<std::string> distinct;
    for (const auto& key : keys) {
        auto text = key.toStdString();
        if (group_of_key(text) && std::ranges::find(distinct, text) == distinct.end()) {
            distinct.push_back(std::move(text));
        }
    }
    resolve_entities(
        client, std::move(distinct),
        [](const std::string& key) {
            // Dereferencing is sound because the loop above kept just the texts that group_of_key
            // recognises.
            return QueryRequest{QueryRequest::Group{*group_of_key(key)}};
        },
        [](const Answer& answer) -> std::optional<QVariantMap> {
            const auto* group = get_if<Answer::Group>(&answer.value);
            if (group == nullptr) {
                return std::nullopt;
            }
            return group_entity(group->group);
        },
        locale, std::move(done), WhenNotFound::Fails);
}

// The core is asked for all groups, and the text is applied here, after the groups are looked up,
// since it is compared with the name in the finished entity.
void groups_matching(IntegrationClient& client, const QString& text, localization::Locale locale,
                     EntitiesHandler done) {
    client.query({QueryRequest::Groups{}}, [&client, text, locale, done = std::move(done)](
                                               Result<Answer, IntentError> answer) {
        if (!answer) {
            done(Unexpected(answer.error()));
            return;
        }
        const auto* listed = get_if<Answer::Groups>(&answer->value);
        if (listed == nullptr) {
            done(Unexpected(entity_unavailable(locale)));
            return;
        }
        QStringList keys;
        for (const auto& group : listed->groups) {
            // The listing is reduced to keys so that groups_for can build the entities, which
            // gives a group found by search the same map as one requested by key.
            keys.push_back(QString::fromUtf8(group_key(group.group.value).data()));
        }
        // The search text is worked out before the lookup and stored in the callback, which then
        // needs nothing from the enclosing one but done.
        groups_for(client, keys, locale,
                   [needle = search_text(text), done](Result<Entities, IntentError> found) {
                       // Two cases pass through unchanged: an error, and a text with nothing to
                       // search for, which keeps all the groups.
                       if (!found || !needle) {
                           done(std::move(found));
                           return;
                       }
                       Entities kept;
                       for (auto& group : *found) {
                           // A match anywhere in the name counts, whatever the letter case: "mil"
                           // keeps a group named "Family".
                           if (group.value(QStringLiteral("name"))
                                   .toString()
                                   .contains(*needle, Qt::CaseInsensitive)) {
                               kept.push_back(std::move(group));
                           }
                       }
                       done(std::move(kept));
                   });
    });
}

// The user's entity once when any text is exactly "user"; any answer but the profile fails.
void user_for(IntegrationClient& client, const QStringList& identifiers,
              localization::Locale locale, EntitiesHandler done) {
    // Without that text there is nothing to ask, so the answer is an empty list and the core is
    // not queried.
    if (!identifiers.contains(QStringLiteral("user"))) {
        done(Entities{});
        return;
    }
    client.query({QueryRequest::User{}},
                 [locale, done = std::move(done)](Result<Answer, IntentError> answer) {
                     if (!answer) {
                         done(Unexpected(answer.error()));
                         return;
                     }
                     const auto* user = get_if<Answer::User>(&answer->value);
                     if (user == nullptr) {
                         done(Unexpected(entity_unavailable(locale)));
                         return;
                     }
                     // One entity is given even if "user" was listed several times.
                     done(Entities{user_entity(user->user)});
                 });
}

// The last step of the handlers below: a list becomes the single value of the reply, even when it
// is empty, and an error becomes a failed reply.
void answer_with(const CallReply& reply, Result<Entities, IntentError> found) {
    if (found) {
        reply.answer({QVariant::fromValue(*found)});
    } else {
        reply.fail(found.error());
    }
}

}  // namespace

// Looks up given identifiers by type. A type that no branch knows gives an empty list, not an
// error, so a caller cannot tell it from identifiers that matched nothing.
void entities_for(IntegrationClient& client, std::string_view entity,
                  const QStringList& identifiers, localization::Locale locale,
                  EntitiesHandler done) {
    if (entity == "Contact") {
        contacts_for(client, entity_identifiers(identifiers), locale, std::move(done));
    } else if (entity == "Group") {
        // Group keys and the word "user" are passed on as they came, without entity_identifiers,
        // because groups_for and user_for do their own sorting out of texts they do not accept.
        groups_for(client, identifiers, locale, std::move(done));
    } else if (entity == "User") {
        user_for(client, identifiers, locale, std::move(done));
    } else if (const auto* work = work_entity(entity)) {
        resolve_entities(client, entity_identifiers(identifiers), work->request, work->entity,
                         locale, std::move(done));
    } else {
        done(Entities{});
    }
}

// Looks up exactly one item and gives it or an error, unlike entities_for, whose list may be
// shorter than what was asked. The key of a contact or work item goes into the request as it is,
// so it must already be a valid identifier.
void entity_named(IntegrationClient& client, std::string_view entity, const std::string& key,
                  localization::Locale locale,
                  std::function<void(Result<QVariantMap, IntentError>)> done) {
    // Narrows a list to its one item. It wraps done for all the branches below, so they share the
    // same rule on what counts as found.
    auto one = [locale, done = std::move(done)](Result<Entities, IntentError> found) {
        if (!found) {
            done(Unexpected(found.error()));
        } else if (found->size() != 1) {
            // An empty list lands here, for example from a group key that groups_for passed over
            // or a user key other than "user".
            done(Unexpected(entity_unavailable(locale)));
        } else {
            done(std::move(found->front()));
        }
    };
    if (entity == "Contact") {
        contacts_for(client, {key}, locale, std::move(one), WhenNotFound::Fails);
    } else if (entity == "Group" || entity == "User") {
        entities_for(client, entity, {QString::fromStdString(key)}, locale, std::move(one));
    } else if (const auto* work = work_entity(entity)) {
        // Fails is passed so that a missing item is reported by the lookup itself and not returned
        // as a shorter list.
        resolve_entities(client, {key}, work->request, work->entity, locale, std::move(one),
                         WhenNotFound::Fails);
    } else {
        // An unknown type is sent through the same check with an empty list, which turns it into
        // the unavailable error.
        one(Entities{});
    }
}

// Serves both searches and suggestions: a suggestion is a search with an empty text. The user has
// no branch and would get an empty list, which is why the suggestion handler treats that type
// separately.
void entities_matching(IntegrationClient& client, std::string_view entity, const QString& text,
                       localization::Locale locale, EntitiesHandler done) {
    const auto search = search_text(text);
    if (entity == "Contact") {
        contacts_matching(client, std::nullopt, text, locale, std::move(done));
    } else if (entity == "Group") {
        groups_matching(client, text, locale, std::move(done));
    } else if (const auto* work = work_entity(entity)) {
        // A search covers items of any status, while a list without a search shows the suggested
        // one. For tasks, a text finds completed ones as well, and no text gives the open ones.
        work->list(client,
                   work_query(text, search ? tasks::TasksFilter::All : work->suggested_status),
                   locale, std::move(done));
    } else {
        done(Entities{});
    }
}

void contacts_matching(IntegrationClient& client, std::optional<ContactGroup> group,
                       const QString& text, localization::Locale locale, EntitiesHandler done) {
    // The same rule for contacts: with a text to search for, inactive contacts are found too;
    // without one, the active contacts are listed.
    contacts(client, group,
             search_text(text) ? ContactLifecycleFilter::All : ContactLifecycleFilter::Active, text,
             locale, std::move(done));
}

// Registers two or three methods for each catalog entity, named by its plural: the plural alone
// for a lookup by identifier, "Suggested" before it for a standard list, and "Matching" after it
// for a text search. The handlers stay with the service and use the client by reference, so the
// client must outlive them.
void install_entity_queries(IntentsService& service, IntegrationClient& client,
                            localization::Locale locale) {
    const std::string interface(catalog::entities_interface);
    for (const auto& entity : catalog::entities()) {
        // Owned copy of the name, which each handler captures by value because it runs after this
        // loop has ended.
        const std::string type(entity.name);
        const std::string plural(entity.plural);
        service.handle(
            interface, plural,
            [&client, locale, type](const QVariantList& arguments, const CallReply& reply) {
                // A missing argument reads as an empty list, which is answered with no entities
                // rather than an error.
                const auto identifiers = arguments.value(0).toStringList();
                // Each identifier costs the core one answer, so a caller gets no more than a list
                // would show at once.
                if (std::cmp_greater(identifiers.size(), catalog::first_page)) {
                    // With a first page of 20, a request for 20 identifiers is answered and one
                    // for 21 is refused as a whole, not cut short. The count includes duplicates
                    // and texts that are no identifier, since it is taken before any sorting out.
                    reply.fail(named_refusal(
                        "identifiers",
                        "lists more than " + std::to_string(catalog::first_page) + " items",
                        locale));
                    return;
                }
                entities_for(client, type, identifiers, locale,
                             [reply](Result<Entities, IntentError> found) {
                                 answer_with(reply, std::move(found));
                             });
            });
        service.handle(
            interface, "Suggested" + plural,
            [&client, locale, type](const QVariantList&, const CallReply& reply) {
                // The reply is captured by value, as the answer may come after the handler has
                // returned.
                auto answer = [reply](Result<Entities, IntentError> found) {
                    answer_with(reply, std::move(found));
                };
                // The user has no list: the one user is the suggestion.
                if (type == "User") {
                    entities_for(client, type, {QStringLiteral("user")}, locale, std::move(answer));
                } else {
                    // The empty text selects the unsearched list: open tasks, active contacts, and
                    // the other types without a status limit.
                    entities_matching(client, type, QString(), locale, std::move(answer));
                }
            });
        // Entities not marked searchable end here with two methods, so a search for them is not
        // offered on the bus at all.
        if (!entity.searchable) {
            continue;
        }
        service.handle(
            interface, plural + "Matching",
            [&client, locale, type](const QVariantList& arguments, const CallReply& reply) {
                // A missing text reads as an empty one, which gives the same list as the
                // suggestion.
                const auto text = arguments.value(0).toString();
                // A search is one line a person would type, never a document's worth.
                if (auto refused = search_refusal("text", text, locale)) {
                    reply.fail(std::move(*refused));
                    return;
                }
                auto answer = [reply](Result<Entities, IntentError> found) {
                    answer_with(reply, std::move(found));
                };
                // Contacts go on below because their search takes a group as a second argument;
                // for the other types a second argument is ignored.
                if (type != "Contact") {
                    entities_matching(client, type, text, locale, std::move(answer));
                    return;
                }
                // The group is given as none or one key.
                const auto group = arguments.value(1).toStringList();
                // Stays empty when no group is given, which contacts_matching takes as contacts of
                // all groups.
                std::optional<ContactGroup> chosen;
                if (!group.isEmpty()) {
                    chosen = group_of_key(group.first().toStdString());
                    // Refuses an unknown key as well as a second one, even if the first is valid,
                    // so that a caller does not get contacts of one group after naming two.
                    if (!chosen || group.size() > 1) {
                        reply.fail(named_refusal("group", "is not one known group", locale));
                        return;
                    }
                }
                contacts_matching(client, chosen, text, locale, std::move(answer));
            });
    }
}

}  // namespace orvella::kit::intents
