// A long list with one row per contact (a menu's, a filter's), kept between renders in the list's
// order. Each row is shared: every view model listing it holds the same row, its bytes are encoded
// once, and a shell that decoded it keeps it unread while the same bytes come again, wherever in
// the list. A contact added, renamed or removed moves only its own row, so an add builds one row
// and puts it in its place rather than building and sorting them all.
// Given the open document's contact revisions, a list that followed them takes up only the contacts
// changed since, so a render after an add neither compares nor looks up every contact.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/documents/people/contact.hpp"
#include "app/core/domain/cache/contact_revisions.hpp"
#include "lib/wire/shared.hpp"

namespace orvella::view {

template <class Row>
class KeptContactRows {
  public:
    // A contact as its row shows and sorts it.
    struct Listed {
        documents::id::ContactId id;
        std::string first_name;
        std::string last_name;
        wire::Shared<Row> row;
    };

    // The rows brought to these contacts: a contact gone or renamed loses its row, and one that
    // came or was renamed gets the row `build(id, first name, last name)` in its place by
    // `before`, a strict order of two Listed. Rows that list them already stay as they are.
    // `revisions`, when given, are those of the document holding `contacts`: once the rows have
    // followed them, only the contacts they name as changed since are compared.
    template <class Build, class Before>
    void follow(const documents::people::contact::Contacts& contacts,
                const domain::cache::ContactRevisions* revisions, const Build& build,
                const Before& before) {
        if (revisions != nullptr && followed_) {
            if (const auto changed = revisions->changed_since(*followed_)) {
                follow_changed(contacts, *changed, build, before);
                followed_ = revisions->now();
                return;
            }
        }
        follow_all(contacts, build, before);
        followed_ = revisions != nullptr ? std::optional(revisions->now()) : std::nullopt;
    }

    // Each row `stale(listed)` finds out of date is built again in its place: what it shows
    // changed, not where it sorts.
    template <class Stale, class Build>
    void refresh(const Stale& stale, const Build& build) {
        for (auto& contact : listed_) {
            if (stale(contact)) {
                ++builds_;
                contact.row = build(contact.id, contact.first_name, contact.last_name);
            }
        }
    }

    // Every row dropped, as what all of them show changed.
    void clear() {
        listed_.clear();
        followed_.reset();
    }

    // The rows in order, shared with those kept.
    std::vector<wire::Shared<Row>> rows() const {
        std::vector<wire::Shared<Row>> rows;
        rows.reserve(listed_.size());
        for (const auto& contact : listed_) {
            rows.push_back(contact.row);
        }
        return rows;
    }

    // Rows built, not reused, so far.
    std::uint64_t builds() const { return builds_; }

  private:
    template <class Build, class Before>
    void follow_all(const documents::people::contact::Contacts& contacts, const Build& build,
                    const Before& before) {
        if (lists(contacts)) {
            return;
        }
        std::erase_if(listed_, [&](const Listed& contact) {
            const auto found = contacts.find(contact.id);
            return found == contacts.end() || !names_match(found->second, contact);
        });
        std::unordered_set<documents::id::ContactId> kept;
        kept.reserve(listed_.size());
        for (const auto& contact : listed_) {
            kept.insert(contact.id);
        }
        std::vector<Listed> arrived;
        for (const auto& [id, contact] : contacts) {
            if (!kept.contains(id)) {
                ++builds_;
                arrived.push_back({id, contact.first_name, contact.last_name,
                                   build(id, contact.first_name, contact.last_name)});
            }
        }
        // Each arrival moves the rows after it; past a few of them one sort is cheaper.
        if (arrived.size() * 16 > listed_.size()) {
            listed_.insert(listed_.end(), std::make_move_iterator(arrived.begin()),
                           std::make_move_iterator(arrived.end()));
            std::ranges::sort(listed_, before);
            return;
        }
        for (auto& contact : arrived) {
            insert(std::move(contact), before);
        }
    }

    // The rows listed every contact but `changed` as it is now: each of those keeps its row while
    // its name stands, and is otherwise put where its name now sorts, or dropped once gone.
    template <class Build, class Before>
    void follow_changed(const documents::people::contact::Contacts& contacts,
                        const std::vector<documents::id::ContactId>& changed, const Build& build,
                        const Before& before) {
        for (const auto& id : changed) {
            const auto found = contacts.find(id);
            const auto listed = std::ranges::find(listed_, id, &Listed::id);
            if (listed != listed_.end()) {
                if (found != contacts.end() && names_match(found->second, *listed)) {
                    continue;
                }
                listed_.erase(listed);
            }
            if (found != contacts.end()) {
                ++builds_;
                const auto& contact = found->second;
                insert({id, contact.first_name, contact.last_name,
                        build(id, contact.first_name, contact.last_name)},
                       before);
            }
        }
    }

    template <class Before>
    void insert(Listed contact, const Before& before) {
        const auto place = std::ranges::upper_bound(listed_, contact, before);
        listed_.insert(place, std::move(contact));
    }

    // Whether the rows are exactly these contacts' with these names.
    bool lists(const documents::people::contact::Contacts& contacts) const {
        if (contacts.size() != listed_.size()) {
            return false;
        }
        return std::ranges::all_of(listed_, [&](const Listed& contact) {
            const auto found = contacts.find(contact.id);
            return found != contacts.end() && names_match(found->second, contact);
        });
    }

    static bool names_match(const documents::people::contact::ContactDocument& contact,
                            const Listed& listed) {
        return contact.first_name == listed.first_name && contact.last_name == listed.last_name;
    }

    std::vector<Listed> listed_;
    // The revisions the rows last followed, when they were given.
    std::optional<domain::cache::ContactRevisions::Point> followed_;
    std::uint64_t builds_ = 0;
};

}  // namespace orvella::view
