// A map's room for keys: a run of writes reserves only for the keys it adds, so a loaded record
// edited once keeps the room it was made with (in a load's arena, an outgrown room stays too).
// An identifier equal to a key shares the key's text, as does a short text the tree meets again,
// and the shared text outlives every overwrite of it.
#include "lib/crdt/src/object_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/crdt/src/load_arena.hpp"
#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt::detail {
namespace {

std::uint32_t made_map(ObjectStore& store) {
    ResolvedOp make;
    make.action = OpAction::make_map;
    make.id = OpId{1, store.intern_actor(testing::actor_named(1))};
    make.key = store.intern_key("record");
    store.apply(make);
    return *store.find_object(make.id);
}

void put(ObjectStore& store, std::uint32_t map, std::uint32_t key, std::uint64_t counter) {
    ResolvedOp write;
    write.action = OpAction::put;
    write.id = OpId{counter, 0};
    write.object = map;
    write.key = key;
    write.value = Slot::scalar(write.id, ValueKind::unsigned_integer, counter, {});
    store.apply(write);
}

TEST(CrdtObjectStore, RoomIsReservedOnlyForKeysTheMapLacks) {
    ObjectStore store;
    const std::uint32_t map = made_map(store);
    const std::array keys{store.intern_key("name"), store.intern_key("context")};
    store.reserve_keys(map, keys);
    put(store, map, keys[0], 2);
    put(store, map, keys[1], 3);
    ASSERT_EQ(store.object(map)->keys.capacity(), 2U);

    const std::array overwritten{keys[1], keys[0]};
    store.reserve_keys(map, overwritten);
    EXPECT_EQ(store.object(map)->keys.capacity(), 2U);

    const std::array one_added{keys[0], store.intern_key("note")};
    store.reserve_keys(map, one_added);
    EXPECT_GE(store.object(map)->keys.capacity(), 3U);
}

// A record written whole in a load's arena, which keeps every room outgrown there, takes only the
// room it needs when it gains a field: doubling left half its new room empty beside the old one.
// Growing again, it doubles, or growing key by key would keep a room for each. Off the arena
// an outgrown room is freed, and the map doubles from the first growth.
TEST(CrdtObjectStore, AMapInALoadsArenaGrowsByWhatItNeedsOnceThenDoubles) {
    const auto arena = LoadArena::for_save(std::size_t{1} << 20);
    struct Case {
        const char* name;
        bool in_arena;
        std::size_t after_one_more;
        std::size_t after_two_more;
    };
    const std::vector<Case> cases = {
        {"in a load's arena", true, 11, 22},
        {"on the heap", false, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.in_arena && arena == nullptr) {
            continue;  // builds that map no blocks, such as sanitized ones, take no arena
        }
        ObjectStore store;
        store.store_in(c.in_arena ? arena : nullptr);
        const std::uint32_t map = made_map(store);
        std::vector<std::uint32_t> fields;
        for (int field = 0; field < 10; ++field) {
            fields.push_back(store.intern_key("f" + std::to_string(field)));
        }
        store.reserve_keys(map, fields);
        std::uint64_t counter = 2;
        for (const std::uint32_t key : fields) {
            put(store, map, key, counter++);
        }
        ASSERT_EQ(store.object(map)->keys.capacity(), 10U);
        for (const auto& [name, capacity] :
             {std::pair{"note", c.after_one_more}, std::pair{"tags", c.after_two_more}}) {
            const std::array more{fields[0], store.intern_key(name)};
            store.reserve_keys(map, more);
            put(store, map, more[1], counter++);
            EXPECT_EQ(store.object(map)->keys.capacity(), capacity) << name;
        }
        store.store_in(nullptr);
    }
}

void put_text(ObjectStore& store, std::uint32_t map, std::uint32_t key, std::uint64_t counter,
              std::string_view text, std::span<const OpId> preds = {}) {
    ResolvedOp write;
    write.action = OpAction::put;
    write.id = OpId{counter, 0};
    write.object = map;
    write.key = key;
    write.value = Slot::scalar(write.id, ValueKind::string, 0, text);
    write.preds = preds;
    store.apply(write);
}

TEST(CrdtObjectStore, AnIdentifierEqualToAKeySharesItsTextAndOutlivesItsOverwrites) {
    const std::string record = "6f9619ff-8b86-d011-b42d-00cf4fc964ff";
    struct Case {
        std::string text;
        bool shares;
    };
    const Case cases[] = {
        {record, true},                                   // the key of a record
        {"6F9619FF-8B86-D011-B42D-00CF4FC964FF", false},  // not in canonical form
        {record.substr(0, 35), false},                    // a key's start only
        {"contact-7", false},  // a key, but no identifier: shared only once met again
        {"a summary", false},  // no key
    };
    for (const Case& each : cases) {
        ObjectStore store;
        const std::uint32_t map = made_map(store);
        const std::array keys{std::pair{store.intern_key(record), record},
                              std::pair{store.intern_key("contact-7"), std::string("contact-7")}};
        const std::uint32_t field = store.intern_key("target");
        // Copied out of a change's bytes that are gone once applied.
        std::string written = each.text;
        put_text(store, map, field, 2, written);
        written.assign(written.size(), '#');
        const KeyEntry* entry = store.find_entry(*store.object(map), field);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->winner().text(), each.text);
        const auto key = store.find_key(each.text);
        EXPECT_EQ(key && store.key_text(*key).data() == entry->winner().text().data(), each.shares)
            << each.text;

        // The overwritten text's room is reused by the texts written next, but never a key's.
        const std::array overwritten{OpId{2, 0}};
        put_text(store, map, field, 3, std::string(each.text.size(), 'x'), overwritten);
        put_text(store, map, store.intern_key("other"), 4, std::string(each.text.size(), 'y'));
        for (const auto& [key_id, key_text] : keys) {
            EXPECT_EQ(store.key_text(key_id), key_text) << each.text;
        }
    }
}

TEST(CrdtObjectStore, AShortTextMetAgainIsSharedFromThenOnAndOutlivesItsOverwrites) {
    const std::string long_text(ObjectStore::max_shared_text + 1, 'p');
    for (const std::string& text : {std::string("Positive"), long_text}) {
        const bool shared = text.size() <= ObjectStore::max_shared_text;
        ObjectStore store;
        const std::uint32_t map = made_map(store);
        std::array<std::uint32_t, 4> fields{};
        for (std::uint32_t index = 0; index < fields.size(); ++index) {
            fields[index] = store.intern_key("reaction-" + std::to_string(index));
            std::string written = text;
            put_text(store, map, fields[index], 2 + index, written);
            written.assign(written.size(), '#');
        }
        const auto text_of = [&](std::uint32_t field) {
            return store.find_entry(*store.object(map), field)->winner().text();
        };
        // The first is kept alone; the text is shared from its first repeat on.
        EXPECT_NE(text_of(fields[0]).data(), text_of(fields[1]).data());
        EXPECT_EQ(text_of(fields[1]).data() == text_of(fields[2]).data(), shared);
        EXPECT_EQ(text_of(fields[2]).data() == text_of(fields[3]).data(), shared);

        // Overwriting one that shares it leaves the others whole, whatever is written next.
        const std::array overwritten{OpId{3, 0}};
        put_text(store, map, fields[1], 10, std::string(text.size(), 'x'), overwritten);
        put_text(store, map, store.intern_key("other"), 11, std::string(text.size(), 'y'));
        for (const std::uint32_t field : {fields[0], fields[2], fields[3]}) {
            EXPECT_EQ(text_of(field), text);
        }
    }
}

// Concurrent writes to one key, none overwriting another, then the winner overwritten by a removal
// again and again: each time the best of the values left wins. A copy of the store taken halfway
// keeps its values whatever the other copy does.
TEST(CrdtObjectStore, TheBestConcurrentValueLeftWinsEachTimeTheWinnerIsRemoved) {
    // Counters in the order written: the winner is neither the first nor the last written.
    const std::vector<std::vector<std::uint64_t>> cases{
        {2}, {3, 2}, {3, 5, 2}, {4, 9, 2, 7, 5}, {6, 13, 2, 11, 4, 10, 8, 3, 12}};
    for (const std::vector<std::uint64_t>& counters : cases) {
        SCOPED_TRACE(::testing::Message() << counters.size() << " values");
        ObjectStore store;
        const std::uint32_t map = made_map(store);
        const std::uint32_t key = store.intern_key("name");
        const std::uint32_t other = store.intern_key("context");
        for (const std::uint64_t counter : counters) {
            put(store, map, key, counter);
            // Another key's conflicts share the map's set.
            put(store, map, other, counter + 100);
        }
        std::vector<std::uint64_t> left = counters;
        std::sort(left.begin(), left.end());
        std::optional<ObjectStore> halfway;
        std::vector<std::uint64_t> left_halfway;
        std::uint64_t next_counter = 1000;
        while (!left.empty()) {
            const KeyEntry* entry = store.find_entry(*store.object(map), key);
            ASSERT_NE(entry, nullptr);
            ASSERT_TRUE(entry->present());
            EXPECT_EQ(entry->winner().number, left.back());
            EXPECT_EQ(store.object(map)->conflicts.of(key).size(), left.size() - 1);
            if (left.size() == counters.size() / 2 + 1) {
                halfway.emplace(store);
                left_halfway = left;
            }
            ResolvedOp removal;
            removal.action = OpAction::remove;
            removal.id = OpId{next_counter++, 0};
            removal.object = map;
            removal.key = key;
            const std::array preds{entry->winner_id()};
            removal.preds = preds;
            store.apply(removal);
            left.pop_back();
        }
        EXPECT_FALSE(store.find_entry(*store.object(map), key)->present());
        EXPECT_EQ(store.find_entry(*store.object(map), other)->winner().number,
                  *std::max_element(counters.begin(), counters.end()) + 100);
        EXPECT_EQ(store.object(map)->conflicts.of(other).size(), counters.size() - 1);
        ASSERT_TRUE(halfway.has_value());
        const KeyEntry* kept = halfway->find_entry(*halfway->object(map), key);
        ASSERT_TRUE(kept->present());
        EXPECT_EQ(kept->winner().number, left_halfway.back());
        EXPECT_EQ(halfway->object(map)->conflicts.of(key).size(), left_halfway.size() - 1);
    }
}

}  // namespace
}  // namespace orvella::crdt::detail
