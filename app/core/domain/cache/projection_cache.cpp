#include "app/core/domain/cache/projection_cache.hpp"

#include <exception>
#include <span>
#include <utility>
#include <vector>

#include "app/core/domain/cache/work_refresh.hpp"
#include "app/core/domain/cache/writable.hpp"
#include "lib/log/log.hpp"

namespace orvella::domain::cache {

namespace {

using operations::TransactionScope;

// The individual and group an edited entry concerns.
void drop_entry_owner(WorkspaceProjectionCacheStorage& storage, const WorkspaceDocument& document,
                      const documents::id::EntryId& entry_id) {
    const auto entry = document.entries.find(entry_id);
    if (entry == document.entries.end()) {
        return;
    }
    const auto occurrence = document.occurrences.find(entry->second.occurrence_id);
    if (occurrence == document.occurrences.end()) {
        return;
    }
    storage.drop_individual(document, occurrence->second.target);
}

// The action a next action names: its own, or the one of the occurrence it names. An entry
// edit changes no occurrence, so the document after it answers for before it too.
std::optional<documents::id::ActionId> named_action(const WorkspaceDocument& document,
                                                    const work::NamedWork& named) {
    if (named.action) {
        return named.action;
    }
    if (named.occurrence) {
        if (const auto found = document.occurrences.find(*named.occurrence);
            found != document.occurrences.end()) {
            return found->second.action_id;
        }
    }
    return std::nullopt;
}

// The actions named before or after by the edited entries whose next action names other work
// now than when the cached links were gathered: their delete and end previews are stale.
std::vector<documents::id::ActionId> renamed_actions(
    const work::WorkLinks& links, const WorkspaceDocument& document,
    std::span<const documents::id::EntryId> entries) {
    std::vector<documents::id::ActionId> actions;
    for (const auto& entry_id : entries) {
        const auto entry = document.entries.find(entry_id);
        const work::NamedWork before = links.named_by(entry_id);
        const work::NamedWork now = entry == document.entries.end()
                                        ? work::NamedWork{}
                                        : work::NamedWork::of(entry->second);
        if (before == now) {
            continue;
        }
        for (const auto& named : {before, now}) {
            if (const auto action = named_action(document, named)) {
                actions.push_back(*action);
            }
        }
    }
    return actions;
}

// Entry edits change the entry part of journal profiles, and a changed next action also what
// depends on which entries name which work: the links of the work index and the delete and end
// previews of the actions named before and after, wherever they are shown.
// `actions` are those renamed_actions found before the work index followed the change, if it
// did.
void refresh_entries(WorkspaceProjectionCacheStorage& storage, const WorkspaceDocument& document,
                     std::span<const documents::id::EntryId> entries,
                     const std::vector<documents::id::ActionId>& actions, bool index_followed) {
    if (storage.work_index && !actions.empty() && !index_followed) {
        storage.work_index = std::make_shared<work_index::WorkspaceWorkIndex>(
            work_index::WorkspaceWorkIndex::from_document(document));
    }
    if (storage.tasks_profile && storage.work_index) {
        auto& refreshed = writable(storage.tasks_profile);
        refreshed.refresh_entry_details(document, *storage.work_index, entries);
        if (!actions.empty()) {
            refreshed.refresh_action_availability(document, *storage.work_index, actions);
        }
    }
    for (const auto& entry_id : entries) {
        drop_entry_owner(storage, document, entry_id);
    }
    for (const auto& action_id : actions) {
        for (const auto& occurrence_id :
             storage.work_index->links.occurrences_of_action(action_id)) {
            storage.drop_individual(document, document.occurrences.at(occurrence_id).target);
        }
    }
}

// A contact's details changed and nothing else of it: the profiles showing its summary take the
// new one where they are cached, each in its place, and only its own profile is dropped.
void refresh_contact_details(WorkspaceProjectionCacheStorage& storage,
                             const WorkspaceDocument& document,
                             const documents::id::ContactId& contact_id) {
    const auto summary = profile::IndividualSummary::contact(document, contact_id);
    const IndividualId individual = IndividualId::contact(contact_id);
    storage.individual_profiles.erase(individual);
    if (!summary) {
        return;
    }
    if (storage.workspace_profile) {
        writable(storage.workspace_profile).refresh_contact(document, *summary);
    }
    if (!storage.work_index) {
        // Nothing built on the work index is cached.
        return;
    }
    if (storage.tasks_profile) {
        writable(storage.tasks_profile).refresh_summary(document, *storage.work_index, *summary);
    }
    if (summary->group) {
        if (const auto found = storage.group_profiles.find(*summary->group);
            found != storage.group_profiles.end()) {
            writable(found->second).refresh_contact(document, *storage.work_index, *summary);
        }
    }
}

}  // namespace

std::shared_ptr<const work_index::WorkspaceWorkIndex>
WorkspaceProjectionCacheStorage::work_index_for(const WorkspaceDocument& document) {
    if (!work_index) {
        work_index = std::make_shared<work_index::WorkspaceWorkIndex>(
            work_index::WorkspaceWorkIndex::from_document(document));
    }
    return work_index;
}

void WorkspaceProjectionCacheStorage::follow_work_index(
    const WorkspaceDocument& document, const documents::workspace::WorkspaceEditLog& changes) {
    if (work_index && work_index->reads_any(document, changes)) {
        writable(work_index).follow(document, changes);
    }
}

void WorkspaceProjectionCacheStorage::move_to(temporal::date::Date today) {
    if (profile_date == today) {
        return;
    }
    workspace_profile.reset();
    tasks_profile.reset();
    individual_profiles.clear();
    group_profiles.clear();
    profile_date = today;
}

const profile::TaskListSnapshot* WorkspaceProjectionCacheStorage::current_tasks() const {
    return tasks_profile && tasks_profile_current ? &tasks_profile->tasks : nullptr;
}

void WorkspaceProjectionCacheStorage::drop_individual(const WorkspaceDocument& document,
                                                      const IndividualId& individual) {
    individual_profiles.erase(individual);
    if (const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value)) {
        if (const auto found = document.contacts.find(contact->id);
            found != document.contacts.end()) {
            group_profiles.erase(found->second.group);
        }
    }
}

WorkspaceProjectionCache::Guard::Guard(WorkspaceProjectionCache& cache)
    : lock_(cache.mutex_),
      storage_(&cache.storage_),
      poisoned_(&cache.poisoned_),
      uncaught_on_entry_(std::uncaught_exceptions()) {
    if (*poisoned_) {
        ORVELLA_LOG_WARN("domain::cache",
                         "workspace projection cache lock poisoned, resetting cache");
        *storage_ = {};
    }
}

WorkspaceProjectionCache::Guard::~Guard() {
    if (std::uncaught_exceptions() > uncaught_on_entry_) {
        *poisoned_ = true;
    }
}

WorkspaceProjectionCache::Guard WorkspaceProjectionCache::write_provider() {
    return Guard(*this);
}

std::shared_ptr<WorkspaceProjectionCacheStorage> WorkspaceProjectionCache::take_all() {
    Guard storage = write_provider();
    return std::make_shared<WorkspaceProjectionCacheStorage>(std::exchange(*storage, {}));
}

std::shared_ptr<ProjectionViewCache> WorkspaceProjectionCache::view_cache(
    std::shared_ptr<ProjectionViewCache> (*make)()) {
    const std::lock_guard lock(mutex_);
    for (const auto& [made_by, kept] : view_caches_) {
        if (made_by == make) {
            return kept;
        }
    }
    return view_caches_.emplace_back(make, make()).second;
}

void WorkspaceProjectionCache::invalidate(
    const std::optional<operations::TransactionImpact>& impact, const WorkspaceDocument& document,
    const WorkBefore* before, const documents::workspace::WorkspaceEditLog* changes) {
    Guard storage = write_provider();
    const operations::TransactionScopes* scopes = impact ? impact->scopes() : nullptr;
    if (scopes == nullptr) {
        // The work index alone follows the changed records, when they are known.
        auto index = changes != nullptr ? std::move(storage->work_index) : nullptr;
        *storage = {};
        storage->work_index = std::move(index);
        if (changes != nullptr) {
            storage->follow_work_index(document, *changes);
        }
        return;
    }
    // What stays cached no longer needs to match a build from the changed document, unless
    // only details it follows in place changed.
    const bool tasks_current = storage->tasks_profile_current;
    storage->tasks_profile_current = false;
    bool workspace_details = false;
    std::vector<documents::id::EntryId> entries;
    std::vector<IndividualId> individuals;
    std::vector<ContactGroup> groups;
    std::vector<documents::id::ContactId> contacts;
    std::vector<IndividualId> works;
    for (const TransactionScope& scope : *scopes) {
        if (const auto* contact = orvella::get_if<TransactionScope::ContactDetails>(&scope.value)) {
            contacts.push_back(contact->contact_id);
        } else if (const auto* entry =
                       orvella::get_if<TransactionScope::EntryDetails>(&scope.value)) {
            entries.push_back(entry->entry_id);
        } else if (const auto* individual =
                       orvella::get_if<TransactionScope::Individual>(&scope.value)) {
            individuals.push_back(individual->individual);
        } else if (const auto* group = orvella::get_if<TransactionScope::Group>(&scope.value)) {
            groups.push_back(group->group);
        } else if (const auto* work = orvella::get_if<TransactionScope::Work>(&scope.value)) {
            works.push_back(work->individual);
        } else {
            workspace_details = true;
        }
    }
    // Compared with the links gathered before the change.
    std::vector<documents::id::ActionId> renamed;
    if (!entries.empty() && storage->work_index) {
        renamed = renamed_actions(storage->work_index->links, document, entries);
    }
    // Whatever the scopes, the work index follows every record the edit changed.
    if (changes != nullptr) {
        storage->follow_work_index(document, *changes);
    }
    if (workspace_details) {
        storage->workspace_profile.reset();
    }
    // Before the contacts' details: a moved contact's old and new groups' profiles are dropped
    // rather than followed. The workspace profile shows no group's name or context, and follows a
    // moved contact in place.
    for (const ContactGroup group : groups) {
        storage->group_profiles.erase(group);
    }
    for (const auto& contact_id : contacts) {
        refresh_contact_details(*storage, document, contact_id);
    }
    // Details and groups leave the tasks profile as a build from the document makes it.
    if (entries.empty() && individuals.empty() && works.empty()) {
        storage->tasks_profile_current = tasks_current;
    }
    if (!entries.empty()) {
        refresh_entries(*storage, document, entries, renamed, changes != nullptr);
    }
    if (!works.empty()) {
        refresh_work(*storage, document, before != nullptr ? *before : WorkBefore{}, works,
                     changes);
    }
    if (!individuals.empty()) {
        storage->workspace_profile.reset();
        storage->tasks_profile.reset();
        for (const IndividualId& individual : individuals) {
            storage->individual_profiles.erase(individual);
        }
    }
}

}  // namespace orvella::domain::cache
