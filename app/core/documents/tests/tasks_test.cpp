/*
 * Checks how a task is read from a CRDT document and written back, and which error text a
 * malformed one gives. The table of cases passes a stored JSON task through hydrate_task and
 * reconcile_task and names either the JSON that writing leaves or the error. The writing tests
 * then look at what equal JSON cannot show: whether the map under "kind" or "Schedule" was edited
 * in place or replaced, told by comparing object ids taken before and after the write. The last
 * tests read and write a whole map of tasks, where keys and failures of single tasks matter.
 */
#include "app/core/documents/surgeon/tasks.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/core/documents/surgeon/maps.hpp"
#include "app/core/documents/tests/named_cases.hpp"
#include "app/core/documents/tests/round_trip.hpp"

namespace orvella::documents::surgeon::tasks {
namespace {

using documents::people::individual::IndividualId;
using documents::work::task::TaskReference;
using nlohmann::json;
using testing::changed;
using testing::removed;
using testing::RoundTrip;

const std::string kContact = "67e55044-10b1-426f-9247-bb680e5fe0c8";
// Used in several roles: the occurrence under "Journal", a second contact and a second task key.
// The roles do not clash, as each has its own id type.
const std::string kOther = "0f8fad5b-d9cb-469f-a165-70867728950e";
const std::string kTaskId = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// An open task stores "completed_at" as an explicit null. Leaving the key out is an error, as the
// missing_completion case shows.
const json kJournalTask = {
    {"kind", {{"Journal", kOther}}},
    {"created", "2024-03-01"},
    {"due", "2024-03-02"},
    {"completed_at", nullptr},
};

// A completion time is stored as a map of seconds since 1970 and nanoseconds: 1709290800 seconds
// is 2024-03-01 at 11:00 UTC, plus 500 ns.
const json kScheduleTask = {
    {"kind", {{"Schedule", {{"Contact", kContact}}}}},
    {"created", "2024-03-01"},
    {"due", "2024-03-08"},
    {"completed_at", {{"nanos", 500}, {"seconds", 1709290800}}},
};

// The base task is const, so the change lands only in the returned value. The cases use a pointer
// both to replace a value ("/due") and to add a key ("/note").
json journal_with(const std::string& pointer, json value) {
    return changed(kJournalTask, pointer, std::move(value));
}

json schedule_with(const std::string& pointer, json value) {
    return changed(kScheduleTask, pointer, std::move(value));
}

// GoogleTest puts the instantiation name in front, so the table runs as suite "Cases/StoredTask"
// and stays apart from the plain TEST under the name StoredTask.
class StoredTask : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(StoredTask, ReadsAndWritesBack) {
    testing::expect_round_trip(GetParam(), hydrate_task, reconcile_task);
}

// Each case gives a name, the stored task and the outcome: JSON when the task is readable, a text
// when reading fails. With both variants stored, "Schedule" wins and writing drops "Journal".
// Extra keys inside the "Contact" map are dropped too, while an unknown key on the task itself is
// kept. Plain numbers such as 3 are stored as unsigned, so "$signed" is needed to store a signed
// one. The nanos case uses 2^32, one more than an unsigned 32-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTask,
    ::testing::Values(
        RoundTrip{"open_journal_task", kJournalTask, kJournalTask},
        RoundTrip{"completed_schedule_task", kScheduleTask, kScheduleTask},
        RoundTrip{"user_schedule_task", schedule_with("/kind/Schedule", "User"),
                  schedule_with("/kind/Schedule", "User")},
        RoundTrip{"both_variants_read_as_schedule", schedule_with("/kind/Journal", kOther),
                  kScheduleTask},
        RoundTrip{"contact_with_extra_key", schedule_with("/kind/Schedule/note", "x"),
                  kScheduleTask},
        RoundTrip{"epoch", schedule_with("/completed_at", {{"seconds", 0}, {"nanos", 0}}),
                  schedule_with("/completed_at", {{"seconds", 0}, {"nanos", 0}})},
        RoundTrip{"unknown_key_kept", journal_with("/note", "x"), journal_with("/note", "x")},
        RoundTrip{"user_in_lower_case", schedule_with("/kind/Schedule", "user"),
                  R"(unexpected user, expected One of("User"))"},
        RoundTrip{"individual_null", schedule_with("/kind/Schedule", nullptr),
                  "unexpected null, expected a string or a map"},
        RoundTrip{"contact_not_a_uuid", schedule_with("/kind/Schedule/Contact", "ada"),
                  "unexpected expected 32 digits, or 36, 38 or 45 characters in a hyphenated "
                  "form, found 3 characters, expected a valid UUID"},
        RoundTrip{"individual_without_contact", schedule_with("/kind/Schedule", json::object()),
                  "unexpected something else, expected A map with one key"},
        RoundTrip{"kind_without_variant", journal_with("/kind", {{"Plan", "x"}}),
                  "unexpected something else, expected A map with one key"},
        RoundTrip{"missing_kind", removed(kJournalTask, "/kind"),
                  "unexpected nothing, expected a map"},
        RoundTrip{"journal_number", journal_with("/kind/Journal", 3),
                  "unexpected an unsigned integer, expected a string"},
        RoundTrip{"due_not_a_date", journal_with("/due", "tomorrow"),
                  "unexpected tomorrow, expected a valid date (YYYY-MM-DD)"},
        RoundTrip{"created_number", journal_with("/created", 20240301),
                  "unexpected an unsigned integer, expected a string"},
        RoundTrip{"missing_completion", removed(kJournalTask, "/completed_at"),
                  "unexpected nothing, expected null"},
        RoundTrip{"completion_string", journal_with("/completed_at", "2024-03-01T10:00:00Z"),
                  "unexpected a string, expected null or a map"},
        RoundTrip{"signed_seconds", schedule_with("/completed_at/seconds", {{"$signed", 5}}),
                  "unexpected a signed integer, expected an unsigned integer"},
        RoundTrip{"nanos_beyond_32_bits",
                  schedule_with("/completed_at/nanos", std::uint64_t{4'294'967'296}),
                  "unexpected 4294967296, expected an unsigned 32-bit integer"},
        RoundTrip{"missing_nanos", removed(kScheduleTask, "/completed_at/nanos"),
                  "unexpected nothing, expected an unsigned integer"}),
    testing::CaseName{});

// Zero seconds and zero nanos are a real completion time, and only null means open. The round trip
// compares stored forms, so the instant itself is checked here.
TEST(StoredTask, TheEpochInstantReadsAsTheStartOf1970) {
    const crdt::Document document = testing::document_with(
        {{"task", schedule_with("/completed_at", {{"seconds", 0}, {"nanos", 0}})}});
    const auto task = hydrate_task(document, crdt::root, "task").value();
    ASSERT_TRUE(task.completed_at.has_value());
    EXPECT_EQ(task.completed_at->to_rfc3339(), "1970-01-01T00:00:00Z");
}

TaskReference schedule_reference(const IndividualId& individual) {
    return TaskReference{TaskReference::Schedule{individual}};
}

// The text must be a valid UUID, because the parse result is dereferenced without a check.
IndividualId contact(const std::string& text) {
    return IndividualId::contact(*id::ContactId::from_str(text));
}

// Holds identity and content side by side, since an edited map and a freshly made one can give the
// same JSON.
struct WrittenReference {
    bool kept_individual_map;  // whether the map under "Schedule" was edited in place
    // The whole "kind" value after the write, not just the map under "Schedule".
    json stored;
};

// Writes `reference` over a stored "kind" value that holds a map under "Schedule".
WrittenReference write_over(const json& stored_kind, const TaskReference& reference) {
    crdt::Document document = testing::document_with({{"kind", stored_kind}});
    // Looks the map up afresh on each call, because a replaced map is found under the same key but
    // with another object id. It needs a value under "Schedule", so `reference` has to be a
    // schedule reference.
    const auto individual_map = [&] {
        return document.get(testing::map_at(document, "kind"), "Schedule").value()->object;
    };
    // Has to be taken before the write, or there is nothing to compare the new id with.
    const crdt::ObjectId before = individual_map();
    work::task_reference::reconcile(reference, Slot{document, crdt::root, "kind"}).value();
    return {individual_map() == before, testing::stored(document, crdt::root, "kind")};
}

TEST(TaskReferenceWriting, KeepsTheKindMapAndOnlyTheWrittenVariant) {
    // Both variants are stored at first, so writing one has to delete the other as well as set its
    // own.
    const json both = {{"Schedule", "User"}, {"Journal", kOther}};
    crdt::Document document = testing::document_with({{"kind", both}});
    const crdt::ObjectId before = testing::map_at(document, "kind");
    const TaskReference journal{TaskReference::Journal{*id::OccurrenceId::from_str(kOther)}};
    work::task_reference::reconcile(journal, Slot{document, crdt::root, "kind"}).value();
    EXPECT_EQ(testing::map_at(document, "kind"), before);
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "kind"),
                                   json({{"Journal", kOther}})));

    // The second write goes the other way on the same document: only "Journal" is stored now, so
    // "Schedule" is added and "Journal" deleted, still inside the same map.
    work::task_reference::reconcile(schedule_reference(IndividualId::user()),
                                    Slot{document, crdt::root, "kind"})
        .value();
    EXPECT_EQ(testing::map_at(document, "kind"), before);
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "kind"),
                                   json({{"Schedule", "User"}})));
}

TEST(TaskReferenceWriting, EditsTheStoredContactOnlyWhenItIsTheSameContact) {
    // "note" sorts after "Contact", so "Contact" is still the first key and the map can be matched
    // to its contact. The edit in place then removes "note".
    const json stored = {{"Schedule", {{"Contact", kContact}, {"note", "x"}}}};
    const json written = {{"Schedule", {{"Contact", kContact}}}};

    const WrittenReference same = write_over(stored, schedule_reference(contact(kContact)));
    EXPECT_TRUE(same.kept_individual_map);
    EXPECT_TRUE(testing::same_tree(same.stored, written));

    const WrittenReference other = write_over(stored, schedule_reference(contact(kOther)));
    EXPECT_FALSE(other.kept_individual_map);
    EXPECT_TRUE(testing::same_tree(other.stored, json({{"Schedule", {{"Contact", kOther}}}})));

    // An upper-case stored text is not the same individual on writing: its map is replaced.
    const json upper = {{"Schedule", {{"Contact", "67E55044-10B1-426F-9247-BB680E5FE0C8"}}}};
    // Both texts parse to the same id, so the differing result shows that the match goes by the
    // stored text. The new map holds the lower-case form.
    const WrittenReference relettered = write_over(upper, schedule_reference(contact(kContact)));
    EXPECT_FALSE(relettered.kept_individual_map);
    EXPECT_TRUE(testing::same_tree(relettered.stored, written));

    // A map whose first key is not "Contact" names nobody.
    const json aside = {{"Schedule", {{"Alias", "x"}, {"Contact", kContact}}}};
    // nlohmann::json keeps object keys sorted, so "Alias" comes before "Contact". The contact is
    // the right one, yet the map is replaced because the match does not look past the first key.
    const WrittenReference unnamed = write_over(aside, schedule_reference(contact(kContact)));
    EXPECT_FALSE(unnamed.kept_individual_map);
    EXPECT_TRUE(testing::same_tree(unnamed.stored, written));
}

TEST(StoredTasks, OneUnreadableTaskFailsTheCollection) {
    // The first task is readable and the second has month 13. The read returns the error of the
    // bad task instead of a map with the good one.
    const crdt::Document document = testing::document_with(
        {{"tasks", {{kTaskId, kJournalTask}, {kOther, journal_with("/due", "2024-13-01")}}}});
    EXPECT_EQ(to_string(maps::task_documents::hydrate(document, crdt::root, "tasks").error()),
              "unexpected 2024-13-01, expected a valid date (YYYY-MM-DD)");
}

TEST(StoredTasks, WritingRenamesUpperCaseKeysAndDeletesRemovedTasks) {
    crdt::Document document = testing::document_with(
        {{"tasks",
          {{"7C9E6679-7425-40DE-944B-E07FC1F90AE7", kJournalTask}, {kOther, kScheduleTask}}}});
    auto tasks = maps::task_documents::hydrate(document, crdt::root, "tasks").value();
    // Confirms that the upper-case key was read as a task id before anything is erased.
    ASSERT_EQ(tasks.size(), 2U);
    tasks.erase(*id::TaskId::from_str(kOther));
    // Writing makes the stored map match `tasks`: the erased task goes, and the task under the
    // upper-case key ends up under the lower-case form of its id with the same content.
    maps::task_documents::reconcile(tasks, Slot{document, crdt::root, "tasks"}).value();
    EXPECT_TRUE(testing::same_tree(testing::stored(document, crdt::root, "tasks"),
                                   json({{kTaskId, kJournalTask}})));
}

}  // namespace
}  // namespace orvella::documents::surgeon::tasks
