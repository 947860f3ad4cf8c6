/*
 * Numbers each edit that names contacts and keeps the latest in a queue, oldest first. A point is
 * answered only if it carries this object's history number and lies between known_from_ and
 * revision_.
 */
#include "app/core/domain/cache/contact_revisions.hpp"

#include <algorithm>
#include <atomic>

#include "app/core/documents/workspace/edit_log.hpp"

namespace orvella::domain::cache {

namespace {

// Counting starts at 1, and the atomic keeps numbers distinct when objects are made on several
// threads.
std::uint64_t next_history() {
    static std::atomic<std::uint64_t> histories{0};
    return ++histories;
}

}  // namespace

ContactRevisions::ContactRevisions() : history_(next_history()) {}

ContactRevisions::ContactRevisions(const ContactRevisions&) : ContactRevisions() {}

// Starts a history of its own. (No move assignment is declared beside this one, so assigning a
// fresh value here would call this same operator again.)
ContactRevisions& ContactRevisions::operator=(const ContactRevisions& other) {
    if (this != &other) {
        history_ = next_history();
        revision_ = 0;
        known_from_ = 0;
        revisions_.clear();
    }
    return *this;
}

void ContactRevisions::note(const documents::workspace::WorkspaceEditLog* changes) {
    if (changes == nullptr) {
        note_unknown();
        return;
    }
    // No revision is spent, so points already taken stay current.
    if (changes->contacts.empty()) {
        return;
    }
    Revision revision{++revision_, {}};
    revision.contacts.reserve(changes->contacts.size());
    for (const auto& [id, before] : changes->contacts) {
        revision.contacts.push_back(id);
    }
    revisions_.push_back(std::move(revision));
    // The 65th revision pushes out revision 1 and sets known_from_ to 1: a point at 1 needs only 2
    // to 65, while a point at 0 is refused.
    if (revisions_.size() > kRemembered) {
        known_from_ = revisions_.front().revision;
        revisions_.pop_front();
    }
}

void ContactRevisions::note_unknown() {
    // From revision 5 this moves both to 6: a point at 5 is refused, one at 6 gets an empty list.
    known_from_ = ++revision_;
    revisions_.clear();
}

std::optional<std::vector<documents::id::ContactId>> ContactRevisions::changed_since(
    Point point) const {
    if (point.history != history_ || point.revision < known_from_ || point.revision > revision_) {
        return std::nullopt;
    }
    std::vector<documents::id::ContactId> changed;
    for (const auto& revision : revisions_) {
        if (revision.revision > point.revision) {
            changed.insert(changed.end(), revision.contacts.begin(), revision.contacts.end());
        }
    }
    // unique removes only adjacent repeats, hence the sort.
    std::ranges::sort(changed);
    const auto repeated = std::ranges::unique(changed);
    changed.erase(repeated.begin(), repeated.end());
    return changed;
}

}  // namespace orvella::domain::cache
