// The order of task lists, the search test, and the context tasks computations read.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "app/core/workspace_activity/task_selection/context.hpp"
#include "app/core/workspace_activity/task_selection/order.hpp"
#include "app/core/workspace_activity/task_selection/text_search.hpp"
#include "app/core/workspace_activity/tests/fixture.hpp"

namespace orvella::workspace_activity::task_selection {
namespace {

using order::TaskOrderKey;

// Checks how two task keys compare, how a search matches text, and what a read of the tasks
// context hands over. Order and search are plain functions of their arguments, driven by tables of
// inputs and expected answers, with a seeded random comparison against simple lower-casing as a
// second check on the search. The last test goes through a store, reads its tasks twice and builds
// order keys from those due by today.
TaskOrderKey key(std::string name, std::string date, bool journal, std::string id = "a") {
    return {std::move(name), std::move(id), testing::day(date), journal};
}

// Completion is passed beside each key, since a TaskOrderKey does not hold it.
TEST(TaskOrder, ComparesCompletionFirstThenDateKindNameAndId) {
    struct Case {
        const char* name;
        TaskOrderKey left;
        bool left_completed;
        TaskOrderKey right;
        bool right_completed;
        std::strong_ordering ascending;
        // Reversing turns round date, kind, name and id, but not completion: the completed task of
        // 1 March follows the open one of 5 March both ways.
        std::strong_ordering descending;
    };
    const auto less = std::strong_ordering::less;
    const auto greater = std::strong_ordering::greater;
    const auto equal = std::strong_ordering::equal;
    // Capital B (0x42) is below small a (0x61), so "Banana" comes before "apple". Ids compare as
    // text too, "1f" before "a0", and settle a tie when everything else agrees.
    const std::vector<Case> cases{
        {"a completed earlier task after an open one", key("x", "2026-03-01", false), true,
         key("x", "2026-03-05", false), false, greater, greater},
        {"earlier date first", key("x", "2026-03-01", false), false, key("x", "2026-03-05", false),
         false, less, greater},
        {"schedule before journal on one day", key("x", "2026-03-01", false), false,
         key("x", "2026-03-01", true), false, less, greater},
        {"names by bytes", key("Banana", "2026-03-01", true), false,
         key("apple", "2026-03-01", true), false, less, greater},
        {"then the id text", key("x", "2026-03-01", true, "1f"), false,
         key("x", "2026-03-01", true, "a0"), false, less, greater},
        {"equal in every part", key("x", "2026-03-01", true), true, key("x", "2026-03-01", true),
         true, equal, equal},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(
            order::compare(test.left, test.left_completed, test.right, test.right_completed, false),
            test.ascending)
            << test.name;
        EXPECT_EQ(
            order::compare(test.left, test.left_completed, test.right, test.right_completed, true),
            test.descending)
            << test.name;
    }
}

TEST(TaskSearch, MatchesIgnoringCaseWithFullUnicodeLowering) {
    // Lower-casing can change a text's length in bytes: "İ" grows from two to three, and the
    // Kelvin sign shrinks from three to one, so places in the original and the lowered text need
    // not line up. Accents count, which is why "ete" does not match "été". In the long text of 37
    // bytes "HER W" starts at byte 29 and "WORK" at byte 33, while "works" would need one byte
    // more than there is.
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"été", "ÉT", true},
        {"Lunch with Grace", "", true},
        {"Lunch", "lunch", true},
        {"été", "ete", false},
        {"ab", "abc", false},
        {"STRASSE", "strasse", true},
        {"İstanbul", "i̇st", true},
        // The Kelvin sign lower-cases into an ASCII "k".
        {"\u212Aate", "kat", true},
        // Past the first sixteen places, and a match ending on the text's last byte.
        {"a long context about Ada and her work", "HER W", true},
        {"a long context about Ada and her work", "WORK", true},
        {"a long context about Ada and her work", "works", false},
    };
    for (const auto& [text, search, found] : cases) {
        EXPECT_EQ(filter::contains_ignoring_case(text, search), found) << text << " / " << search;
    }
}

// A list kept for a search is narrowed for a longer one only when no text can match the longer
// search without matching the shorter one.
TEST(TaskSearch, NarrowsOnlyAsciiSearchesHoldingTheWiderOne) {
    // The first string is the new search, the second the one the list was kept for. Going from
    // "ch" to "che" can reuse the list; going from "che" back to "ch" cannot, since "chat" was
    // never in it. The wider search may sit anywhere inside, as "he" does in "a che".
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"che", "ch", true},
        {"CHE", "ch", true},
        {"a che", "HE", true},
        {"ch", "ch", true},
        {"anything", "", true},
        {"", "", true},
        {"ch", "che", false},
        {"", "a", false},
        {"cha", "che", false},
        // Non-ASCII lower-casing can hang on its neighbours (a final sigma), so it never narrows.
        {"ché", "ch", false},
        {"\u212Aate", "k", false},
        {"kate", "\u212A", false},
    };
    for (const auto& [narrower, wider, narrows] : cases) {
        EXPECT_EQ(filter::narrows_search(narrower, wider), narrows) << narrower << " / " << wider;
    }
}

// Every ASCII text and search of a small alphabet agrees with lower-casing both and searching:
// candidates found sixteen at a time must be the same as one at a time.
TEST(TaskSearch, AsciiSearchAgreesWithLoweringBothSides) {
    const auto lower = [](std::string text) {
        for (auto& c : text) {
            // std::tolower is undefined for negative values other than EOF, hence the cast to
            // unsigned char first.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    };
    // The fixed seed draws the same texts on every run, so a failure can be repeated.
    std::mt19937 random(7);
    // So few characters make both real matches and near misses common.
    const std::string alphabet = "aAbB -";
    const auto text_of = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) {
            text += alphabet[random() % alphabet.size()];
        }
        return text;
    };
    for (int round = 0; round < 4000; ++round) {
        // Lengths run from 0 to 69, which covers empty texts, texts under sixteen bytes, and
        // several sixteens with a remainder.
        const auto text = text_of(random() % 70);
        // One to five characters, never empty. It can be longer than the text, and then both sides
        // must find nothing.
        const auto search = text_of(1 + random() % 5);
        EXPECT_EQ(filter::contains_ignoring_case(text, search),
                  lower(text).find(lower(search)) != std::string::npos)
            << text << " / " << search;
    }
}

TEST(TasksContext, ReadsTheStoresProjectionOfTheDay) {
    testing::StoreUnderTest subject(testing::StoreKind::Memory, testing::active_workspace(),
                                    testing::day("2026-03-02"));
    subject.add_contact("Grace");
    const auto& store = subject.store();
    const auto zone = temporal::timezone::Timezone::utc();

    // Hands back an address to compare with later; it is not dereferenced once the read is over.
    const auto* first = context::TasksContext::read(
        store, store.today(), zone,
        [](const context::TasksContext& tasks) { return &tasks.tasks; });
    const auto keys = context::TasksContext::read(
        store, store.today(), zone, [&](const context::TasksContext& tasks) {
            // Both reads see the same tasks object, so an unchanged store shares its projection
            // between reads.
            EXPECT_EQ(&tasks.tasks, first);
            std::vector<TaskOrderKey> built;
            for (const auto& task : tasks.tasks.due_by_today) {
                built.push_back(*TaskOrderKey::for_task(task, tasks.time_zone));
            }
            // The keys are returned by value, so they can be checked after the read has ended.
            return built;
        });

    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].name, "Grace");
    EXPECT_FALSE(keys[0].journal);
    EXPECT_EQ(keys[0].date, store.today());
}

}  // namespace
}  // namespace orvella::workspace_activity::task_selection
