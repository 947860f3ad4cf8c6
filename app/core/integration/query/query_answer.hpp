// What a query reads from the open workspace: the snapshots of its kind, a page of them with the
// total of matches, or why it was not answered.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/core/integration/query_request.hpp"
#include "app/core/integration/snapshots/overview.hpp"
#include "app/core/integration/snapshots/people.hpp"
#include "app/core/integration/snapshots/work.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::integration::query {

// Where a page lies: the limit applied (none for all matches), the matches before paging and the
// matches skipped.
struct ListPage {
    // Empty means no limit was applied, which differs from a limit of 0.
    std::optional<std::uint64_t> limit;
    // Counted after filtering but before the limit and offset, so it can be larger than the number
    // of items returned.
    std::uint64_t total_matches = 0;
    // Matches skipped, not pages: with a limit of 10 the third page starts at offset 20.
    std::uint64_t offset = 0;
    friend bool operator==(const ListPage&, const ListPage&) = default;
};

// One page of a list answer. The size of items is only what this page holds: 10 items out of 25
// matches leave items.size() at 10 and page.total_matches at 25.
template <class T>
struct Page {
    std::vector<T> items;
    ListPage page;
    friend bool operator==(const Page&, const Page&) = default;
};

// The result of every read: one case for each kind of query, plus Failed, which any of them may
// return instead. A caller has to look at the case before using the content, since failures travel
// in the same variant as the data.
struct QueryAnswer {
    struct User {
        snapshots::user::UserSnapshot user;
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        snapshots::contact::ContactSnapshot contact;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    // Lists carry the summary snapshot of a contact; the first and last name, context and avatar
    // status are added only in the single Contact answer.
    struct Contacts {
        Page<snapshots::contact::ContactSummarySnapshot> contacts;
        friend bool operator==(const Contacts&, const Contacts&) = default;
    };
    struct Group {
        snapshots::group::GroupSnapshot group;
        friend bool operator==(const Group&, const Group&) = default;
    };
    // A plain list and not a Page: the groups are returned whole, with no limit, offset or total.
    struct Groups {
        std::vector<snapshots::group::GroupSummarySnapshot> groups;
        friend bool operator==(const Groups&, const Groups&) = default;
    };
    struct Task {
        snapshots::task::TaskSnapshot task;
        friend bool operator==(const Task&, const Task&) = default;
    };
    struct Tasks {
        Page<snapshots::task::TaskSnapshot> tasks;
        friend bool operator==(const Tasks&, const Tasks&) = default;
    };
    struct Occurrence {
        snapshots::task::OccurrenceSnapshot occurrence;
        friend bool operator==(const Occurrence&, const Occurrence&) = default;
    };
    struct Occurrences {
        Page<snapshots::task::OccurrenceSnapshot> occurrences;
        friend bool operator==(const Occurrences&, const Occurrences&) = default;
    };
    struct Action {
        snapshots::action::ActionSnapshot action;
        friend bool operator==(const Action&, const Action&) = default;
    };
    struct Actions {
        Page<snapshots::action::ActionSnapshot> actions;
        friend bool operator==(const Actions&, const Actions&) = default;
    };
    struct Entry {
        snapshots::entry::EntrySnapshot entry;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Entries {
        Page<snapshots::entry::EntrySnapshot> entries;
        friend bool operator==(const Entries&, const Entries&) = default;
    };
    // Holds either the ready or the onboarding form of the overview, chosen by the stage of the
    // document.
    struct Overview {
        snapshots::overview::OverviewSnapshot overview;
        friend bool operator==(const Overview&, const Overview&) = default;
    };
    struct Failed {
        // A Failed built without a reason says NotFound; any other reason, such as
        // CalendarOutOfRange, has to be set explicitly.
        QueryFailure failure = QueryFailure::NotFound;
        friend bool operator==(const Failed&, const Failed&) = default;
    };
    Variant<User, Contact, Contacts, Group, Groups, Task, Tasks, Occurrence, Occurrences, Action,
            Actions, Entry, Entries, Overview, Failed>
        value;
    friend bool operator==(const QueryAnswer&, const QueryAnswer&) = default;
};

// Lets a read return a failure in one call. The outer braces fill value, the only member of
// QueryAnswer, and the inner ones build its case.
inline QueryAnswer failed(QueryFailure failure) {
    return {QueryAnswer::Failed{failure}};
}

}  // namespace orvella::integration::query
