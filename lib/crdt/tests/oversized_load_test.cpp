// Small saves crafted to expand: copies of one change, deflate bombs, false counts and ids
// crafted to collide. Each loads or is refused within a small time and memory bound.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/deflate.hpp"
#include "lib/crdt/tests/change_builder.hpp"
#include "lib/crdt/tests/load_budget.hpp"

namespace orvella::crdt {
namespace {

using detail::ByteWriter;
using detail::Change;
using detail::ChangeOp;
using detail::ChangeRef;
using detail::ChangeScalar;
using detail::OpAction;
using testing::actor_named;
using testing::LoadOutcome;
using testing::measured_load;
using testing::memory_budget_mib;
using testing::save_of;
using testing::sealed;
using testing::time_budget;
using namespace std::chrono_literals;

constexpr std::size_t max_growth_mib = 64;

std::shared_ptr<Change> small_change() {
    Change change;
    change.actors = {actor_named(1)};
    change.sequence = 1;
    change.start_counter = 1;
    change.strings() = {"k"};
    change.ops() = {ChangeOp{OpAction::put, {}, 0, {}, ChangeScalar{}, 0, 0}};
    return sealed(std::move(change));
}

// A save of raw records, as the format lays them out.
class RawSave {
  public:
    RawSave() { out_.bytes(std::vector<std::uint8_t>{'O', 'R', 'V', 'D', 1}); }

    // A deflated record (1: one change, 2: a block of changes) holding `plain`.
    void deflated(std::uint8_t record, const std::vector<std::uint8_t>& plain) {
        const auto deflated = detail::deflate_bytes(plain);
        out_.byte(record);
        out_.varint(plain.size());
        out_.varint(deflated.size());
        out_.bytes(deflated);
    }

    std::vector<std::uint8_t> take() { return out_.take(); }

  private:
    ByteWriter out_;
};

// The body of a block: `copies` times the same change, each with its length in front.
std::vector<std::uint8_t> block_of_copies(const Change& change, std::size_t copies) {
    ByteWriter block;
    for (std::size_t index = 0; index < copies; ++index) {
        block.varint(change.bytes().size());
        block.bytes(change.bytes());
    }
    return block.take();
}

TEST(CrdtOversizedLoad, CopiesOfOneChangeCostAHashEachAndInflateWithinABound) {
    const auto change = small_change();
    // Fits one block: the copies are dropped by their hash and one change remains.
    const std::size_t copies_per_block = (1 << 20) / (change->bytes().size() + 1);
    const auto one_block = block_of_copies(*change, copies_per_block);

    RawSave within;
    within.deflated(2, one_block);

    RawSave oversized_block;
    oversized_block.deflated(2, block_of_copies(*change, 3 * copies_per_block));

    // Many blocks of copies, each within the block limit, together inflating far past the input.
    RawSave many_blocks;
    for (int index = 0; index < 200; ++index) {
        many_blocks.deflated(2, one_block);
    }

    struct Case {
        const char* name;
        std::vector<std::uint8_t> save;
        std::optional<Error::Code> refusal;
    };
    const Case cases[] = {
        {"one block of copies", within.take(), std::nullopt},
        {"a block past the block limit", oversized_block.take(), Error::Code::corrupt_data},
        {"blocks inflating far past the input", many_blocks.take(), Error::Code::oversized_data},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        const LoadOutcome outcome = measured_load(shape.save);
        EXPECT_EQ(outcome.refusal, shape.refusal);
        EXPECT_EQ(outcome.heads, shape.refusal ? 0U : 1U);
        EXPECT_LT(outcome.cost.time, time_budget(1s));
        EXPECT_LT(outcome.cost.peak_growth_mib, memory_budget_mib(max_growth_mib));
    }
}

// The start of a change (one actor, sequence 1, counter 1, no dependencies, the string "k"),
// a count of operations and then `body`.
std::vector<std::uint8_t> change_claiming(std::uint64_t ops,
                                          const std::vector<std::uint8_t>& body) {
    ByteWriter change;
    change.varint(1);
    change.bytes(actor_named(1).bytes);
    change.varint(1);
    change.varint(1);
    change.varint(0);
    change.varint(1);
    change.varint(2);
    change.byte('k');
    change.varint(ops);
    change.bytes(body);
    return change.take();
}

// `count` puts of null at the root key "k", none overwriting another.
std::vector<std::uint8_t> puts(std::size_t count) {
    // Action, object (the root, then "as before"), key (the next string, then string 0), no
    // overwritten values, null.
    std::vector<std::uint8_t> body{0, 0, 0, 0, 0};
    for (std::size_t index = 1; index < count; ++index) {
        body.insert(body.end(), {0, 1, 1, 0, 0});
    }
    return body;
}

TEST(CrdtOversizedLoad, ClaimedCountsReserveNoMoreThanTheBytesHold) {
    constexpr std::size_t put_count = 200'000;
    const std::vector<std::uint8_t> zeros(4 << 20, 0);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> change;
        std::optional<Error::Code> refusal;
    };
    const Case cases[] = {
        {"a count past what the bytes can hold", change_claiming(333'000'000, zeros),
         Error::Code::corrupt_data},
        {"a count the bytes could hold, but they do not", change_claiming(zeros.size() / 3, zeros),
         Error::Code::corrupt_data},
        {"a count the bytes hold", change_claiming(put_count, puts(put_count)), std::nullopt},
        {"inflating past the bound for the input",
         change_claiming(1, std::vector<std::uint8_t>(16 << 20, 0)), Error::Code::oversized_data},
    };
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.name);
        RawSave save;
        save.deflated(1, shape.change);
        const LoadOutcome outcome = measured_load(save.take());
        EXPECT_EQ(outcome.refusal, shape.refusal);
        EXPECT_LT(outcome.cost.time, time_budget(2s));
        // The operations that load are stored once: well within this.
        EXPECT_LT(outcome.cost.peak_growth_mib, memory_budget_mib(4 * max_growth_mib));
    }
}

// Actor ids that agree on all bytes but the last four (crowded), or look random (spread).
ActorId actor_id(std::uint32_t index, bool crowded) {
    ActorId actor = actor_named(0xab);
    if (crowded) {
        for (std::size_t byte = 0; byte < 4; ++byte) {
            actor.bytes[actor.bytes.size() - 1 - byte] =
                static_cast<std::uint8_t>(index >> (8 * byte));
        }
        return actor;
    }
    std::mt19937_64 random(index);
    for (std::uint8_t& byte : actor.bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return actor;
}

// Changes each by its own actor: a chain, each overwriting the value of the one before, or all
// concurrent.
std::vector<std::uint8_t> save_by_many_actors(bool chained, bool crowded) {
    constexpr std::uint32_t actor_count = 60'000;
    std::vector<std::shared_ptr<Change>> changes;
    for (std::uint32_t index = 0; index < actor_count; ++index) {
        Change change;
        change.actors = {actor_id(index, crowded)};
        change.sequence = 1;
        change.start_counter = chained ? index + 1 : 1;
        change.strings() = {"k"};
        ChangeOp put{OpAction::put, {}, 0, {}, ChangeScalar{}, 0, 0};
        if (chained && index > 0) {
            change.actors.push_back(actor_id(index - 1, crowded));
            change.dependencies = {changes.back()->hash};
            change.preds() = {ChangeRef{index, 1}};
            put.pred_count = 1;
        }
        change.ops() = {put};
        changes.push_back(sealed(std::move(change)));
    }
    return save_of(changes);
}

// Measured against the same load with ids spread over their first bytes, so a busy machine
// slows both alike; ids that crowd one bucket of a hash table made the load many times slower.
TEST(CrdtOversizedLoad, ActorIdsSharingTheirFirstBytesLoadAsFastAsSpreadOnes) {
    for (const bool chained : {true, false}) {
        SCOPED_TRACE(chained ? "a chain" : "all concurrent");
        const LoadOutcome spread = measured_load(save_by_many_actors(chained, false));
        const LoadOutcome crowded = measured_load(save_by_many_actors(chained, true));
        EXPECT_FALSE(crowded.refusal.has_value());
        EXPECT_EQ(crowded.heads, spread.heads);
        EXPECT_LT(crowded.cost.time, 3 * spread.cost.time + 100ms);
    }
}

}  // namespace
}  // namespace orvella::crdt

namespace orvella::crdt {
namespace {

// A text of one repeated character deflates to almost nothing, so a save holding ten megabytes
// of it is far smaller than what it inflates to, and the loader refuses it. The writer's
// checked saves refuse it too, while the same text at one megabyte saves and loads.
TEST(CrdtOversizedLoad, CheckedSavesRefuseWhatTheLoaderWould) {
    const auto document_with = [](std::size_t size) {
        Document document;
        EXPECT_TRUE(document.put(root, "name", std::string(size, 'a')));
        document.commit();
        return document;
    };
    auto large = document_with(std::size_t{10} << 20);
    EXPECT_EQ(Document::load(large.save()).error().code(), Error::Code::oversized_data);
    EXPECT_EQ(large.loadable_save().error().code(), Error::Code::oversized_data);
    EXPECT_EQ(large.save_since({}).error().code(), Error::Code::oversized_data);

    auto fitting = document_with(std::size_t{1} << 20);
    const auto save = fitting.loadable_save();
    ASSERT_TRUE(save.has_value());
    EXPECT_TRUE(Document::load(*save).has_value());
    const auto since = fitting.save_since({});
    ASSERT_TRUE(since.has_value());
    Document empty;
    EXPECT_TRUE(empty.load_incremental(*since).has_value());

    // Many small changes go into chunks, whose rows are charged as well; honest text stays far
    // within the budget.
    Document many;
    for (int index = 0; index < 2000; ++index) {
        EXPECT_TRUE(many.put(root, "k" + std::to_string(index % 50),
                             std::string(1000, static_cast<char>('a' + index % 26))));
        many.commit();
    }
    const auto chunked = many.loadable_save();
    ASSERT_TRUE(chunked.has_value());
    EXPECT_TRUE(Document::load(*chunked).has_value());
}

}  // namespace
}  // namespace orvella::crdt
