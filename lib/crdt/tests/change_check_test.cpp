// Changes no honest replica writes: each is refused whole, and what came before stays.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt {
namespace {

using detail::Change;
using detail::ChangeOp;
using detail::ChangeRef;
using detail::ChangeScalar;
using detail::OpAction;
using testing::actor_named;
using testing::save_of;
using testing::sealed;

// A change by one actor with the given operations; every map operation uses the key "k".
std::shared_ptr<Change> change_of(std::uint8_t actor, std::uint64_t sequence, std::uint64_t start,
                                  std::vector<ChangeOp> ops,
                                  std::vector<ChangeHash> dependencies = {}) {
    Change change;
    // The author is the change's only actor, so a reference such as {1, 0} names the author's own
    // operation with counter 1.
    change.actors = {actor_named(actor)};
    change.sequence = sequence;
    change.start_counter = start;
    change.dependencies.assign(dependencies.begin(), dependencies.end());
    change.strings() = {"k"};
    change.ops().assign(ops.begin(), ops.end());
    return sealed(std::move(change));
}

ChangeOp put_at(ChangeRef object) {
    // Key 0 is the only string change_of gives a change, "k"; the default scalar is a null, and a
    // default `object` is the root.
    return ChangeOp{OpAction::put, object, 0, {}, ChangeScalar{}, 0, 0};
}

TEST(CrdtChangeCheck, ChangesThatDoNotFitTheDocumentAreRefused) {
    const auto first = change_of(1, 1, 1, {put_at({})});
    const ChangeOp make_text{OpAction::make_text, {}, 0, {}, {}, 0, 0};
    // Its change starts at counter 1, so `make_text` placed before it has that counter, and {1, 0}
    // is the text this number goes into.
    const ChangeOp number_into_text{
        OpAction::insert, {1, 0}, 0, {}, ChangeScalar{ValueKind::unsigned_integer, 7, 0}, 0, 0};
    struct Case {
        const char* name;
        std::shared_ptr<Change> change;
        Error::Code code;
    };
    // Each change breaks one rule. The first starts at counter 5 and names its author's counter 3,
    // which nothing made. The second is its author's sequence 2 with no sequence 1. The third
    // starts at counter 1 though `first`, which it depends on, already used 1, so 2 is the least
    // it could start at.
    const Case cases[] = {
        {"put into an object that does not exist", change_of(2, 1, 5, {put_at({3, 0})}),
         Error::Code::invalid_change},
        {"skipped sequence number", change_of(2, 2, 1, {put_at({})}), Error::Code::invalid_change},
        {"counter not past its dependency", change_of(2, 1, 1, {put_at({})}, {first->hash}),
         Error::Code::invalid_change},
        {"number inserted into a text", change_of(2, 1, 1, {make_text, number_into_text}),
         Error::Code::invalid_change},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.name);
        // Refusal covers the whole save: `first` is valid, but loading it together with the bad
        // change gives no document at all.
        const auto result = Document::load(save_of({first, bad.change}));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code(), bad.code);

        // The same bad change arriving at a document that already holds `first` must leave that
        // document as it was.
        Document document = Document::load(save_of({first})).value();
        EXPECT_FALSE(document.load_incremental(save_of({bad.change})));
        EXPECT_EQ(document.heads(), std::vector{first->hash});
        // A bad change applied in part would show here: the `make_text` of the last case is itself
        // acceptable, and left behind it would be a second, concurrent value at "k".
        EXPECT_EQ(document.get_all(root, "k").value().size(), 1U);
    }
}

TEST(CrdtChangeCheck, AChangeThatSkipsItsAuthorsPreviousOneIsRefusedInEitherOrder) {
    const auto first = change_of(1, 1, 1, {put_at({})});
    // Sequence 2 of the same author, with a later counter but no dependency on sequence 1.
    const auto skipping = change_of(1, 2, 2, {put_at({})});
    // Differs from `skipping` only by its dependency, so its acceptance at the end shows that the
    // missing dependency is what gets the other refused.
    const auto follows = change_of(1, 2, 2, {put_at({})}, {first->hash});

    for (const auto& order : {std::vector{first, skipping}, std::vector{skipping, first}}) {
        Document document;
        for (const auto& change : order) {
            // The result is dropped because which of the two loads fails depends on the order; the
            // heads afterwards must be the same in both.
            static_cast<void>(document.load_incremental(save_of({change})));
        }
        EXPECT_EQ(document.heads(), std::vector{first->hash});
    }

    Document document;
    ASSERT_TRUE(document.load_incremental(save_of({first, follows})));
    EXPECT_EQ(document.heads(), std::vector{follows->hash});
}

// A change larger than a window of operations, which a load checks and applies one window after
// another: a list made at the root's "k", `inserts` numbers appended to it, then `last`. The list
// is made by counter 1 and the number appended i-th by counter i + 2.
std::shared_ptr<Change> long_list_then(std::uint64_t inserts, const ChangeOp& last) {
    std::vector<ChangeOp> ops{ChangeOp{OpAction::make_list, {}, 0, {}, {}, 0, 0}};
    for (std::uint64_t counter = 2; counter < inserts + 2; ++counter) {
        // Each number goes after the one made just before it. Counter 1 is the list, not an
        // element, so the first number names counter 0, the list's beginning: counter 2 goes after
        // {0, 0}, counter 3 after {2, 0}, counter 4 after {3, 0}.
        ops.push_back(ChangeOp{OpAction::insert,
                               {1, 0},
                               0,
                               {counter - 1 == 1 ? 0 : counter - 1, 0},
                               ChangeScalar{ValueKind::unsigned_integer, counter, 0},
                               0,
                               0});
    }
    // Gets counter `inserts` + 2, since the list took 1 and the numbers 2 to `inserts` + 1.
    ops.push_back(last);
    return change_of(1, 1, 1, std::move(ops));
}

TEST(CrdtChangeCheck, ALoadChecksALargeChangeAcrossItsWindowsAsAReceiverChecksItWhole) {
    // With the list and the last operation the change has three windows and two operations more.
    // The last number and the operation after it therefore share a fourth window, while the list
    // and the first number lie in the first, applied long before.
    constexpr std::uint64_t inserts = 3 * detail::operation_window;
    const ChangeRef list{1, 0};
    const ChangeRef first_number{2, 0};
    const ChangeRef last_number{inserts + 1, 0};
    const auto number = ChangeScalar{ValueKind::unsigned_integer, 1, 0};
    // Refused with `code` when `length` is none.
    struct Case {
        const char* name;
        ChangeOp last;
        std::optional<std::size_t> length;  // of the list
        Error::Code code = Error::Code::invalid_change;
    };
    // The refusals differ in where they happen. A reference to an earlier operation of the wrong
    // kind can be read and fails only against the document, as invalid_change. The last operation
    // has counter `inserts` + 2, so `inserts` + 3 names a later one, which fails already as the
    // bytes are read, as corrupt_data.
    const Case cases[] = {
        {"insert after a number of the first window",
         {OpAction::insert, list, 0, first_number, number, 0, 0},
         inserts + 1},
        {"insert after a number of the same window",
         {OpAction::insert, list, 0, last_number, number, 0, 0},
         inserts + 1},
        {"remove a number of the first window",
         {OpAction::remove_element, list, 0, first_number, {}, 0, 0},
         inserts - 1},
        {"put into a number of the first window, which is no object", put_at(first_number), {}},
        {"insert after the list itself, which is no element of it",
         {OpAction::insert, list, 0, list, number, 0, 0},
         {}},
        // No operation names a later one: that is no change's bytes at all.
        {"insert into a list made later in the change",
         {OpAction::insert, {inserts + 3, 0}, 0, {}, number, 0, 0},
         {},
         Error::Code::corrupt_data},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.name);
        const auto change = long_list_then(inserts, tried.last);
        const auto loaded = Document::load(save_of({change}));
        Document received;
        const auto incremental = received.load_incremental(save_of({change}));
        // Both ways of taking the change must agree on accepting it, and below on the error code
        // or the list's length; otherwise two replicas given the same change would differ.
        ASSERT_EQ(loaded.has_value(), tried.length.has_value());
        ASSERT_EQ(incremental.has_value(), tried.length.has_value());
        if (!tried.length) {
            EXPECT_EQ(loaded.error().code(), tried.code);
            EXPECT_EQ(incremental.error().code(), tried.code);
            continue;
        }
        const auto made = loaded->get(root, "k").value();
        ASSERT_TRUE(made);
        // The id found in one document is used in the other as well, so this also needs both to
        // know the list by the same id.
        const ObjectId list_id = made->object;
        EXPECT_EQ(loaded->length(list_id).value(), *tried.length);
        EXPECT_EQ(received.length(list_id).value(), *tried.length);
    }
}

}  // namespace
}  // namespace orvella::crdt
