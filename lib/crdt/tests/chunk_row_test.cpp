// A chunk's row is turned into its change straight from the fields it spells apart, reading only
// the operations from the canonical bytes it rebuilds. Whatever the row holds, that change must be
// the one those bytes decode to, and refused exactly when they are: otherwise a replica loading the
// chunk and one receiving the change alone would hold different histories.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/compacted_chunk.hpp"
#include "lib/crdt/tests/change_builder.hpp"

namespace orvella::crdt {
namespace {

using detail::ByteWriter;
using Bytes = std::vector<std::uint8_t>;

// A string opens with one number: 0 before an identifier's bytes, 1 before a table index, and from
// 2 up a literal whose length is the number less 2. The literal "v" thus opens with 3, and an
// empty one would open with 2.
constexpr std::uint64_t identifier_code = 0;
constexpr std::uint64_t table_key_code = 1;
constexpr std::uint64_t literal_code = 2;
const std::string record_id = "0000002a-0000-4000-8000-00000000beef";
// Must stay the same id as `record_id`, its hex digits in pairs without the dashes: the variants
// below swap one spelling for the other and count on both meaning one string.
const Bytes record_id_bytes = {0x00, 0x00, 0x00, 0x2a, 0x00, 0x00, 0x40, 0x00,
                               0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0xbe, 0xef};

// One string of a row as the chunk writes it.
struct RowString {
    // Decides which one of the fields below chunk() writes; the others are ignored.
    std::uint64_t code = literal_code;
    std::string text;       // a literal's text
    std::uint64_t key = 0;  // a table key's index
    Bytes identifier;       // an identifier's 16 bytes
};

RowString literal(std::string text) {
    return {literal_code, std::move(text), 0, {}};
}

RowString table_key(std::uint64_t index) {
    return {table_key_code, {}, index, {}};
}

RowString identifier(Bytes bytes) {
    return {identifier_code, {}, 0, std::move(bytes)};
}

// Filling every byte makes hashes sort by their names, which the variants on dependency order rely
// on.
ChangeHash hash_named(std::uint8_t name) {
    ChangeHash hash;
    hash.bytes.fill(name);
    return hash;
}

// A chunk of one row by actor A (table index 0) with B's help: sequence 1, counters from 5. It
// puts "v" at "k" over B's operation with counter 1, then null at the record id over its own.
struct RowSpelling {
    std::vector<ActorId> table_actors = {testing::actor_named(0xaa), testing::actor_named(0xbb)};
    std::vector<std::string> table_keys = {"k", "v"};
    std::vector<std::uint64_t> actors = {0, 1};
    std::int64_t sequence_step = 0;  // from the actor's last sequence + 1
    // In a chunk's first row the step counts from 1, so 1 + 4 gives the start counter 5. In the
    // same way the sequence is 0 + 1 + 0 = 1.
    std::int64_t counter_step = 4;   // from the end of the row before, 1 in a chunk's first row
    std::vector<ChangeHash> dependencies;
    std::vector<RowString> strings = {table_key(0), literal("v"), identifier(record_id_bytes)};
    // The first byte is the number of operations, which the last variant raises to 3 without
    // adding one.
    Bytes operations = {2, 0, 0, 0, 1, 2, 4, 1, 0, 0, 1, 0, 1, 1, 1, 0};

    // Writes the actor and key tables, then the single row, in the order ChunkReader takes them.
    // Nothing is checked here, so a variant can spell a row that breaks the rules.
    Bytes chunk() const {
        ByteWriter out;
        out.varint(table_actors.size());
        for (const ActorId& actor : table_actors) {
            out.bytes(actor.bytes);
        }
        out.varint(table_keys.size());
        for (const std::string& key : table_keys) {
            out.varint(key.size());
            out.bytes(bytes_of(key));
        }
        out.varint(actors.size());
        for (const std::uint64_t actor : actors) {
            out.varint(actor);
        }
        // Steps can be negative, and zigzag turns them into small unsigned numbers: 0 stays 0, -1
        // becomes 1 and 4 becomes 8.
        out.varint(detail::zigzag(sequence_step));
        out.varint(detail::zigzag(counter_step));
        out.varint(dependencies.size());
        for (const ChangeHash& dependency : dependencies) {
            // Distance 0 says that the whole hash follows, where a larger number would count rows
            // back. These dependencies are in no row, so their hashes have to be spelled out.
            out.varint(0);
            out.bytes(dependency.bytes);
        }
        out.varint(strings.size());
        for (const RowString& string : strings) {
            if (string.code == literal_code) {
                out.varint(string.text.size() + literal_code);
                out.bytes(bytes_of(string.text));
            } else {
                out.varint(string.code);
                if (string.code == table_key_code) {
                    out.varint(string.key);
                } else {
                    out.bytes(string.identifier);
                }
            }
        }
        // The length in front covers whatever `operations` holds, so a variant's extra byte still
        // belongs to the row and is left for the decoding to find.
        out.varint(operations.size());
        out.bytes(operations);
        return out.take();
    }

    static std::span<const std::uint8_t> bytes_of(const std::string& text) {
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }
};

// Everything a change holds, operations included, as comparable text.
std::string described(const detail::Change& change) {
    std::string out = "seq " + std::to_string(change.sequence) + " start " +
                      std::to_string(change.start_counter) + " ops " +
                      std::to_string(change.op_count) + " actors";
    for (const ActorId& actor : change.actors) {
        // One byte tells actors apart because actor_named fills the whole id with it; the same
        // holds for hash_named below.
        out += " " + std::to_string(actor.bytes[0]);
    }
    out += " deps";
    for (const ChangeHash& dependency : change.dependencies) {
        out += " " + std::to_string(dependency.bytes[0]);
    }
    out += " strings";
    for (const std::string_view text : change.strings()) {
        out += " '" + std::string(text) + "'";
    }
    out += " identifiers '" + std::string(change.texts().contiguous_texts()) + "'";
    for (const detail::ChangeOp& op : change.ops()) {
        // Keys, actors and strings are printed as indexes, not looked up, so two changes with the
        // same meaning but differently ordered tables count as different.
        out += " | " + std::to_string(static_cast<int>(op.action)) + " " +
               std::to_string(op.object.counter) + "@" + std::to_string(op.object.actor) + " key " +
               std::to_string(op.key) + " element " + std::to_string(op.element.counter) + "@" +
               std::to_string(op.element.actor) + " value " +
               std::to_string(static_cast<int>(op.value.kind)) + ":" +
               std::to_string(op.value.number) + ":" + std::to_string(op.value.string_index) +
               " preds";
        for (const detail::ChangeRef& pred : change.preds_of(op)) {
            out += " " + std::to_string(pred.counter) + "@" + std::to_string(pred.actor);
        }
    }
    return out;
}

TEST(CrdtChunkRow, ARowMakesTheChangeItsCanonicalBytesMake) {
    struct Case {
        const char* name;
        RowSpelling row;
        bool decodes = false;
    };
    std::vector<Case> cases;
    // Every case starts from a fresh honest row and applies one edit. `decodes` is the verdict
    // expected of the row's canonical bytes, and the decoding from fields is then held to the
    // same.
    const auto variant = [&](const char* name, bool decodes, auto edit) {
        RowSpelling row;
        edit(row);
        cases.push_back({name, row, decodes});
    };
    variant("the honest row", true, [](RowSpelling&) {});
    variant("a value from the table", true, [](RowSpelling& r) { r.strings[1] = table_key(1); });
    variant("the record id written out", true,
            [](RowSpelling& r) { r.strings[2] = literal(record_id); });
    // Sixteen bytes cannot record the case of the letters, so packing this id would give back a
    // different, lower-case text.
    variant("an upper-case id, which stays a text", true,
            [](RowSpelling& r) { r.strings[2] = literal("0000002A-0000-4000-8000-00000000BEEF"); });
    // "k" and "v" have indexes 0 and 1, so the key added here is 2.
    variant("the record id in the table", true, [](RowSpelling& r) {
        r.table_keys.push_back(record_id);
        r.strings[2] = table_key(2);
    });
    // Dependencies must strictly ascend: 1, 2 is accepted, while 2, 1 and the repeated 1, 1 below
    // are refused.
    variant("dependencies in ascending order", true, [](RowSpelling& r) {
        r.dependencies = {hash_named(1), hash_named(2)};
    });
    variant("dependencies in descending order", false, [](RowSpelling& r) {
        r.dependencies = {hash_named(2), hash_named(1)};
    });
    variant("a dependency listed twice", false, [](RowSpelling& r) {
        r.dependencies = {hash_named(1), hash_named(1)};
    });
    // The sequence comes to 0 + 1 - 1 = 0, and the start counter in the next variant to 1 - 1 = 0;
    // both count from 1.
    variant("sequence number 0", false, [](RowSpelling& r) { r.sequence_step = -1; });
    variant("counter 0", false, [](RowSpelling& r) { r.counter_step = -1; });
    // The sequence becomes 2^62 + 1. The step itself still fits in 64 bits after zigzag, as 2^63,
    // so the row can be read and only the decoding refuses it.
    variant("a sequence number past the largest", false,
            [](RowSpelling& r) { r.sequence_step = std::int64_t{1} << 62; });
    variant("an actor listed twice", false, [](RowSpelling& r) { r.actors = {0, 1, 1}; });
    // Here the indexes differ but the ids behind them are equal, so comparing indexes alone,
    // enough for the variant above, would miss it.
    variant("two table entries of one actor", false, [](RowSpelling& r) {
        r.table_actors.push_back(r.table_actors[1]);
        r.actors = {0, 1, 2};
    });
    variant("an actor no operation names", false, [](RowSpelling& r) {
        r.table_actors.push_back(testing::actor_named(0xcc));
        r.actors = {0, 1, 2};
    });
    // In this variant and the next two a string occurs twice in the change: by the same table
    // index, as a literal equal to a table key, and as a literal equal to an identifier. Catching
    // the last two takes comparing strings across their spellings.
    variant("a table key listed twice", false, [](RowSpelling& r) { r.strings[1] = table_key(0); });
    variant("a text equal to a table key", false,
            [](RowSpelling& r) { r.strings[1] = literal("k"); });
    variant("an identifier also written out", false,
            [](RowSpelling& r) { r.strings[1] = literal(record_id); });
    variant("a string no operation names", false,
            [](RowSpelling& r) { r.strings.push_back(literal("w")); });
    variant("a byte after the operations", false,
            [](RowSpelling& r) { r.operations.push_back(0); });
    variant("more operations claimed than written", false,
            [](RowSpelling& r) { r.operations[0] = 3; });

    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Bytes chunk = test.row.chunk();
        detail::ChunkReader reader(chunk);
        ASSERT_TRUE(reader.start());
        // Handed to the reader as a variable it can draw down, so each case gets its own.
        std::uint64_t budget = 1 << 20;
        // Succeeds for the faulty rows too: the reader only rebuilds their canonical bytes, and
        // refusing them is left to the two decoders below. The lookup can answer nothing because
        // every dependency here is spelled as a hash.
        ASSERT_TRUE(reader.next([](std::uint64_t) { return std::nullopt; }, budget));
        ASSERT_TRUE(reader.at_end());
        const detail::ChangeParts& row = reader.row();
        const ChangeHash hash = detail::hash_change_bytes(row.bytes);
        // This is the path of a replica receiving the change alone, from its canonical bytes; the
        // next line is that of one loading the chunk, from the row's fields. Both get the same
        // hash, so any difference comes from the decoding.
        const auto whole = detail::decode_change(row.bytes, {}, hash);
        const auto parts = detail::decode_change_parts(row, hash, nullptr);
        EXPECT_EQ(whole.has_value(), test.decodes);
        // Asserted, not just expected, because `parts` is dereferenced below whenever `whole`
        // holds a change.
        ASSERT_EQ(parts.has_value(), whole.has_value());
        if (whole) {
            // Compared as text so that a failure prints both changes and shows the field that
            // differs. The bytes are compared apart, as `described` leaves them out.
            EXPECT_EQ(described(**parts), described(**whole));
            EXPECT_EQ((*parts)->bytes(), (*whole)->bytes());
            EXPECT_EQ((*parts)->hash, hash);
        }
    }
}

}  // namespace
}  // namespace orvella::crdt
