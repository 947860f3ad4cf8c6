// The flat identifier map keeps every key through its growth, finds none it was not given, and
// walks each element once.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/core/documents/id.hpp"
#include "app/core/domain/work/id_keys.hpp"

namespace orvella::domain::work {
namespace {

using documents::id::OccurrenceId;
using documents::people::individual::IndividualId;

// Inserts far more keys than a new table is asked to hold, with nothing reserved, then checks
// lookup, duplicates, misses and iteration on the same map.
TEST(FlatIdMap, KeepsEveryKeyThroughGrowthAndWalksEachOnce) {
    std::vector<OccurrenceId> ids;
    for (int index = 0; index < 2000; ++index) {
        ids.push_back(OccurrenceId::generate());
    }
    IdMap<OccurrenceId, int> map;
    for (int index = 0; index < 2000; ++index) {
        EXPECT_TRUE(map.try_emplace(ids[static_cast<std::size_t>(index)], index).second);
    }
    // A refused duplicate must also leave the stored value alone: the loop below still expects 0
    // for the first key, not -1.
    EXPECT_FALSE(map.try_emplace(ids.front(), -1).second);
    // Indexing a key that exists must reach its value instead of starting a new one: the last key
    // holds 1999, so 11999 is expected below, and the size stays at 2000.
    map[ids.back()] += 10'000;
    ASSERT_EQ(map.size(), 2000U);
    for (int index = 0; index < 2000; ++index) {
        const auto found = map.find(ids[static_cast<std::size_t>(index)]);
        ASSERT_NE(found, map.end());
        EXPECT_EQ(found->second, index == 1999 ? 11'999 : index);
    }
    EXPECT_FALSE(map.contains(OccurrenceId::generate()));
    // An ordered map notices repeats: emplace fails on a key walked twice, and the final size
    // shows that none was left out.
    std::map<OccurrenceId, int> walked;
    for (const auto& [id, value] : map) {
        EXPECT_TRUE(walked.emplace(id, value).second);
    }
    EXPECT_EQ(walked.size(), 2000U);
}

// Erasing must keep every other key reachable, whichever probe runs the erased keys sat in: a
// small table is crowded, so runs are long and wrap around its end.
TEST(FlatIdMap, ErasingKeepsEveryOtherKeyReachable) {
    // Each size starts with a fresh map.
    for (const std::size_t count : {7U, 64U, 1000U}) {
        std::vector<OccurrenceId> ids;
        IdMap<OccurrenceId, std::size_t> map;
        for (std::size_t index = 0; index < count; ++index) {
            ids.push_back(OccurrenceId::generate());
            map.try_emplace(ids.back(), index);
        }
        for (std::size_t index = 0; index < count; index += 3) {
            EXPECT_TRUE(map.erase(ids[index]));
            // The second erase of the same key must report that nothing was there.
            EXPECT_FALSE(map.erase(ids[index]));
        }
        // Every third key from index 0 is gone, which is the count divided by three, rounded up:
        // of 7 keys, 0, 3 and 6 are erased, (7 + 2) / 3 = 3, and 4 remain.
        EXPECT_EQ(map.size(), count - (count + 2) / 3) << count;
        for (std::size_t index = 0; index < count; ++index) {
            const auto found = map.find(ids[index]);
            if (index % 3 == 0) {
                EXPECT_EQ(found, map.end()) << count << " " << index;
            } else {
                ASSERT_NE(found, map.end()) << count << " " << index;
                EXPECT_EQ(found->second, index);
            }
        }
    }
}

TEST(FlatIdMap, SetsAndIndividualKeys) {
    IdSet<OccurrenceId> set;
    const auto id = OccurrenceId::generate();
    EXPECT_FALSE(set.contains(id));
    EXPECT_TRUE(set.insert(id));
    EXPECT_FALSE(set.insert(id));
    EXPECT_TRUE(set.contains(id));

    IndividualMap<int> by_individual;
    const auto contact = IndividualId::contact(documents::id::ContactId::generate());
    // Indexing an absent key inserts it, so the user and a contact must count as two separate
    // keys.
    by_individual[IndividualId::user()] = 1;
    by_individual[contact] = 2;
    EXPECT_EQ(by_individual.size(), 2U);
    EXPECT_EQ(by_individual.find(IndividualId::user())->second, 1);
    EXPECT_EQ(by_individual.find(contact)->second, 2);
    EXPECT_EQ(by_individual.find(IndividualId::contact(documents::id::ContactId::generate())),
              by_individual.end());
}

}  // namespace
}  // namespace orvella::domain::work
