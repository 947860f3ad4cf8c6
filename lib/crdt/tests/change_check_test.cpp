// Changes no honest replica writes: each is refused whole, and what came before stays.
#include <gtest/gtest.h>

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
    change.actors = {actor_named(actor)};
    change.sequence = sequence;
    change.start_counter = start;
    change.dependencies.assign(dependencies.begin(), dependencies.end());
    change.strings() = {"k"};
    change.ops().assign(ops.begin(), ops.end());
    return sealed(std::move(change));
}

ChangeOp put_at(ChangeRef object) {
    return ChangeOp{OpAction::put, object, 0, {}, ChangeScalar{}, 0, 0};
}

TEST(CrdtChangeCheck, ChangesThatDoNotFitTheDocumentAreRefused) {
    const auto first = change_of(1, 1, 1, {put_at({})});
    const ChangeOp make_text{OpAction::make_text, {}, 0, {}, {}, 0, 0};
    const ChangeOp number_into_text{
        OpAction::insert, {1, 0}, 0, {}, ChangeScalar{ValueKind::unsigned_integer, 7, 0}, 0, 0};
    struct Case {
        const char* name;
        std::shared_ptr<Change> change;
        Error::Code code;
    };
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
        const auto result = Document::load(save_of({first, bad.change}));
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().code(), bad.code);

        Document document = Document::load(save_of({first})).value();
        EXPECT_FALSE(document.load_incremental(save_of({bad.change})));
        EXPECT_EQ(document.heads(), std::vector{first->hash});
        EXPECT_EQ(document.get_all(root, "k").value().size(), 1U);
    }
}

TEST(CrdtChangeCheck, AChangeThatSkipsItsAuthorsPreviousOneIsRefusedInEitherOrder) {
    const auto first = change_of(1, 1, 1, {put_at({})});
    // Sequence 2 of the same author, with a later counter but no dependency on sequence 1.
    const auto skipping = change_of(1, 2, 2, {put_at({})});
    const auto follows = change_of(1, 2, 2, {put_at({})}, {first->hash});

    for (const auto& order : {std::vector{first, skipping}, std::vector{skipping, first}}) {
        Document document;
        for (const auto& change : order) {
            static_cast<void>(document.load_incremental(save_of({change})));
        }
        EXPECT_EQ(document.heads(), std::vector{first->hash});
    }

    Document document;
    ASSERT_TRUE(document.load_incremental(save_of({first, follows})));
    EXPECT_EQ(document.heads(), std::vector{follows->hash});
}

}  // namespace
}  // namespace orvella::crdt
