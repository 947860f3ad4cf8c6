// One change, one byte form: every other spelling of an honest change's content is refused, so a
// copy re-encoded on the way cannot take the original's place under a new hash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes actor_bytes(std::uint8_t name) {
    return Bytes(16, name);
}

Bytes concat(std::initializer_list<Bytes> fields) {
    Bytes joined;
    for (const Bytes& field : fields) {
        joined.insert(joined.end(), field.begin(), field.end());
    }
    return joined;
}

// The fields of a change by actor A (sequence 1, counters from 5) that overwrites the value B put
// with counter 1, then its own value.
struct Spelling {
    Bytes actors = concat({{2}, actor_bytes(0xaa), actor_bytes(0xbb)});
    Bytes counters{1, 5};  // sequence, start counter
    Bytes dependencies{0};
    Bytes strings{1, 2, 'k'};
    // put at the root, key "k" (the next fresh string), over B's op 4 back, null.
    Bytes first_op{0, 0, 0, 1, 2, 4, 0};
    // put at the previous object, key string 0, over A's op 1 back, null.
    Bytes second_op{0, 1, 1, 1, 1, 1, 0};

    Bytes bytes() const {
        return concat({actors, counters, dependencies, strings, {2}, first_op, second_op});
    }
};

bool decodes(const Bytes& bytes) {
    return detail::decode_change(bytes, {}, detail::hash_change_bytes(bytes)).has_value();
}

TEST(CrdtCanonicalChange, OnlyTheWritersOwnSpellingDecodes) {
    const Spelling honest;
    const auto decoded = detail::decode_change(honest.bytes(), {}, {});
    ASSERT_TRUE(decoded);
    // The writer spells the decoded content exactly so.
    EXPECT_EQ(testing::respelled(**decoded), honest.bytes());

    struct Case {
        const char* name;
        Spelling spelling;
    };
    std::vector<Case> cases;
    const auto variant = [&](const char* name, auto edit) {
        Spelling spelling;
        edit(spelling);
        cases.push_back({name, spelling});
    };
    variant("over-long sequence number", [](Spelling& s) { s.counters = {0x81, 0x00, 5}; });
    variant("over-long distance", [](Spelling& s) { s.first_op = {0, 0, 0, 1, 2, 0x84, 0x00, 0}; });
    variant("over-long string length", [](Spelling& s) { s.strings = {1, 0x82, 0x00, 'k'}; });
    variant("an actor no operation names", [](Spelling& s) {
        s.actors = concat({{3}, actor_bytes(0xaa), actor_bytes(0xbb), actor_bytes(0xcc)});
    });
    variant("an actor listed twice", [](Spelling& s) {
        s.actors = concat({{3}, actor_bytes(0xaa), actor_bytes(0xbb), actor_bytes(0xbb)});
        s.second_op = {0, 1, 1, 1, 3, 4, 0};
    });
    variant("actors out of the order of first use", [](Spelling& s) {
        s.actors = concat({{3}, actor_bytes(0xaa), actor_bytes(0xbb), actor_bytes(0xcc)});
        s.first_op = {0, 0, 0, 1, 3, 4, 0};
        s.second_op = {0, 1, 1, 1, 2, 3, 0};
    });
    variant("a string no operation names", [](Spelling& s) { s.strings = {2, 2, 'k', 2, 'v'}; });
    variant("a string listed twice", [](Spelling& s) {
        s.strings = {2, 2, 'k', 2, 'k'};
        s.second_op = {0, 1, 0, 1, 1, 1, 0};
    });
    variant("the fresh string by its index",
            [](Spelling& s) { s.first_op = {0, 0, 1, 1, 2, 4, 0}; });
    variant("the previous object spelled out",
            [](Spelling& s) { s.second_op = {0, 0, 1, 1, 1, 1, 0}; });

    for (const Case& forged : cases) {
        SCOPED_TRACE(forged.name);
        EXPECT_FALSE(decodes(forged.spelling.bytes()));
    }
}

// A replica that sees a re-encoded copy first must still take the original.
// Whether a change by one actor putting a null at each of `keys` at the root, one operation a
// key, decodes.
bool puts_decode(const std::vector<std::string>& keys) {
    detail::Change change;
    change.actors = {testing::actor_named(1)};
    change.sequence = 1;
    change.start_counter = 1;
    for (std::uint32_t index = 0; index < keys.size(); ++index) {
        change.strings().push_back(keys[index]);
        change.ops().push_back(detail::ChangeOp{detail::OpAction::put, {}, index, {}, {}, 0, 0});
    }
    const auto made = testing::sealed(std::move(change));
    return detail::decode_change(made->bytes(), {}, made->hash).has_value();
}

TEST(CrdtCanonicalChange, AStringListedTwiceIsRefusedHoweverManyTheChangeLists) {
    // Short lists, a record's few dozen and long ones are each checked their own way.
    for (const std::size_t count : {2, 16, 17, 40, 64, 65, 100}) {
        SCOPED_TRACE(count);
        // Alike in their first bytes and length, as the checks compare first.
        std::vector<std::string> keys;
        for (std::size_t index = 0; index < count; ++index) {
            keys.push_back("prefixed-" + std::to_string(1000 + index));
        }
        EXPECT_TRUE(puts_decode(keys));
        for (const std::size_t again : {std::size_t{0}, (count - 1) / 2, count - 2}) {
            std::vector<std::string> twice = keys;
            twice.back() = twice[again];
            EXPECT_FALSE(puts_decode(twice)) << "the last listed as string " << again;
        }
    }
}

TEST(CrdtCanonicalChange, AReencodedCopyCannotDisplaceTheOriginal) {
    Document author;
    ASSERT_TRUE(author.put(root, "k", std::string_view("v")));
    // A save of the change as one plain record: magic, version, record kind, length, change.
    const detail::SharedChange change =
        detail::read_save(author.save(), [](const ChangeHash&) { return false; })->front();
    ASSERT_LT(change->bytes().size(), 0x80U);
    Bytes original{'O', 'R', 'V', 'D', 2, 0, static_cast<std::uint8_t>(change->bytes().size())};
    original.insert(original.end(), change->bytes().begin(), change->bytes().end());
    const std::size_t change_start = 7;
    // The change's sequence number follows its one actor: spell it 81 00 instead of 01.
    Bytes forged(original.begin(), original.begin() + change_start + 17);
    forged.insert(forged.end(), {0x81, 0x00});
    forged.insert(forged.end(), original.begin() + change_start + 18, original.end());
    forged[6] = static_cast<std::uint8_t>(original[6] + 1);

    for (const bool forged_first : {true, false}) {
        SCOPED_TRACE(forged_first);
        Document replica;
        const auto first = forged_first ? forged : original;
        const auto second = forged_first ? original : forged;
        static_cast<void>(replica.load_incremental(first));
        static_cast<void>(replica.load_incremental(second));
        EXPECT_EQ(replica.heads(), author.heads());
        EXPECT_EQ(replica.get(root, "k").value()->string, "v");
    }
}

}  // namespace
}  // namespace orvella::crdt
