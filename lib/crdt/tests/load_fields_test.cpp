// What a loaded record's fields keep resident in a fresh process: a device opening its workspace
// holds one entry per field of every record, so each byte of an entry counts tens of thousands of
// times.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/tests/fresh_process.hpp"
#include "lib/crdt/tests/load_budget.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int records = 6000;

// The save of `records` records of `fields` integer fields each, one change per record.
Bytes records_save(int fields) {
    return testing::made_in_child([fields] {
        Document document;
        const ObjectId collection = document.ensure_map(root, "records").value();
        for (int record = 0; record < records; ++record) {
            const ObjectId map = document.ensure_map(collection, std::to_string(record)).value();
            for (int field = 0; field < fields; ++field) {
                static_cast<void>(document.put(map, "field " + std::to_string(field),
                                               std::uint64_t(record * 131 + field)));
            }
            document.commit();
        }
        return document.save();
    });
}

// Kilobytes a fresh process holds resident once it has loaded `save`, beyond what it held before.
std::size_t resident_after_load_kib(const Bytes& save) {
    return static_cast<std::size_t>(testing::counted_in_child([&save]() -> std::uint64_t {
        const std::size_t before = testing::resident_kib();
        const auto loaded = Document::load(save);
        return loaded ? testing::resident_kib() - before : 0;
    }));
}

TEST(LoadFields, EachFieldOfALoadedRecordKeepsAtMostTwentySixBytes) {
    if (!testing::plain_build) {
        GTEST_SKIP() << "a sanitized build keeps its own memory beside each allocation";
    }
    constexpr int fewer = 16;
    constexpr int more = 32;
    const std::size_t with_fewer = resident_after_load_kib(records_save(fewer));
    const std::size_t with_more = resident_after_load_kib(records_save(more));
    ASSERT_GT(with_fewer, 0U);
    ASSERT_GT(with_more, with_fewer);
    // The records, their changes and the keys are the same in both: what differs is the fields.
    const double per_field = static_cast<double>(with_more - with_fewer) * 1024.0 /
                             static_cast<double>(records * (more - fewer));
    EXPECT_LE(per_field, 26.0) << with_fewer << " KiB with " << fewer << " fields a record, "
                               << with_more << " KiB with " << more;
}

}  // namespace
}  // namespace orvella::crdt
