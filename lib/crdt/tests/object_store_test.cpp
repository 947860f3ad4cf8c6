// A map's room for keys: a run of writes reserves only for the keys it adds, so a loaded record
// edited once keeps the room it was made with (in a load's arena, an outgrown room stays too).
#include "lib/crdt/src/object_store.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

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

}  // namespace
}  // namespace orvella::crdt::detail
