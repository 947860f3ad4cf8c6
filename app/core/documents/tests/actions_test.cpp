/*
 * Checks how actions and occurrences are read from a document and written back, first one record
 * at a time and then as whole collections. A RoundTrip case holds a name, the stored JSON and the
 * expected outcome, which is either the JSON after writing or the text of the read error. Cases
 * are mainly built by altering a well-formed base record. The collection tests go through maps and
 * look at ids as keys, at which error is reported and at what a write leaves behind.
 */
#include "app/core/documents/surgeon/actions.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "app/core/documents/surgeon/maps.hpp"
#include "app/core/documents/tests/named_cases.hpp"
#include "app/core/documents/tests/round_trip.hpp"

namespace orvella::documents::surgeon::actions {
namespace {

using nlohmann::json;
using testing::changed;
using testing::removed;
using testing::RoundTrip;

// Both ids are in the lower-case hyphenated form that writing produces, so cases that store
// another spelling can expect these back.
const std::string kContact = "67e55044-10b1-426f-9247-bb680e5fe0c8";
const std::string kAction = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Base record for the action cases, with a contact as target and a repeating schedule without an
// end. nlohmann::json makes an object of a list whose elements are pairs starting with a string,
// which is why a map with one key needs double braces.
const json kStoredAction = {
    {"target", {{"Contact", kContact}}},
    {"kind", "event"},
    {"name", "Quarterly review"},
    {"schedule",
     {{"Repeating",
       {{"starting", "2024-01-08"}, {"repeats", "every 3 months"}, {"ending", nullptr}}}}},
    {"owner", "mine"},
};

// `pointer` is a JSON pointer such as /schedule/Repeating/ending. The base is const, so each case
// works on an altered copy.
json action_with(const std::string& pointer, json value) {
    return changed(kStoredAction, pointer, std::move(value));
}

// 2024 is a leap year, so this day exists; impossible_date uses the same day in 2023. The
// definition must follow kStoredAction, because these constants are initialised at run time in the
// order they are written.
const json kOneTime = action_with("/schedule", {{"OneTime", "2024-02-29"}});

class StoredAction : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StoredAction, ReadsAndWritesBack) {
    testing::expect_round_trip(GetParam(), hydrate_action, reconcile_action);
}

// Stored JSON comes back unchanged, comes back normalised or fails with a given message.
// Normalised means, for instance, that a missing ending returns as null, a braced UUID in capitals
// returns in plain lower case, and a map with both schedules keeps only "OneTime". Extra keys fare
// differently by place: a note inside the target map is removed, while a note on the action itself
// stays. The messages are written out in full, so rewording one in the readers means changing it
// here too.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredAction,
    ::testing::Values(
        RoundTrip{"repeating", kStoredAction, kStoredAction},
        RoundTrip{"one_time_for_the_user", changed(kOneTime, "/target", "User"),
                  changed(kOneTime, "/target", "User")},
        RoundTrip{"both_schedules_read_as_one_time", action_with("/schedule/OneTime", "2024-02-29"),
                  kOneTime},
        RoundTrip{"unknown_schedule_key", action_with("/schedule", {{"Weekly", "x"}}),
                  "unexpected something else, expected A map with one key"},
        RoundTrip{"empty_schedule", action_with("/schedule", json::object()),
                  "unexpected something else, expected A map with one key"},
        RoundTrip{"schedule_string", action_with("/schedule", "OneTime"),
                  "unexpected a string, expected a map"},
        RoundTrip{"recurrence_without_ending", removed(kStoredAction, "/schedule/Repeating/ending"),
                  kStoredAction},
        RoundTrip{"ending_date", action_with("/schedule/Repeating/ending", "2025-01-01"),
                  action_with("/schedule/Repeating/ending", "2025-01-01")},
        RoundTrip{"ending_number", action_with("/schedule/Repeating/ending", 5),
                  "unexpected an unsigned integer, expected null or a string"},
        RoundTrip{"unparsable_repeats_kept", action_with("/schedule/Repeating/repeats", "Every  3"),
                  action_with("/schedule/Repeating/repeats", "Every  3")},
        RoundTrip{"impossible_date", action_with("/schedule", {{"OneTime", "2023-02-29"}}),
                  "unexpected 2023-02-29, expected a valid date (YYYY-MM-DD)"},
        RoundTrip{"user_in_lower_case", action_with("/target", "user"),
                  R"(unexpected user, expected One of("User"))"},
        RoundTrip{"bare_contact_word", action_with("/target", "Contact"),
                  R"(unexpected Contact, expected One of("User"))"},
        RoundTrip{"missing_target", removed(kStoredAction, "/target"),
                  "unexpected nothing, expected a string or a map"},
        RoundTrip{"contact_with_extra_key", action_with("/target/note", "x"), kStoredAction},
        RoundTrip{"braced_upper_case_contact",
                  action_with("/target/Contact", "{67E55044-10B1-426F-9247-BB680E5FE0C8}"),
                  kStoredAction},
        RoundTrip{"target_map_without_contact", action_with("/target", {{"User", kContact}}),
                  "unexpected something else, expected A map with one key"},
        RoundTrip{"contact_not_a_uuid", action_with("/target/Contact", "team"),
                  "unexpected expected 32 digits, or 36, 38 or 45 characters in a hyphenated "
                  "form, found 4 characters, expected a valid UUID"},
        RoundTrip{"capitalised_kind", action_with("/kind", "Event"),
                  "unexpected Event, expected a valid ActionKind"},
        RoundTrip{"capitalised_owner", action_with("/owner", "Mine"),
                  "unexpected Mine, expected a valid Owner"},
        RoundTrip{"name_as_text_object", action_with("/name", {{"$text", "Review"}}),
                  "unexpected a text object, expected a string"},
        RoundTrip{"unknown_key_kept", action_with("/note", "x"), action_with("/note", "x")},
        RoundTrip{"list", json::array(), "unexpected a list, expected a map"}),
    testing::CaseName{});

// Base record for the occurrence cases. Its target is the user, so it is a string where the action
// above has a map, and its state is capitalised while kind and owner are lower case.
const json kOccurrence = {
    {"action_id", kAction}, {"target", "User"},     {"kind", "commitment"}, {"name", "Send notes"},
    {"owner", "theirs"},    {"date", "2024-03-01"}, {"state", "Scheduled"},
};

class StoredOccurrence : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StoredOccurrence, ReadsAndWritesBack) {
    testing::expect_round_trip(GetParam(), hydrate_occurrence, reconcile_occurrence);
}

// upper_case_action_id stores the 32 digits without hyphens and expects the hyphenated form back.
// first_failure_wins breaks both kind and date, and only the kind is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredOccurrence,
    ::testing::Values(RoundTrip{"scheduled", kOccurrence, kOccurrence},
                      RoundTrip{"skipped", changed(kOccurrence, "/state", "Skipped"),
                                changed(kOccurrence, "/state", "Skipped")},
                      RoundTrip{"state_in_lower_case", changed(kOccurrence, "/state", "scheduled"),
                                R"(unexpected scheduled, expected One of("Scheduled", "Skipped"))"},
                      RoundTrip{
                          "upper_case_action_id",
                          changed(kOccurrence, "/action_id", "0F8FAD5BD9CB469FA16570867728950E"),
                          kOccurrence},
                      RoundTrip{"missing_date", removed(kOccurrence, "/date"),
                                "unexpected nothing, expected a string"},
                      RoundTrip{"first_failure_wins",
                                changed(changed(kOccurrence, "/kind", "meeting"), "/date", "soon"),
                                "unexpected meeting, expected a valid ActionKind"}),
    testing::CaseName{});

TEST(StoredActions, AKeyThatIsNoIdentifierFailsTheCollection) {
    // The record under "team" is the valid base action, so the key alone causes the failure.
    const crdt::Document document =
        testing::document_with({{"actions", {{"team", kStoredAction}}}});
    EXPECT_EQ(to_string(maps::action_documents::hydrate(document, crdt::root, "actions").error()),
              "unexpected expected team to have a value but it has no value, "
              "expected a valid action UUID");
}

TEST(StoredActions, AMalformedRecordIsReportedBeforeAMalformedKey) {
    // Two faults under different keys: "team" is no identifier, and the record under the valid key
    // has an unknown owner. The owner is the one to be reported.
    const crdt::Document document = testing::document_with(
        {{"actions", {{"team", kStoredAction}, {kAction, action_with("/owner", "ours")}}}});
    EXPECT_EQ(to_string(maps::action_documents::hydrate(document, crdt::root, "actions").error()),
              "unexpected ours, expected a valid Owner");
}

TEST(StoredActions, WritingLeavesExactlyTheRecordsInMemory) {
    // A key in capitals shows what happens to the stored spelling: it reads as an id, and writing
    // puts the record under the lower-case text.
    const std::string upper = "F1A2B3C4-D5E6-4F70-8192-A3B4C5D6E7F8";
    crdt::Document document =
        testing::document_with({{"actions", {{kAction, kStoredAction}, {upper, kOneTime}}}});
    auto actions = maps::action_documents::hydrate(document, crdt::root, "actions").value();
    ASSERT_EQ(actions.size(), 2U);
    // Removed from memory only; the document still holds this action until the write below.
    actions.erase(*id::ActionId::from_str(kAction));
    maps::action_documents::reconcile(actions, Slot{document, crdt::root, "actions"}).value();
    // One entry is left. The erased action is gone, and the other appears once, under its
    // lower-case key and not under the old one as well.
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "actions"),
                                   json({{"f1a2b3c4-d5e6-4f70-8192-a3b4c5d6e7f8", kOneTime}})));
}

TEST(StoredOccurrences, RoundTripThroughTheCollection) {
    crdt::Document document = testing::document_with({{"occurrences", {{kAction, kOccurrence}}}});
    const auto occurrences =
        maps::occurrence_documents::hydrate(document, crdt::root, "occurrences").value();
    ASSERT_EQ(occurrences.size(), 1U);
    // The map key and the action_id field share one text in this test, although the first is an
    // occurrence id and the second an action id. This line checks the field.
    EXPECT_EQ(occurrences.begin()->second.action_id, *id::ActionId::from_str(kAction));
    // Closes off the changes made while building the document, so that the second commit covers
    // only what reconcile writes.
    document.commit();
    maps::occurrence_documents::reconcile(occurrences, Slot{document, crdt::root, "occurrences"})
        .value();
    // No value means there was nothing to commit: writing back records that have not changed must
    // leave the document untouched.
    EXPECT_EQ(document.commit(), std::nullopt);
}

}  // namespace
}  // namespace orvella::documents::surgeon::actions
