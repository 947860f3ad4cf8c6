#include "app/middleware/document-runtime/engine/written_records.hpp"

#include <cstddef>
#include <iterator>
#include <new>
#include <vector>

namespace orvella::document_runtime::engine {

namespace {

// Appends to `changed` every record of `now` that `written` lacks or holds otherwise, and every
// record `written` holds that `now` lacks. The two are mostly copies of one another, and a copy
// keeps its source's order, so they are walked side by side: hashing every key to look it up
// cost more than comparing the records. A key is looked up only where the orders part.
template <class Records, class Id>
void differing_records(const Records& written, const Records& now, std::vector<Id>& changed) {
    auto next = written.begin();
    std::size_t inserted = 0;
    for (const auto& [id, record] : now) {
        const auto found = next != written.end() && next->first == id ? next : written.find(id);
        if (found == written.end()) {
            changed.push_back(id);
            ++inserted;
            continue;
        }
        if (!(found->second == record)) {
            changed.push_back(id);
        }
        next = std::next(found);
    }
    // Unless `written` holds more than the records `now` shares with it, none has gone.
    if (written.size() + inserted > now.size()) {
        for (const auto& [id, record] : written) {
            if (!now.contains(id)) {
                changed.push_back(id);
            }
        }
    }
}

// `written` takes the named records from `now`: a copy where `now` holds one, none where not.
// Where `earlier` is given, it keeps what each replaced.
template <class Records, class Id>
void follow_records(Records& written, const Records& now, const std::vector<Id>& named,
                    WrittenRecords::Earlier::Kept<Records>* earlier) {
    for (const auto& id : named) {
        const auto before = written.find(id);
        if (earlier != nullptr) {
            earlier->emplace_back(id, before == written.end()
                                          ? std::nullopt
                                          : std::optional(std::move(before->second)));
        }
        if (const auto found = now.find(id); found != now.end()) {
            written.insert_or_assign(id, found->second);
        } else if (before != written.end()) {
            written.erase(before);
        }
    }
}

// Puts back what `follow_records` replaced, the last replaced first, so that a record named twice
// ends as it was before the first.
template <class Records>
void restore_records(Records& written, WrittenRecords::Earlier::Kept<Records>& earlier) {
    for (auto kept = earlier.rbegin(); kept != earlier.rend(); ++kept) {
        if (kept->second) {
            written.insert_or_assign(kept->first, std::move(*kept->second));
        } else {
            written.erase(kept->first);
        }
    }
}

}  // namespace

WrittenRecords::WrittenRecords(const documents::workspace::WorkspaceDocument& workspace)
    : contacts_(workspace.contacts),
      actions_(workspace.actions),
      occurrences_(workspace.occurrences),
      tasks_(workspace.tasks),
      entries_(workspace.entries) {}

documents::workspace::WorkspaceDocument WrittenRecords::take_records() {
    if (!spare_) {
        return copy();
    }
    auto records = std::move(*spare_);
    spare_.reset();
    return records;
}

void WrittenRecords::make_spare() noexcept {
    if (spare_) {
        return;
    }
    try {
        spare_.emplace(copy());
    } catch (const std::bad_alloc&) {
        spare_.reset();
    }
}

documents::workspace::WorkspaceDocument WrittenRecords::copy() const {
    documents::workspace::WorkspaceDocument workspace;
    workspace.contacts = contacts_;
    workspace.actions = actions_;
    workspace.occurrences = occurrences_;
    workspace.tasks = tasks_;
    workspace.entries = entries_;
    return workspace;
}

documents::workspace::WorkspaceChanges WrittenRecords::changes_to(
    const documents::workspace::WorkspaceDocument& workspace) const {
    documents::workspace::WorkspaceChanges changes;
    changes.scalar_fields = true;
    differing_records(contacts_, workspace.contacts, changes.contacts);
    differing_records(actions_, workspace.actions, changes.actions);
    differing_records(occurrences_, workspace.occurrences, changes.occurrences);
    differing_records(tasks_, workspace.tasks, changes.tasks);
    differing_records(entries_, workspace.entries, changes.entries);
    return changes;
}

WrittenRecords::Earlier WrittenRecords::follow(
    const documents::workspace::WorkspaceDocument& workspace,
    const documents::workspace::WorkspaceChanges& changes) {
    Earlier earlier;
    follow_records(contacts_, workspace.contacts, changes.contacts, &earlier.contacts);
    follow_records(actions_, workspace.actions, changes.actions, &earlier.actions);
    follow_records(occurrences_, workspace.occurrences, changes.occurrences, &earlier.occurrences);
    follow_records(tasks_, workspace.tasks, changes.tasks, &earlier.tasks);
    follow_records(entries_, workspace.entries, changes.entries, &earlier.entries);
    if (spare_) {
        follow_records(spare_->contacts, workspace.contacts, changes.contacts, nullptr);
        follow_records(spare_->actions, workspace.actions, changes.actions, nullptr);
        follow_records(spare_->occurrences, workspace.occurrences, changes.occurrences, nullptr);
        follow_records(spare_->tasks, workspace.tasks, changes.tasks, nullptr);
        follow_records(spare_->entries, workspace.entries, changes.entries, nullptr);
    }
    return earlier;
}

void WrittenRecords::restore(Earlier earlier) {
    restore_records(contacts_, earlier.contacts);
    restore_records(actions_, earlier.actions);
    restore_records(occurrences_, earlier.occurrences);
    restore_records(tasks_, earlier.tasks);
    restore_records(entries_, earlier.entries);
    spare_.reset();
}

}  // namespace orvella::document_runtime::engine
