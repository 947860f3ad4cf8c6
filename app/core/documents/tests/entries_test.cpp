/*
 * Checks journal-like entries from the stored map to the typed value and back, with the focus on
 * the next action, which takes one of several forms. The parameterised cases alter one shared
 * entry tree and expect either the rewritten tree or an error text. Other tests show that a
 * rewrite keeps the nested map, that an update touches only the slots it names, and that a
 * collection is read and written as a whole. The order of entry ids and the printed sentiments are
 * covered at the end.
 */
#include "app/core/documents/surgeon/entries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/documents/surgeon/maps.hpp"
#include "app/core/documents/tests/named_cases.hpp"
#include "app/core/documents/tests/round_trip.hpp"

namespace orvella::documents::surgeon::entries {
namespace {

using documents::work::reaction::Sentiment;
using nlohmann::json;
using testing::changed;
using testing::removed;
using testing::RoundTrip;

const std::string kOccurrence = "0f8fad5b-d9cb-469f-a165-70867728950e";
// Also serves as the key of a second entry in the collection tests, where any well-formed UUID
// will do.
const std::string kAction = "67e55044-10b1-426f-9247-bb680e5fe0c8";
const std::string kEntryId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// The next action is a map whose key names the form, here "Defer", and whose value holds the
// fields of that form.
const json kEntry = {
    {"occurrence_id", kOccurrence},
    {"observations", "Went well"},
    {"sentiment", "positive"},
    {"comments", nullptr},
    {"next_action", {{"Defer", {{"date", "2024-04-01"}}}}},
};

// The content of the "NewActionDraft" form. Its schedule is again a map with one key that names
// the kind.
const json kDraft = {
    {"target", "User"},    {"kind", "commitment"},
    {"name", "Follow up"}, {"schedule", {{"OneTime", "2024-04-02"}}},
    {"owner", "theirs"},
};

// The pointer can reach into nested maps: "/next_action/Defer/date" changes the date, and
// "/next_action/NewAction" adds a second form beside "Defer".
json entry_with(const std::string& pointer, json value) {
    return changed(kEntry, pointer, std::move(value));
}

class StoredEntry : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StoredEntry, ReadsAndWritesBack) {
    testing::expect_round_trip(GetParam(), hydrate_entry, reconcile_entry);
}

// The nullable texts and the sentiment need their key, but a missing next action reads as none and
// is written as null. A form counts only when its value is a map, so a string under "NewAction" is
// passed over in favour of "Defer" and is gone after the write. When both hold maps,
// "NewActionDraft" wins over "Defer". If no known form is left, the read fails with "A map with
// one key". Unknown keys inside the chosen form survive, and a malformed field in it fails the
// entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredEntry,
    ::testing::Values(
        RoundTrip{"deferred", kEntry, kEntry},
        RoundTrip{"all_empty",
                  {{"occurrence_id", kOccurrence},
                   {"observations", nullptr},
                   {"sentiment", nullptr},
                   {"comments", nullptr},
                   {"next_action", nullptr}},
                  {{"occurrence_id", kOccurrence},
                   {"observations", nullptr},
                   {"sentiment", nullptr},
                   {"comments", nullptr},
                   {"next_action", nullptr}}},
        RoundTrip{"missing_next_action_written_as_null", removed(kEntry, "/next_action"),
                  entry_with("/next_action", nullptr)},
        RoundTrip{"neutral", entry_with("/sentiment", "neutral"),
                  entry_with("/sentiment", "neutral")},
        RoundTrip{"sentiment_debug_text", entry_with("/sentiment", "Positive"),
                  "unexpected Positive, expected a valid Sentiment"},
        RoundTrip{"missing_comments", removed(kEntry, "/comments"),
                  "unexpected nothing, expected null"},
        RoundTrip{"missing_sentiment", removed(kEntry, "/sentiment"),
                  "unexpected nothing, expected null"},
        RoundTrip{"observations_text_object", entry_with("/observations", {{"$text", "x"}}),
                  "unexpected a text object, expected null or a string"},
        RoundTrip{"occurrence_not_a_uuid", entry_with("/occurrence_id", "first"),
                  "unexpected expected 32 digits, or 36, 38 or 45 characters in a hyphenated "
                  "form, found 5 characters, expected a valid UUID"},
        RoundTrip{"new_action_string_passed_over", entry_with("/next_action/NewAction", kAction),
                  kEntry},
        RoundTrip{"draft_wins_over_defer", entry_with("/next_action/NewActionDraft", kDraft),
                  entry_with("/next_action", {{"NewActionDraft", kDraft}})},
        RoundTrip{"new_action",
                  entry_with("/next_action", {{"NewAction", {{"action_id", kAction}}}}),
                  entry_with("/next_action", {{"NewAction", {{"action_id", kAction}}}})},
        RoundTrip{
            "existing_upcoming",
            entry_with("/next_action", {{"ExistingUpcoming", {{"occurrence_id", kOccurrence}}}}),
            entry_with("/next_action", {{"ExistingUpcoming", {{"occurrence_id", kOccurrence}}}})},
        RoundTrip{"extra_key_inside_a_form", entry_with("/next_action/Defer/note", "x"),
                  entry_with("/next_action/Defer/note", "x")},
        RoundTrip{"no_form", entry_with("/next_action", {{"Later", json::object()}}),
                  "unexpected something else, expected A map with one key"},
        RoundTrip{"only_forms_of_other_kinds", entry_with("/next_action", {{"Defer", "soon"}}),
                  "unexpected something else, expected A map with one key"},
        RoundTrip{"next_action_string", entry_with("/next_action", "Defer"),
                  "unexpected a string, expected null or a map"},
        RoundTrip{"new_action_without_id",
                  entry_with("/next_action", {{"NewAction", json::object()}}),
                  "unexpected nothing, expected a string"},
        RoundTrip{"deferred_to_no_date", entry_with("/next_action/Defer/date", "April"),
                  "unexpected April, expected a valid date (YYYY-MM-DD)"},
        RoundTrip{
            "malformed_draft",
            entry_with("/next_action", {{"NewActionDraft", changed(kDraft, "/kind", "Task")}}),
            "unexpected Task, expected a valid ActionKind"}),
    testing::CaseName{});

// Goes through the reader, so the tests get the typed form of the shared tree, including its
// deferred next action.
EntryDocument sample_entry() {
    return hydrate_entry(testing::document_with({{"entry", kEntry}}), crdt::root, "entry").value();
}

// The stored entry starts with the "NewAction" form and is overwritten with a deferred one. The
// nested map must keep its object id, and the old form's key must be gone from it.
TEST(NextActionWriting, KeepsTheNextActionMapWhenTheFormChanges) {
    crdt::Document document = testing::document_with(
        {{"entry", entry_with("/next_action", {{"NewAction", {{"action_id", kAction}}}})}});
    const crdt::ObjectId entry = testing::map_at(document, "entry");
    // Unwraps two layers, the result of the lookup and then the value that may be absent, so the
    // key has to exist at this point.
    const crdt::ObjectId before = document.get(entry, "next_action").value()->object;
    reconcile_entry(sample_entry(), Slot{document, crdt::root, "entry"}).value();
    EXPECT_EQ(document.get(entry, "next_action").value()->object, before);
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "entry"), kEntry));
}

// An empty update must change nothing. The steps after it build on one another, so by the end the
// sentiment is already cleared.
TEST(EntryUpdate, ReplacesOnlyThePresentSlots) {
    EntryDocument entry = sample_entry();
    const EntryDocument before = entry;
    entry.apply_update({});
    EXPECT_EQ(entry, before);

    // A slot that is present but holds an empty optional clears the field, while a slot left out
    // keeps it. The neighbouring fields are compared to show that they were not reset along with
    // it.
    entry.apply_update({.sentiment = std::optional<Sentiment>{}});
    EXPECT_EQ(entry.sentiment, std::nullopt);
    EXPECT_EQ(entry.observations, before.observations);
    EXPECT_EQ(entry.next_action, before.next_action);

    const NextActionDocument upcoming{
        NextActionDocument::ExistingUpcoming{*id::OccurrenceId::from_str(kOccurrence)}};
    // Two slots in one update; the occurrence id is not named and has to stay.
    entry.apply_update({.comments = "Call first", .next_action = upcoming});
    EXPECT_EQ(entry.comments, "Call first");
    EXPECT_EQ(entry.next_action, upcoming);
    EXPECT_EQ(entry.occurrence_id, before.occurrence_id);
}

// The first entry is valid, but the second has an unknown sentiment, so the read returns that
// error and no partial collection. The message does not say which entry was at fault.
TEST(StoredEntries, OneUnreadableSentimentFailsTheCollection) {
    const crdt::Document document = testing::document_with(
        {{"entries", {{kEntryId, kEntry}, {kAction, entry_with("/sentiment", "great")}}}});
    EXPECT_EQ(to_string(maps::entry_documents::hydrate(document, crdt::root, "entries").error()),
              "unexpected great, expected a valid Sentiment");
}

TEST(StoredEntries, WritingDeletesRemovedEntries) {
    crdt::Document document =
        testing::document_with({{"entries", {{kEntryId, kEntry}, {kAction, kEntry}}}});
    auto entries = maps::entry_documents::hydrate(document, crdt::root, "entries").value();
    // Leaving an entry out of the map is how it gets deleted: the write removes stored entries
    // that the map does not contain. A caller must therefore start from the full collection, since
    // writing only a part of it would delete the rest.
    entries.erase(*id::EntryId::from_str(kAction));
    maps::entry_documents::reconcile(entries, Slot{document, crdt::root, "entries"}).value();
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "entries"),
                                   json({{kEntryId, kEntry}})));
}

// The ids start in the order a0, 0f, 9a and must end as 0f, 9a, a0, because digits sort before
// letters.
TEST(EntryIds, OrderByTheirTexts) {
    std::vector<id::EntryId> ids{
        *id::EntryId::from_str("a0000000-0000-4000-8000-000000000000"),
        *id::EntryId::from_str("0f000000-0000-4000-8000-000000000000"),
        *id::EntryId::from_str("9a000000-0000-4000-8000-000000000000"),
    };
    // The comparison is three-way, and a negative result puts the left id first.
    std::stable_sort(ids.begin(), ids.end(), [](const auto& left, const auto& right) {
        return documents::work::entry::canonical_order(left, right) < 0;
    });
    EXPECT_EQ(to_string(ids[0]).substr(0, 2), "0f");
    EXPECT_EQ(to_string(ids[1]).substr(0, 2), "9a");
    EXPECT_EQ(to_string(ids[2]).substr(0, 2), "a0");
}

// There are two spellings: the lower-case text, which is also the stored one, and the capitalised
// debug text, which the reader refuses. An optional prints as "None" or with "Some(...)" around
// the debug text.
TEST(Sentiment, PrintsItsTexts) {
    EXPECT_EQ(to_string(Sentiment::Negative), "negative");
    EXPECT_EQ(debug_string(Sentiment::Neutral), "Neutral");
    EXPECT_EQ(debug_string(std::optional<Sentiment>{}), "None");
    EXPECT_EQ(debug_string(std::optional<Sentiment>{Sentiment::Positive}), "Some(Positive)");
}

}  // namespace
}  // namespace orvella::documents::surgeon::entries
