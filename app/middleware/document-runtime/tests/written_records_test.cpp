// The records a save finds changed are exactly those that differ from the records last written,
// however the workspace's collections happen to be ordered; the records taken for an answer are
// the written ones, whether copied ahead of it or not.
#include "app/middleware/document-runtime/engine/written_records.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/middleware/document-runtime/tests/device.hpp"

namespace orvella::document_runtime::testing {
namespace {

using documents::id::ContactId;
using documents::id::EntryId;
using documents::work::entry::Entries;
using documents::work::entry::EntryDocument;

// The cases below pick entries by position, up to kEntries - 1, so lowering this count below the
// largest fixed position, 99, would run them past the end of the table.
constexpr int kEntries = 200;
constexpr int kContacts = 20;

// Ids are generated anew on each call, so which record sits at a given position can differ from
// run to run. The texts are numbered, from "seen 0" to "seen 199", so two of these entries never
// hold equal observations and swapping one for another is a real difference.
WorkspaceDocument workspace_with_entries() {
    auto workspace = a_new_workspace();
    const auto occurrence = documents::id::OccurrenceId::generate();
    for (int index = 0; index < kEntries; ++index) {
        workspace.entries.emplace(EntryId::generate(),
                                  EntryDocument{occurrence, "seen " + std::to_string(index),
                                                std::nullopt, std::nullopt, std::nullopt});
    }
    for (int index = 0; index < kContacts; ++index) {
        auto person = contact("Ada");
        person.context = "met at the fair, year " + std::to_string(index);
        workspace.contacts.emplace(ContactId::generate(), std::move(person));
    }
    return workspace;
}

// The same entries held in another order: inserted backwards into a table of another size.
Entries reordered(const Entries& entries) {
    // The entries are copied into a vector first because a hash table cannot be walked backwards.
    std::vector<Entries::value_type> backwards(entries.begin(), entries.end());
    // The constructor's argument is a number of buckets, not of entries: 200 entries ask for at
    // least 600 buckets, which spreads them differently from the table they came from.
    Entries other(entries.size() * 3);
    for (auto entry = backwards.rbegin(); entry != backwards.rend(); ++entry) {
        other.insert(*entry);
    }
    return other;
}

// The records an edit made differ.
struct Touched {
    // The constructor is deliberately not explicit: most cases return a plain vector of entry ids,
    // which converts to a Touched with no contacts.
    Touched(std::vector<EntryId> touched_entries, std::vector<ContactId> touched_contacts = {})
        : entries(std::move(touched_entries)), contacts(std::move(touched_contacts)) {}

    std::vector<EntryId> entries;
    std::vector<ContactId> contacts;
};

struct Case {
    std::string name;
    // Edits the workspace, a copy of the one written, and answers what it touched.
    std::function<Touched(WorkspaceDocument&)> edit;
};

// Positions follow the table's own iteration order and hold only until the table changes. The
// index must be below the number of entries, and a case that inserts or erases has to look up its
// ids beforehand.
EntryId nth_entry(const WorkspaceDocument& workspace, int index) {
    return std::next(workspace.entries.begin(), index)->first;
}

ContactId nth_contact(const WorkspaceDocument& workspace, int index) {
    return std::next(workspace.contacts.begin(), index)->first;
}

// Each case edits a copy of the written workspace and names the ids it touched. The answer of
// changes_to must hold exactly those ids, in whatever order, so both a missed record and a
// needless one fail.
TEST(WrittenRecords, NameExactlyTheRecordsThatDiffer) {
    const std::vector<Case> cases{
        {"nothing edited", [](WorkspaceDocument&) { return std::vector<EntryId>{}; }},
        {"one edited",
         [](WorkspaceDocument& w) {
             const auto id = nth_entry(w, 17);
             w.entries.at(id).observations = "heard";
             return std::vector{id};
         }},
        {"one inserted",
         [](WorkspaceDocument& w) {
             const auto id = EntryId::generate();
             // The new entry equals an existing one in value, so its id is the only thing that
             // tells it apart.
             w.entries.emplace(id, w.entries.begin()->second);
             return std::vector{id};
         }},
        {"first and last removed",
         [](WorkspaceDocument& w) {
             const auto first = nth_entry(w, 0);
             const auto last = nth_entry(w, kEntries - 1);
             w.entries.erase(first);
             w.entries.erase(last);
             return std::vector{first, last};
         }},
        {"reordered, one edited",
         [](WorkspaceDocument& w) {
             const auto id = nth_entry(w, 99);
             // The table is rebuilt before the edit. A comparison that paired records by position
             // would report many entries here instead of one, while the id still finds its entry.
             w.entries = reordered(w.entries);
             w.entries.at(id).observations = "heard";
             return std::vector{id};
         }},
        {"one changed back to its written value",
         [](WorkspaceDocument& w) {
             auto& observations = w.entries.at(nth_entry(w, 8)).observations;
             const auto written_value = observations;
             observations = "heard";
             observations = written_value;
             return std::vector<EntryId>{};
         }},
        {"one removed and another inserted under its id",
         [](WorkspaceDocument& w) {
             const auto id = nth_entry(w, 12);
             // The value is copied from a neighbour, whose numbered text differs. The count stays
             // at 200 and the id stays known, so only comparing the values reveals the change.
             const auto other = w.entries.at(nth_entry(w, 13));
             w.entries.erase(id);
             w.entries.emplace(id, other);
             return std::vector{id};
         }},
        {"as many entries, one swapped for another",
         [](WorkspaceDocument& w) {
             const auto removed = nth_entry(w, 21);
             const auto inserted = EntryId::generate();
             // The insertion comes first because it copies the entry about to be removed. The
             // count goes from 200 to 201 and back, so equal sizes cannot be taken to mean that
             // nothing was removed.
             w.entries.emplace(inserted, w.entries.at(removed));
             w.entries.erase(removed);
             return std::vector{removed, inserted};
         }},
        {"one given its written text again, made anew",
         [](WorkspaceDocument& w) {
             auto& observations = w.entries.at(nth_entry(w, 9)).observations;
             // Going through a std::string makes a new text with the same characters. Unlike the
             // case that puts back a copy of the original value, this one needs the characters
             // compared when the texts are not shared.
             const std::string written_text(observations->view());
             observations = "heard";
             observations = written_text;
             return std::vector<EntryId>{};
         }},
        {"one replaced by an equal entry and a contact by an equal contact, both made anew",
         [](WorkspaceDocument& w) {
             auto& entry = w.entries.at(nth_entry(w, 11));
             // The new entry is built completely from the old one before it is assigned, so
             // reading from the entry being replaced is sound. Only the observations are made
             // anew; the other fields are copied.
             entry = EntryDocument{entry.occurrence_id, std::string(entry.observations->view()),
                                   entry.sentiment, entry.comments, entry.next_action};
             auto& person = w.contacts.at(nth_contact(w, 2));
             person.context = std::string(person.context.view());
             return std::vector<EntryId>{};
         }},
        {"texts edited through the edit methods to others of the same length",
         [](WorkspaceDocument& w) {
             const auto entry = nth_entry(w, 14);
             const auto person = nth_contact(w, 3);
             auto text = std::string(w.entries.at(entry).observations->view());
             // The numbered texts end in a digit, so "seen 42" becomes "seen 4x". The length is
             // unchanged, and a comparison of lengths alone would miss the edit.
             text.back() = text.back() == 'x' ? 'y' : 'x';
             // EXPECT_TRUE is used because ASSERT_TRUE returns without a value, which a lambda
             // that answers with a Touched cannot do.
             EXPECT_TRUE(w.update_entry(entry, {.observations = std::optional(text)}));
             auto context = std::string(w.contacts.at(person).context.view());
             context.front() = 'M';
             EXPECT_TRUE(w.update_contact(person, {.context = context}));
             return Touched{{entry}, {person}};
         }},
        {"one given a next action",
         [](WorkspaceDocument& w) {
             using Next = documents::work::entry::NextActionDocument;
             const auto id = nth_entry(w, 15);
             // The entries are built without a next action, so this is a change from absent to
             // present.
             w.entries.at(id).next_action =
                 Next{Next::Defer{*temporal::date::Date::from_str("2024-05-01")}};
             return std::vector{id};
         }},
        {"a contact given a context, another removed",
         [](WorkspaceDocument& w) {
             const auto edited = nth_contact(w, 4);
             const auto removed = nth_contact(w, 5);
             w.contacts.at(edited).context = "met again";
             w.contacts.erase(removed);
             return Touched{{}, {edited, removed}};
         }},
        {"inserted, edited and removed at once",
         [](WorkspaceDocument& w) {
             const auto inserted = EntryId::generate();
             const auto edited = nth_entry(w, 3);
             const auto removed = nth_entry(w, 4);
             // The sentiment is already empty, so this line makes no difference by itself; the
             // comment on the next line does. The entry must still be named once, not once per
             // assigned field.
             w.entries.at(edited).sentiment = std::nullopt;
             w.entries.at(edited).comments = "later";
             w.entries.erase(removed);
             w.entries.emplace(inserted, w.entries.at(edited));
             return std::vector{inserted, edited, removed};
         }},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto written = workspace_with_entries();
        // The records are made from the workspace before the edit, and the edit works on a copy,
        // so they keep describing what was written.
        const engine::WrittenRecords records(written);
        auto now = written;
        const auto touched = test.edit(now);

        const auto changes = records.changes_to(now);
        EXPECT_THAT(changes.entries, ::testing::UnorderedElementsAreArray(touched.entries));
        EXPECT_THAT(changes.contacts, ::testing::UnorderedElementsAreArray(touched.contacts));
        // This flag is expected even where nothing was edited, so it cannot serve as a sign that a
        // save has something to write.
        EXPECT_TRUE(changes.scalar_fields);
    }
}

// The records hold the texts of the workspace they were made from or followed, not copies of them:
// comparing an unchanged record then reads none of its text.
TEST(WrittenRecords, ShareTheTextsOfTheWorkspaceTheyFollow) {
    for (const bool spare : {false, true}) {
        SCOPED_TRACE(spare ? "copied ahead" : "copied when taken");
        const auto written = workspace_with_entries();
        engine::WrittenRecords records(written);
        // Copying the workspace shares its texts with the original. Unedited records can therefore
        // share with this copy even though the records were made from the other one.
        auto now = written;
        const auto edited = nth_entry(now, 7);
        const auto person = nth_contact(now, 1);
        now.entries.at(edited).observations = "heard";
        now.contacts.at(person).context = "met again";
        // The changes are worked out against the old records before follow brings them up to date.
        // Follow must take over the two edited texts as they are, or the sharing checks below fail
        // for those records.
        records.follow(now, records.changes_to(now));
        if (spare) {
            records.make_spare();
        }

        const auto taken = records.take_records();
        for (const auto& [id, entry] : now.entries) {
            // Equal text would not be enough here: the taken record must hold the very text the
            // workspace holds, including when it comes from a spare copy.
            EXPECT_TRUE(taken.entries.at(id).observations->shares_with(*entry.observations));
        }
        for (const auto& [id, contact] : now.contacts) {
            EXPECT_TRUE(taken.contacts.at(id).context.shares_with(contact.context));
        }
    }
}

TEST(WrittenRecords, TakeTheWrittenRecordsWhetherCopiedAheadOrNot) {
    struct SpareCase {
        std::string name;
        bool spare_before_edit;
        bool spare_after_edit;
    };
    const std::vector<SpareCase> cases{
        {"no spare copy", false, false},
        {"copied ahead, then edited", true, false},
        {"edited, then copied ahead", false, true},
        {"copied ahead twice around the edit", true, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto written = workspace_with_entries();
        engine::WrittenRecords records(written);
        if (test.spare_before_edit) {
            // A spare made at this point predates the edit. It must be brought up to date or set
            // aside when the records follow, otherwise the first take would answer with the old
            // entries.
            records.make_spare();
        }
        auto now = written;
        const auto edited = nth_entry(now, 5);
        now.entries.at(edited).observations = "heard";
        // Together with the lines around it this gives one changed, one removed and one inserted
        // entry, so a stale copy would show even though the count is again 200.
        now.entries.erase(nth_entry(now, 6));
        now.entries.emplace(EntryId::generate(), now.entries.at(edited));
        records.follow(now, records.changes_to(now));
        if (test.spare_after_edit) {
            records.make_spare();
        }

        // The second take finds no spare copy left and copies.
        for (int take = 0; take < 2; ++take) {
            const auto taken = records.take_records();
            EXPECT_EQ(taken.entries, now.entries);
            EXPECT_EQ(taken.contacts, now.contacts);
            // Taking hands out the records without giving them up: a comparison after each take
            // still finds the entries as written.
            EXPECT_TRUE(records.changes_to(now).entries.empty());
        }
    }
}

// Following a save and then taking back what it replaced leaves the records as written before
// it, for every kind of record and change; a spare copy made ahead is not handed out stale.
TEST(WrittenRecords, TakeBackWhatTheyFollowed) {
    using documents::workspace::WorkspaceChanges;
    struct FollowCase {
        std::string name;
        // Edits the workspace and answers what a save names of it.
        std::function<WorkspaceChanges(WorkspaceDocument&)> edit;
    };
    const std::vector<FollowCase> cases{
        {"a contact changed",
         [](WorkspaceDocument& w) {
             WorkspaceChanges changes;
             const auto id = w.contacts.begin()->first;
             w.contacts.at(id).first_name = "Ada";
             changes.contacts.push_back(id);
             return changes;
         }},
        {"an action inserted",
         [](WorkspaceDocument& w) {
             WorkspaceChanges changes;
             const auto id = documents::id::ActionId::generate();
             // The inserted action copies an existing one, so the test has to put at least one
             // action into the workspace before the case runs.
             w.actions.emplace(id, w.actions.begin()->second);
             changes.actions.push_back(id);
             return changes;
         }},
        {"an occurrence removed",
         [](WorkspaceDocument& w) {
             WorkspaceChanges changes;
             const auto id = w.occurrences.begin()->first;
             w.occurrences.erase(id);
             changes.occurrences.push_back(id);
             return changes;
         }},
        {"a task removed and another inserted under its id",
         [](WorkspaceDocument& w) {
             WorkspaceChanges changes;
             const auto id = w.tasks.begin()->first;
             auto other = w.tasks.begin()->second;
             // The replacement keeps the id but has another due date, so taking it back must
             // restore the old value and not merely the presence of the id.
             other.due = *temporal::date::Date::from_str("2024-04-01");
             w.tasks.erase(id);
             w.tasks.emplace(id, other);
             changes.tasks.push_back(id);
             return changes;
         }},
        {"an entry changed, named twice",
         [](WorkspaceDocument& w) {
             WorkspaceChanges changes;
             const auto id = nth_entry(w, 30);
             w.entries.at(id).observations = "heard";
             // The second mention meets a record that has already been followed. If the value
             // found then were restored as the earlier one, the entry would end up as "heard"
             // instead of its written text.
             changes.entries = {id, id};
             return changes;
         }},
        {"an entry named but unchanged, another absent from both",
         [](WorkspaceDocument& w) {
             WorkspaceChanges changes;
             // Names need not stand for real differences. The unchanged entry must come through as
             // it was, and the id found in neither the records nor the workspace must not leave an
             // entry behind after the restore.
             changes.entries = {nth_entry(w, 31), EntryId::generate()};
             return changes;
         }},
    };
    for (const bool spare : {false, true}) {
        for (const auto& test : cases) {
            SCOPED_TRACE(test.name + (spare ? ", copied ahead" : ""));
            auto written = workspace_with_entries();
            const auto occurrence = written.entries.begin()->second.occurrence_id;
            written.contacts.emplace(documents::id::ContactId::generate(), contact("Grace"));
            const auto action = documents::id::ActionId::generate();
            const auto day = *temporal::date::Date::from_str("2024-03-04");
            // The cases take the first action, occurrence and task through begin(), which may not
            // be dereferenced on an empty table, so one of each is added here.
            written.actions.emplace(action, documents::work::action::ActionDocument{});
            written.occurrences.emplace(
                occurrence, documents::work::occurrence::OccurrenceDocument{
                                action, documents::people::individual::IndividualId::user(),
                                documents::work::action_kind::ActionKind::Event, "Review",
                                documents::work::action_kind::Owner::Mine, day,
                                documents::work::occurrence::OccurrenceState::Scheduled});
            written.tasks.emplace(
                documents::id::TaskId::generate(),
                documents::work::task::TaskDocument{
                    {documents::work::task::TaskReference::Journal{occurrence}}, day, day, {}});
            // The records are made after the last addition to the workspace; made earlier, they
            // would report the added records as changes at the end.
            engine::WrittenRecords records(written);
            if (spare) {
                records.make_spare();
            }
            auto now = written;
            const auto changes = test.edit(now);

            // Follow answers with what it replaced, and that is what restore needs to go back. The
            // check between the two shows that the entries really were followed, so the restore
            // has something to undo.
            auto earlier = records.follow(now, changes);
            ASSERT_TRUE(records.changes_to(now).entries.empty());
            records.restore(std::move(earlier));

            // The comparison is with the workspace from before the edit, and the five kinds of
            // record must each come out without a difference.
            const auto changed = records.changes_to(written);
            EXPECT_TRUE(changed.contacts.empty() && changed.actions.empty() &&
                        changed.occurrences.empty() && changed.tasks.empty() &&
                        changed.entries.empty());
            // Comparing alone would not reveal a stale spare copy, so the records are also taken
            // and checked kind by kind.
            const auto taken = records.take_records();
            EXPECT_EQ(taken.contacts, written.contacts);
            EXPECT_EQ(taken.actions, written.actions);
            EXPECT_EQ(taken.occurrences, written.occurrences);
            EXPECT_EQ(taken.tasks, written.tasks);
            EXPECT_EQ(taken.entries, written.entries);
        }
    }
}

}  // namespace
}  // namespace orvella::document_runtime::testing
