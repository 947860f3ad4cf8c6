// A save compacting a long history deflates its chunks quickly, each marked so; every later save,
// of that document or of one loaded from its save, deflates one of them again thoroughly, until
// none is left but the trailing one. A quick chunk is a deflated chunk like any other to every
// reader, earlier ones included.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/save_format.hpp"
#include "lib/crdt/tests/noise.hpp"
#include "lib/crdt/tests/settled_save.hpp"
#include "lib/crdt/tests/tree_dump.hpp"

namespace orvella::crdt {
namespace {

using testing::dump_tree;
using testing::settled_save;

// Records of a field each, a change a record: about four chunks and a trailing one.
Document long_history() {
    Document document;
    const ObjectId records = document.ensure_map(root, "records").value();
    std::uint64_t state = 5;
    for (int index = 0; index < 5000; ++index) {
        EXPECT_TRUE(document.put(records, "record " + std::to_string(index),
                                 std::string_view(testing::noise(state, 120))));
        document.commit();
    }
    return document;
}

detail::KeptRecords records_of(const std::vector<std::uint8_t>& save) {
    detail::KeptRecords kept;
    EXPECT_TRUE(detail::read_save_each(
        save, [](const ChangeHash&) { return false; },
        [](detail::SharedChange) -> Result<void, Error> { return {}; }, &kept));
    return kept;
}

// Whether each chunk of a save was deflated quickly, in order; the trailing one always is.
std::vector<bool> quick_chunks(const std::vector<std::uint8_t>& save) {
    std::vector<bool> quick;
    for (const detail::SavedRecord& record : records_of(save).records) {
        EXPECT_TRUE(detail::is_chunk(record));
        quick.push_back(detail::is_quick_chunk(record));
    }
    return quick;
}

// A chunk's content as zlib's streaming inflate, which earlier readers ran, gives it back.
std::vector<std::uint8_t> inflated_by_zlib(const detail::SavedRecord& record) {
    detail::ByteReader in(record.bytes);
    static_cast<void>(in.byte());
    const auto size = in.varint().value();
    const auto stream = in.bytes(in.varint().value()).value();
    std::vector<std::uint8_t> content(size);
    z_stream inflater{};
    EXPECT_EQ(inflateInit2(&inflater, -15), Z_OK);
    inflater.next_in = const_cast<Bytef*>(stream.data());
    inflater.avail_in = static_cast<uInt>(stream.size());
    inflater.next_out = content.data();
    inflater.avail_out = static_cast<uInt>(content.size());
    EXPECT_EQ(inflate(&inflater, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(inflater.avail_in, 0U);
    EXPECT_EQ(inflater.total_out, size);
    inflateEnd(&inflater);
    return content;
}

TEST(CrdtSettledChunks, EachLaterSaveDeflatesOneQuickChunkAgainLoadedOrNot) {
    Document original = long_history();
    const auto first = original.save();
    const auto chunks = quick_chunks(first);
    ASSERT_GE(chunks.size(), 4U);
    std::vector<bool> expected(chunks.size(), true);
    EXPECT_EQ(chunks, expected);

    const auto second = original.save();
    expected[0] = false;
    EXPECT_EQ(quick_chunks(second), expected);
    // The mark survives the load: the loaded document's save settles the next chunk, as the
    // original's own does.
    Document loaded = Document::load(second).value();
    const auto third = loaded.save();
    expected[1] = false;
    EXPECT_EQ(quick_chunks(third), expected);
    EXPECT_EQ(third, original.save());

    // Settled, every full chunk deflated thoroughly once, the last encoded again with the next
    // change; smaller, and the same to the byte whichever document settled it.
    const auto settled = settled_save(loaded);
    expected.assign(chunks.size(), false);
    expected.back() = true;
    EXPECT_EQ(quick_chunks(settled), expected);
    EXPECT_LT(settled.size(), first.size());
    EXPECT_EQ(settled, settled_save(original));
    EXPECT_EQ(dump_tree(Document::load(settled).value()), dump_tree(original));
}

TEST(CrdtSettledChunks, AQuickChunkReadsAsAnyDeflatedChunkToEarlierReaders) {
    Document original = long_history();
    const auto first = original.save();
    const auto settled = settled_save(original);
    // The same format stamp, settled or not.
    EXPECT_EQ(first.at(4), settled.at(4));
    const auto quick = records_of(first).records;
    const auto thorough = records_of(settled).records;
    ASSERT_EQ(quick.size(), thorough.size());
    for (std::size_t index = 0; index < quick.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(quick[index].bytes.front(), thorough[index].bytes.front());
        EXPECT_EQ(inflated_by_zlib(quick[index]), inflated_by_zlib(thorough[index]));
    }
    EXPECT_EQ(dump_tree(Document::load(first).value()), dump_tree(original));
}

}  // namespace
}  // namespace orvella::crdt
