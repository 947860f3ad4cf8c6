// The contact revisions a view follows: it learns the contacts changed since its point only while
// every change since is known, in this very history, and remembered.
#include "app/core/domain/cache/contact_revisions.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/workspace/edit_log.hpp"

namespace orvella::domain::cache {
namespace {

using documents::id::ContactId;
using Changed = std::optional<std::vector<ContactId>>;

// Notes edits in a ContactRevisions, takes a point with now() and asks changed_since what happened
// after it. An answer is either a sorted list of contacts, possibly empty, or nullopt when the
// history cannot tell. Contacts are written as small numbers: adding them to a twelve-digit base
// fills the last group of the id, so 7 ends in 100000000007. The helpers turn such numbers into
// edit logs and expected lists.
ContactId contact(int n) {
    return ContactId::from_str("00000000-0000-4000-8000-" + std::to_string(100'000'000'000 + n))
        .value();
}

documents::workspace::WorkspaceEditLog naming(std::vector<int> contacts) {
    documents::workspace::WorkspaceEditLog log;
    for (const int n : contacts) {
        log.contacts.emplace(contact(n), std::nullopt);
    }
    return log;
}

std::vector<ContactId> contacts(std::vector<int> numbers) {
    std::vector<ContactId> ids;
    for (const int n : numbers) {
        ids.push_back(contact(n));
    }
    // The comparison is by position, so the expected ids are put in the order of the ids and not
    // in the order the case lists them.
    std::ranges::sort(ids);
    return ids;
}

TEST(ContactRevisions, APointLearnsTheContactsChangedSinceOnlyWhileEveryChangeIsKnown) {
    struct Case {
        const char* history;
        // Run after the point is taken.
        std::function<void(ContactRevisions&)> since;
        // An empty list means that nothing changed, nullopt that the changes are not known. A view
        // must not take the second for the first.
        Changed changed;
    };
    const auto log = [](std::vector<int> numbers) {
        // The numbers are captured by value because the returned function outlives this call. The
        // log itself lives only until that function returns, so its address is good for the call
        // to note alone.
        return [numbers](ContactRevisions& revisions) {
            const auto edit = naming(numbers);
            revisions.note(&edit);
        };
    };
    const std::vector<Case> cases{
        {"nothing", [](ContactRevisions&) {}, contacts({})},
        {"an edit of no contact", log({}), contacts({})},
        {"two edits, one contact in both",
         [&](ContactRevisions& revisions) {
             log({1, 2})(revisions);
             log({2, 3})(revisions);
         },
         contacts({1, 2, 3})},
        {"an edit without a log", [](ContactRevisions& r) { r.note(nullptr); }, std::nullopt},
        {"a change of unknown contacts, then a known one",
         [&](ContactRevisions& revisions) {
             // The known edit that follows does not repair the gap: contact 4 alone would be an
             // incomplete answer.
             revisions.note_unknown();
             log({4})(revisions);
         },
         std::nullopt},
        {"as many edits as are remembered",
         [&](ContactRevisions& revisions) {
             for (std::size_t n = 0; n < ContactRevisions::kRemembered; ++n) {
                 log({5})(revisions);
             }
         },
         contacts({5})},
        {"one more than are remembered",
         [&](ContactRevisions& revisions) {
             // With <= the loop runs once more than kRemembered, which pushes the first edit after
             // the point out of memory.
             for (std::size_t n = 0; n <= ContactRevisions::kRemembered; ++n) {
                 log({6})(revisions);
             }
         },
         std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.history);
        ContactRevisions revisions;
        // Noted before the point is taken, so contact 9 must not turn up in any answer.
        log({9})(revisions);
        const auto point = revisions.now();
        test.since(revisions);
        EXPECT_EQ(revisions.changed_since(point), test.changed);
        // From where it stands now, nothing changed.
        EXPECT_EQ(revisions.changed_since(revisions.now()), contacts({}));
    }
}

TEST(ContactRevisions, APointOfOneHistoryIsNeverFollowedInAnother) {
    ContactRevisions first;
    ContactRevisions second;
    const auto edit = naming({1});
    first.note(&edit);
    second.note(&edit);
    // Both histories took the same edit and stand at the same revision number, so the number alone
    // cannot tell whose point it is.
    EXPECT_EQ(first.now().revision, second.now().revision);
    EXPECT_EQ(second.changed_since(first.now()), std::nullopt);
    // A copy goes on as a history of its own.
    const ContactRevisions copy = first;
    // Asked in both directions, although neither side has noted anything since the copy: equal
    // content does not make one history.
    EXPECT_EQ(copy.changed_since(first.now()), std::nullopt);
    EXPECT_EQ(first.changed_since(copy.now()), std::nullopt);
    // So does one assigned over.
    ContactRevisions assigned;
    assigned = first;
    EXPECT_EQ(assigned.changed_since(first.now()), std::nullopt);
    EXPECT_EQ(first.changed_since(assigned.now()), std::nullopt);
    EXPECT_EQ(assigned.changed_since(assigned.now()), std::optional(contacts({})));
}

}  // namespace
}  // namespace orvella::domain::cache
