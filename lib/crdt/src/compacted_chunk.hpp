// A run of small changes saved together as compact rows, deflated once as a whole. A change's
// canonical bytes spend most of their size on what its neighbours repeat: a 32-byte hash per
// dependency, the 16-byte author, the field names. A row names an earlier change of the same save
// by how many rows back it is, actors and field names by their place in the chunk's tables, and
// sequence numbers and counters by how far they are from what follows the row before, and texts
// that recur within the chunk by their place in its table; the operations are kept as they are.
// Reading a row rebuilds the change's canonical bytes, so its hash and every check of a change stay
// exactly as for a change received alone; the fields the row spells apart are kept as read, so
// only the operations are read again from those bytes.
//
// Content: the actor table (count, then 16 bytes each), the table of recurring texts (count, then
// each text's length and bytes), then the rows. A row: its actors (count, then table indices), its
// sequence number and first counter (zigzag distances), its dependencies (count, then each one's
// distance in rows, or 0 and its hash), its strings (count, then 0 and 16 bytes for an
// identifier, 1 and a table index, or the length + 2 and the bytes), and its operations.
//
// Two layouts: rows one after another, each whole, with the operations as their length and
// canonical bytes (saves of format 2); or columns (format 3), where each of the five fields above
// of every row is written in a column of its own (length, then bytes), so deflate finds what
// neighbouring rows repeat next to each other. There the operations are their length times two
// plus one when the bytes are the byte-wise difference (modulo 256) from the row before's
// operations of the same length, as a run of one-operation changes (appends to a list, say) has
// them, differing only in counters and values that grow one by one.
//
// Saves of format 4 write the columns with the strings apart (`ChunkLayout::strings_apart`): the
// strings column holds each string's code alone (0 for an identifier, 1 and a table index, or the
// length + 2), the identifiers' 16 bytes follow in a column of their own after it, then the
// operations; after them come the texts, in one column for those that follow no table key in
// their row and one for each table key, holding the texts that follow it (a field's values).
//
// Saves of format 5 (`ChunkLayout::extending`) let a long text extend one written before in the
// save (see `EarlierTexts`): its code is 2, then how many long texts back the earlier one is, how
// many of its first bytes begin this one, and how many bytes follow them in the text's column; a
// text written whole has the length + 3. Read again with no earlier texts, for the fields a row
// spells apart only, such a prefix reads as zeros. Only the texts of chunks of this layout are
// kept for later ones to extend, by the writer and the reader alike.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "lib/crdt/error.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/earlier_texts.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt::detail {

// The row of a change written earlier in the same save, counted from the save's first change.
using RowOf = std::function<std::optional<std::uint64_t>(const ChangeHash&)>;

// Whether a chunk's texts may extend earlier ones of the save.
enum class Extensions : bool { allowed, none };

enum class ChunkLayout { rows, columns, strings_apart, extending };

struct EncodedChunk {
    std::vector<std::uint8_t> content;
    ChunkLayout layout = ChunkLayout::strings_apart;
};

// The content of a chunk holding `changes` (none of them large), the first at row `first_row`,
// whose long texts may extend `earlier_texts`, the save's long texts before them, and are added.
// Only a chunk that may extend texts and holds a long one takes the extending layout, which a
// reader older than it refuses; any other keeps its strings apart, its texts whole and kept by
// neither the writer nor the reader, so a save needing nothing newer stays readable by them.
EncodedChunk encode_chunk(std::span<const Change* const> changes, std::uint64_t first_row,
                          const RowOf& row_of, EarlierTexts& earlier_texts,
                          Extensions extensions = Extensions::allowed);

// Reads a chunk's rows back into canonical change bytes and their fields, one at a time.
class ChunkReader {
  public:
    // The hash of the change `distance` rows before the current one; nothing when there is none.
    using EarlierRow = std::function<std::optional<ChangeHash>(std::uint64_t distance)>;

    // In the extending layout, texts extend `earlier_texts` and are added to it; with none, what
    // they extend reads as zeros.
    explicit ChunkReader(std::span<const std::uint8_t> content,
                         ChunkLayout layout = ChunkLayout::rows,
                         EarlierTexts* earlier_texts = nullptr)
        : in_(content), layout_(layout), earlier_texts_(earlier_texts) {}
    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    // Reads the tables (and the columns' bounds); false when they do not read.
    bool start();
    bool at_end() const noexcept { return actors_in_->at_end(); }
    // Whether a text read so far extended an earlier one.
    bool extended() const noexcept { return extended_; }
    // Whether every column was read to its end; checked once `at_end`.
    bool complete() const noexcept;
    // The columns, after the tables, in the layouts that have them: what each has read is never
    // read again, nor viewed by a row read.
    std::span<const ByteReader> columns() const noexcept { return columns_; }
    // Reads the next row into `row`. Every canonical byte written is taken from `budget`, and
    // running out refuses the row as oversized.
    Result<void, Error> next(const EarlierRow& earlier, std::uint64_t& budget);
    // The row read last, valid until the next call.
    const ChangeParts& row() const noexcept { return row_; }

  private:
    // The parts of a row in order, each appending its canonical bytes; the two that expand take
    // the room left for the row.
    bool read_actors_and_counters();
    Result<void, Error> read_dependencies(const EarlierRow& earlier, std::uint64_t room);
    Result<void, Error> read_strings(std::uint64_t room);
    bool read_string();
    bool read_extension();
    bool read_operations();
    // Where the text of a string read now is: its field's column, in the layout that has them.
    ByteReader& text_source();
    // The operations of a row of the column layout, rebuilt from the row before's.
    std::optional<std::span<const std::uint8_t>> column_operations();
    bool copy_count(ByteReader& in, std::uint64_t& count);
    void add_string(std::size_t size, bool identifier);
    // Numbers the long text of the string added last, in a block the row and the window hold.
    void number_text(std::string_view text, std::uint32_t depth);

    ByteReader in_;
    ChunkLayout layout_;
    EarlierTexts* earlier_texts_;
    bool extended_ = false;
    // Each field of a row is read from its column; in the row layout, all are `in_`.
    std::vector<ByteReader> columns_;
    ByteReader* actors_in_ = &in_;
    ByteReader* numbers_in_ = &in_;
    ByteReader* dependencies_in_ = &in_;
    ByteReader* strings_in_ = &in_;
    ByteReader* identifiers_in_ = &in_;
    ByteReader* operations_in_ = &in_;
    std::span<ByteReader> texts_in_;  // by the table key they follow, after those that follow none
    std::uint64_t previous_key_ = 0;  // 1 + the table key read just before in the row, or 0
    std::vector<std::uint8_t> operations_;           // of the row read last, column layout
    std::vector<std::uint8_t> previous_operations_;  // of the row before
    std::vector<ActorId> actors_;
    std::vector<std::span<const std::uint8_t>> keys_;
    std::vector<std::uint64_t> last_sequences_;  // by table index
    std::uint64_t previous_end_ = 1;
    // The row read last, built in room reused from row to row.
    ByteWriter scratch_;
    std::vector<ActorId> row_actors_;
    std::vector<ChangeHash> row_dependencies_;
    std::vector<ChangeParts::Text> row_strings_;
    std::vector<HeldLongText> row_texts_;  // the blocks of `row_strings_`
    ChangeParts row_;
};

}  // namespace orvella::crdt::detail
