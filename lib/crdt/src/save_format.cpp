#include "lib/crdt/src/save_format.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "lib/crdt/src/block_vector.hpp"
#include "lib/crdt/src/deflate.hpp"
#include "lib/crdt/src/keyed_hash.hpp"
#include "lib/crdt/src/large_blocks.hpp"
#include "lib/crdt/src/mapped_pages.hpp"
#include "lib/crdt/src/position_index.hpp"
#include "lib/crdt/src/read_ahead.hpp"
#include "lib/crdt/src/uuid_text.hpp"

namespace orvella::crdt::detail {

namespace {

constexpr std::array<std::uint8_t, 4> magic{'O', 'R', 'V', 'D'};
// Format 2 adds chunks, format 3 chunks laid out in columns, format 4 their strings' texts in
// columns by field, format 5 texts extending earlier ones; saves of the earlier formats, still on
// devices, read as before. A save is stamped with the oldest format that knows each of its
// records, so a program a format behind reads what needs nothing newer (see `format_of`).
constexpr std::uint8_t format_version = 5;
constexpr std::uint8_t first_format_version = 1;
// Deflate expands at most about 1032 times; anything claiming more is not a deflate stream.
constexpr std::uint64_t max_inflate_ratio = 1032;
constexpr std::uint64_t max_record_size = std::uint64_t{1} << 31;
// Blocks and chunks are written far below this size, so reading one needs no large allocation.
constexpr std::uint64_t max_read_block_size = 2 << 20;
// Honest saves inflate a few times over; a long text of one repeated character inflates more,
// which the allowance covers. Beyond that, inflated bytes (each decoded and applied) stay within
// a fixed multiple of the input, so a small save cannot make a large document.
constexpr std::uint64_t inflate_allowance = 8 << 20;
constexpr std::uint64_t max_overall_inflate_ratio = 32;
// Deflating a chunk smaller than this saves next to nothing; it is stored as it is.
constexpr std::size_t min_deflated_chunk = 256;
// Operations of a save read whole (`read_save`) that stay decoded until they are applied.
constexpr std::uint64_t max_kept_operations = std::uint64_t{1} << 16;

enum class Record : std::uint8_t {
    change,
    deflated_change,
    deflated_block,
    chunk,  // rows one after another (format 2)
    deflated_chunk,
    columns,  // a chunk laid out in columns (format 3)
    deflated_columns,
    strings_apart,  // in columns, the strings' texts by field (format 4)
    deflated_strings_apart,
    extending,  // as before, long texts extending earlier ones of the save (format 5)
    deflated_extending,
};

// A chunk's record whose content is stored as it is.
bool stored_chunk(Record record) {
    return record == Record::chunk || record == Record::columns ||
           record == Record::strings_apart || record == Record::extending;
}

bool deflated_chunk(Record record) {
    return record == Record::deflated_chunk || record == Record::deflated_columns ||
           record == Record::deflated_strings_apart || record == Record::deflated_extending;
}

const auto corrupt = Unexpected{Error{Error::Code::corrupt_data}};

// The first format whose reader knows the record.
std::uint8_t format_of(Record record) {
    switch (record) {
        case Record::change:
        case Record::deflated_change:
        case Record::deflated_block:
            return 1;
        case Record::chunk:
        case Record::deflated_chunk:
            return 2;
        case Record::columns:
        case Record::deflated_columns:
            return 3;
        case Record::strings_apart:
        case Record::deflated_strings_apart:
            return 4;
        case Record::extending:
        case Record::deflated_extending:
            break;
    }
    return 5;
}

ChunkLayout layout_of(Record record) {
    switch (record) {
        case Record::columns:
        case Record::deflated_columns:
            return ChunkLayout::columns;
        case Record::strings_apart:
        case Record::deflated_strings_apart:
            return ChunkLayout::strings_apart;
        case Record::extending:
        case Record::deflated_extending:
            return ChunkLayout::extending;
        default:
            return ChunkLayout::rows;
    }
}

// A deflated payload: its inflated size, its deflated size, the deflated bytes.
struct Deflated {
    std::uint64_t size = 0;
    std::span<const std::uint8_t> bytes;
};

std::optional<Deflated> read_deflated(ByteReader& in) {
    const auto size = in.varint();
    const auto deflated_size = in.varint();
    const auto bytes = deflated_size ? in.bytes(*deflated_size) : std::nullopt;
    if (!size || !bytes || *size > max_record_size ||
        *size > bytes->size() * max_inflate_ratio + 64) {
        return std::nullopt;
    }
    return Deflated{*size, *bytes};
}

}  // namespace

// Copies of the records, none linked, so no record holds itself.
struct ExtendingChunks {
    std::vector<SavedRecord> chunks;
    std::size_t last_extending = 0;  // of the chunks with a text extending an earlier one
};

SavedRecord SavedRecord::holding(std::vector<std::uint8_t> bytes, std::size_t change_count,
                                 std::size_t canonical_size) {
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const std::span<const std::uint8_t> view(*owned);
    return {std::move(owned), view, change_count, canonical_size, nullptr, 0, false};
}

SavedRecord change_record(const Change& change) {
    ByteWriter out;
    const auto compressed = deflated_form(change);
    if (compressed.empty()) {
        // A change of a chunk saved alone (a save written elsewhere may chunk a large one).
        const std::span<const std::uint8_t> bytes =
            change.bytes().empty() ? saved_change_bytes(change) : change.bytes();
        out.byte(static_cast<std::uint8_t>(Record::change));
        out.varint(bytes.size());
        out.bytes(bytes);
    } else {
        out.byte(static_cast<std::uint8_t>(Record::deflated_change));
        out.varint(change.canonical_size());
        out.varint(compressed.size());
        out.bytes(compressed);
    }
    return SavedRecord::holding(out.take(), 1, change.canonical_size());
}

namespace {

SavedRecord chunk_record(const EncodedChunk& chunk, std::size_t change_count,
                         std::size_t canonical_size) {
    const std::vector<std::uint8_t>& content = chunk.content;
    const bool extending = chunk.layout == ChunkLayout::extending;
    ByteWriter out;
    const auto deflated = content.size() >= min_deflated_chunk
                              ? deflate_bytes(content, DeflateEffort::quick)
                              : std::vector<std::uint8_t>{};
    if (!deflated.empty() && deflated.size() < content.size()) {
        out.byte(static_cast<std::uint8_t>(extending ? Record::deflated_extending
                                                     : Record::deflated_strings_apart));
        out.varint(content.size());
        out.varint(deflated.size());
        out.bytes(deflated);
    } else {
        out.byte(static_cast<std::uint8_t>(extending ? Record::extending : Record::strings_apart));
        out.varint(content.size());
        out.bytes(content);
    }
    return SavedRecord::holding(out.take(), change_count, canonical_size);
}

class SaveReader {
  public:
    // With `Copies::handed_on`, a copy of an earlier change of the save is handed on as a change
    // of its own, for a sink that refuses a change it holds, which stops the read.
    enum class Copies : bool { skipped, handed_on };

    SaveReader(std::size_t input_size, const HeldChange& held, ChangeIntake& intake,
               BlockVector<ChangeHash>& hashes, Copies copies)
        : input_size_(input_size),
          inflate_left_(inflate_allowance + max_overall_inflate_ratio * input_size),
          held_(held),
          intake_(intake),
          hashes_(hashes),
          copies_(copies) {}

    Result<void, Error> read_record(ByteReader& in) {
        const auto record = in.byte();
        if (!record || *record > static_cast<std::uint8_t>(Record::deflated_extending)) {
            return corrupt;
        }
        note_nearing_end(in, static_cast<Record>(*record));
        const auto kind = static_cast<Record>(*record);
        if (kind == Record::change) {
            return read_plain_change(in);
        }
        if (stored_chunk(kind)) {
            const auto size = in.varint();
            const auto content =
                size && *size <= max_read_block_size ? in.bytes(*size) : std::nullopt;
            return content ? read_chunk(*content, layout_of(kind)) : corrupt;
        }
        return read_deflated_record(kind, in);
    }

    // Adds the record just read to `kept` while every change read so far was new and kept;
    // clears them for good otherwise.
    void keep_record(std::span<const std::uint8_t> record, KeptRecords& kept) {
        reusable_ = reusable_ && rows_ == taken_;
        if (!reusable_) {
            kept.records.clear();
            return;
        }
        // A record holding no change has nothing to give a later save.
        if (rows_ == kept_rows_) {
            return;
        }
        const std::size_t change_count = rows_ - kept_rows_;
        kept.records.push_back(kept.save ? SavedRecord{kept.save, record, change_count,
                                                       canonical_size_, nullptr, 0, false}
                                         : SavedRecord::holding({record.begin(), record.end()},
                                                                change_count, canonical_size_));
        kept.records.back().extends_earlier = std::exchange(extended_, false);
        kept_rows_ = rows_;
        canonical_size_ = 0;
    }

  private:
    // Tells the intake, once, when the record starting at `in` reaches into the save's last
    // eighth. A record whose lengths do not read is refused by its read.
    void note_nearing_end(ByteReader in, Record record) {
        if (near_end_) {
            return;
        }
        if (record != Record::change && !stored_chunk(record) && !in.varint()) {
            return;
        }
        const auto size = in.varint();
        if (!size || *size > in.remaining() || in.remaining() - *size > input_size_ / 8) {
            return;
        }
        near_end_ = true;
        intake_.nearing_end();
    }

    Result<void, Error> read_deflated_record(Record record, ByteReader& in) {
        const auto deflated = read_deflated(in);
        if (!deflated ||
            (record != Record::deflated_change && deflated->size > max_read_block_size)) {
            return corrupt;
        }
        if (deflated->size > inflate_left_) {
            return Unexpected{Error{Error::Code::oversized_data}};
        }
        inflate_left_ -= deflated->size;
        if (record == Record::deflated_change) {
            // Large and rare: inflated into room of its own, freed once the change is decoded.
            std::vector<std::uint8_t> room;
            const auto inflated = inflate_bytes(deflated->bytes, deflated->size, room);
            if (!inflated) {
                return corrupt;
            }
            return take(*inflated, [&](const ChangeHash& hash, std::uint32_t position) {
                return intake_.take_whole(*inflated, deflated->bytes, hash, position, &room);
            });
        }
        // Blocks and chunks, small and many, are inflated into one room kept for the whole save.
        const auto inflated = inflate_bytes(deflated->bytes, deflated->size, block_room_);
        if (!inflated) {
            return corrupt;
        }
        if (record == Record::deflated_block) {
            // Later saves write no such blocks, so none is kept for them.
            reusable_ = false;
            return read_block(*inflated);
        }
        // Near the save's end the room is held beside nearly the whole document, at the load's
        // peak: what of it the chunk does not fill, and what its rows have read, go back to the
        // kernel (the last chunk is the shortest, and the room as large as the largest).
        const auto read_pages = near_end_ ? ReadPages::given_back : ReadPages::kept;
        if (read_pages == ReadPages::given_back) {
            give_back_pages(std::span(block_room_).subspan(inflated->size()));
        }
        return read_chunk(*inflated, layout_of(record), read_pages);
    }

    Result<void, Error> read_plain_change(ByteReader& in) {
        const auto size = in.varint();
        const auto bytes = size ? in.bytes(*size) : std::nullopt;
        if (!bytes) {
            return corrupt;
        }
        return take(*bytes, [&](const ChangeHash& hash, std::uint32_t position) {
            return intake_.take_whole(*bytes, {}, hash, position, nullptr);
        });
    }

    Result<void, Error> read_block(std::span<const std::uint8_t> block) {
        ByteReader in(block);
        while (!in.at_end()) {
            if (auto read = read_plain_change(in); !read) {
                return read;
            }
        }
        return {};
    }

    // What becomes of a chunk's pages its rows have read: `given_back` only for content in room
    // of the reader's own, never for a save's bytes, which the document views.
    enum class ReadPages : bool { kept, given_back };
    // Bytes of rows rebuilt between two give-backs: a page a column read is held until then. A
    // chunk has a column for each key its changes write to, hundreds of them.
    static constexpr std::size_t given_back_every = std::size_t{16} << 10;

    // Rows rebuild into canonical bytes, each charged to the same budget as inflated bytes, and
    // into the fields they spell apart, which their changes take as read.
    Result<void, Error> read_chunk(std::span<const std::uint8_t> content, ChunkLayout layout,
                                   ReadPages read_pages = ReadPages::kept) {
        // Only texts of the layout that names them are numbered, so a save holding records of
        // an earlier format copied from another save reads the same.
        ChunkReader chunk(content, layout,
                          layout == ChunkLayout::extending ? &earlier_texts_ : nullptr);
        if (!chunk.start()) {
            return corrupt;
        }
        const ChunkReader::EarlierRow earlier =
            [&](std::uint64_t distance) -> std::optional<ChangeHash> {
            if (distance > rows_) {
                return std::nullopt;
            }
            return hashes_[distinct_of(rows_ - static_cast<std::size_t>(distance))];
        };
        std::size_t rebuilt = 0;  // bytes of rows since the last give-back
        while (!chunk.at_end()) {
            if (auto read = chunk.next(earlier, inflate_left_); !read) {
                return read;
            }
            const ChangeParts& row = chunk.row();
            if (auto taken = take(row.bytes,
                                  [&](const ChangeHash& hash, std::uint32_t position) {
                                      return intake_.take_parts(row, hash, position);
                                  });
                !taken) {
                return taken;
            }
            if (read_pages == ReadPages::given_back &&
                (rebuilt += row.bytes.size()) >= given_back_every) {
                rebuilt = 0;
                give_back_read(chunk.columns());
            }
        }
        extended_ = chunk.extended();
        return chunk.complete() ? Result<void, Error>{} : corrupt;
    }

    // Gives back the whole pages the columns read.
    static void give_back_read(std::span<const ByteReader> columns) {
        for (const ByteReader& column : columns) {
            const std::span<const std::uint8_t> bytes = column.read();
            // The room is the reader's own, written by nothing else while the chunk is read.
            give_back_pages({const_cast<std::uint8_t*>(bytes.data()), bytes.size()});
        }
    }

    // The place in `hashes_` of the change read at `row`.
    std::size_t distinct_of(std::size_t row) const {
        const std::size_t before_copies = rows_ - copied_rows_.size();
        return row < before_copies ? row : copied_rows_[row - before_copies];
    }

    // Hands the change of canonical bytes `bytes` on with `hand` (given their hash, where it stays
    // in `hashes_`, and its place there) unless it was seen already: copies cost a hash, never a
    // decode.
    template <class Hand>
    Result<void, Error> take(std::span<const std::uint8_t> bytes, const Hand& hand) {
        const ChangeHash hash = hash_change_bytes(bytes);
        const auto next = static_cast<std::uint32_t>(hashes_.size());
        const std::uint32_t distinct =
            copies_ == Copies::handed_on
                ? next
                : seen_.insert(hash, next, [this](std::uint32_t earlier) -> const ChangeHash& {
                      return hashes_[earlier];
                  });
        if (distinct != next || !copied_rows_.empty()) {
            copied_rows_.push_back(distinct);
        }
        ++rows_;
        if (distinct != next) {
            return {};
        }
        hashes_.push_back(hash);
        if (held_(hash)) {
            return {};
        }
        canonical_size_ += bytes.size();
        ++taken_;
        return hand(hashes_.back(), next);
    }

    std::size_t input_size_;
    std::uint64_t inflate_left_;
    const HeldChange& held_;
    ChangeIntake& intake_;
    std::vector<std::uint8_t> block_room_;  // for inflating blocks and chunks
    EarlierTexts earlier_texts_;
    bool extended_ = false;  // a text of the record read last extended an earlier one
    // Into `hashes_`; mapped apart, as it is held only while reading (see `MappedAllocator`).
    // Empty when copies are handed on.
    PositionIndex<ChangeHash, IdBytesHasher<ChangeHash>, MappedVector> seen_;
    // Each distinct change read (each change, copies handed on): grown by doubling, the list's
    // outgrown room and its last copy were a megabyte of a load's peak at 34,000 changes.
    BlockVector<ChangeHash>& hashes_;
    Copies copies_;
    std::size_t rows_ = 0;  // changes read
    // Into `hashes_`, each change read from the first copy of an earlier one on: honest saves hold
    // none, and until the first each change read is the distinct one of its row.
    LargeVector<std::uint32_t> copied_rows_;
    std::size_t taken_ = 0;  // changes handed on
    bool reusable_ = true;
    bool near_end_ = false;
    std::size_t kept_rows_ = 0;       // rows of the records kept so far
    std::size_t canonical_size_ = 0;  // of the changes read since the last record kept
};

}  // namespace

std::vector<SavedRecord> encode_records(std::span<const SharedChange> changes,
                                        std::uint64_t first_row, const RowOf& row_of) {
    std::vector<SavedRecord> records;
    std::vector<const Change*> run;
    std::size_t run_size = 0;
    std::uint64_t row = first_row;  // of the run's first change
    // Texts extend only texts of these records: records copied before them into a save may be
    // of an earlier format, which numbers none.
    EarlierTexts earlier_texts;
    const auto flush = [&](Extensions extensions) {
        if (!run.empty()) {
            records.push_back(chunk_record(
                encode_chunk(run, row, row_of, earlier_texts, extensions), run.size(), run_size));
            row += run.size();
            run.clear();
            run_size = 0;
        }
    };
    for (const SharedChange& change : changes) {
        // A change deflated alone is saved alone, as is one too large for a chunk.
        if (change->canonical_size() >= chunk_size || !deflated_form(*change).empty()) {
            flush(Extensions::allowed);
            records.push_back(change_record(*change));
            ++row;
            continue;
        }
        run.push_back(change.get());
        run_size += change->canonical_size();
        if (run_size >= chunk_size) {
            flush(Extensions::allowed);
        }
    }
    // The last run is short of a chunk, and the next save of this history encodes it again with
    // the changes that follow. Its texts are written whole, so a loaded document encodes it again
    // without reading the chunks before it again (see `link_extending_chunks`).
    flush(Extensions::none);
    return records;
}

namespace {

// A deflated chunk's payload; nothing for any other record.
std::optional<Deflated> deflated_chunk_payload(const SavedRecord& record) {
    ByteReader in(record.bytes);
    const auto kind = in.byte();
    if (!kind || !deflated_chunk(static_cast<Record>(*kind))) {
        return std::nullopt;
    }
    return read_deflated(in);
}

}  // namespace

bool is_quick_chunk(const SavedRecord& record) {
    const auto payload = deflated_chunk_payload(record);
    return payload && deflated_quickly(payload->bytes);
}

std::optional<SavedRecord> settled_chunk(const SavedRecord& record) {
    const auto payload = deflated_chunk_payload(record);
    if (!payload) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> room;
    const auto content = inflate_bytes(payload->bytes, payload->size, room);
    const auto thorough =
        content ? deflate_bytes(*content, DeflateEffort::thorough) : std::vector<std::uint8_t>{};
    if (thorough.empty()) {
        return std::nullopt;
    }
    // Never larger than the quick stream, which is kept unmarked otherwise.
    const auto quick = without_quick_mark(payload->bytes);
    const std::span<const std::uint8_t> stream =
        thorough.size() < quick.size() ? std::span<const std::uint8_t>(thorough) : quick;
    ByteWriter out;
    out.byte(record.bytes.front());
    out.varint(payload->size);
    out.varint(stream.size());
    out.bytes(stream);
    SavedRecord settled =
        SavedRecord::holding(out.take(), record.change_count, record.canonical_size);
    settled.extending = record.extending;
    settled.extending_index = record.extending_index;
    settled.extends_earlier = record.extends_earlier;
    return settled;
}

std::vector<std::uint8_t> write_save(std::span<const SavedRecord> records) {
    std::size_t size = magic.size() + 1;
    for (const SavedRecord& record : records) {
        size += record.bytes.size();
    }
    std::uint8_t format = first_format_version;
    for (const SavedRecord& record : records) {
        if (!record.bytes.empty()) {
            format = std::max(format, format_of(static_cast<Record>(record.bytes.front())));
        }
    }
    std::vector<std::uint8_t> out;
    out.reserve(size);
    out.insert(out.end(), magic.begin(), magic.end());
    out.push_back(format);
    for (const SavedRecord& record : records) {
        out.insert(out.end(), record.bytes.begin(), record.bytes.end());
    }
    return out;
}

namespace {

// What reading one record takes from the budget: the bytes it inflates and the canonical bytes
// its rows rebuild, as `SaveReader` charges them.
std::uint64_t load_charge(const SavedRecord& saved) {
    ByteReader in(saved.bytes);
    const auto record = in.byte();
    if (!record) {
        return 0;
    }
    std::uint64_t charge = 0;
    const auto kind = static_cast<Record>(*record);
    if (kind == Record::deflated_change || kind == Record::deflated_block || deflated_chunk(kind)) {
        charge += in.varint().value_or(0);
    }
    if (is_chunk(saved)) {
        charge += saved.canonical_size;
    }
    return charge;
}

}  // namespace

Result<std::vector<std::uint8_t>, Error> write_loadable_save(std::span<const SavedRecord> records) {
    auto save = write_save(records);
    std::uint64_t charge = 0;
    for (const SavedRecord& record : records) {
        charge += load_charge(record);
    }
    if (charge > inflate_allowance + max_overall_inflate_ratio * save.size()) {
        return Unexpected{Error{Error::Code::oversized_data}};
    }
    return save;
}

Result<void, Error> read_save_each(std::span<const std::uint8_t> bytes, const HeldChange& held,
                                   const ChangeSink& sink, KeptRecords* kept,
                                   std::shared_ptr<LoadArena> arena, ReadAhead ahead,
                                   RowBytes row_bytes, Operations whole,
                                   const ChangeRelease* release) {
    if (bytes.size() < magic.size() + 1 || !std::equal(magic.begin(), magic.end(), bytes.begin())) {
        return corrupt;
    }
    if (bytes[magic.size()] < first_format_version || bytes[magic.size()] > format_version) {
        return Unexpected{Error{Error::Code::unsupported_format}};
    }
    const auto body = bytes.subspan(magic.size() + 1);
    const bool read_ahead_now =
        ahead == ReadAhead::when_large && bytes.size() >= read_ahead_min_save;
    // Read ahead, the hashes are handed on by their addresses, so none may move; the log may
    // then hold the hashes of a load where they were read.
    const bool lend = read_ahead_now && kept != nullptr && kept->hashes && kept->hashes->empty();
    const auto hashes = lend ? kept->hashes : std::make_shared<BlockVector<ChangeHash>>();
    if (read_ahead_now) {
        hashes->reserve_whole_first_block();
    }
    // A load lending its hashes applies the changes into a log indexing every hash it holds, and
    // one viewing its rows' bytes refuses a change it does not apply at once, as a copy: the
    // reader's own index of them held the same hashes at the same places, a megabyte at 60,000
    // changes, to the load's peak. Other reads skip copies before they cost more than a hash.
    const auto copies = lend && row_bytes == RowBytes::viewed ? SaveReader::Copies::handed_on
                                                              : SaveReader::Copies::skipped;
    const ReadSave read = [&](ChangeIntake& intake) -> Result<void, Error> {
        ByteReader in(body);
        SaveReader reader(bytes.size(), held, intake, *hashes, copies);
        while (!in.at_end()) {
            const std::size_t start = body.size() - in.remaining();
            if (auto read_record = reader.read_record(in); !read_record) {
                return read_record;
            }
            if (kept != nullptr) {
                reader.keep_record(body.subspan(start, body.size() - in.remaining() - start),
                                   *kept);
            }
        }
        return {};
    };
    DecodeAtOnce decode(sink, std::move(arena), row_bytes, kept != nullptr ? kept->save : nullptr,
                        lend ? hashes.get() : nullptr, whole, release);
    if (read_ahead_now) {
        return read_ahead(read, decode);
    }
    return read(decode);
}

bool is_chunk(const SavedRecord& record) {
    if (record.bytes.empty()) {
        return false;
    }
    const auto kind = static_cast<Record>(record.bytes.front());
    return stored_chunk(kind) || deflated_chunk(kind);
}

namespace {

bool is_extending_chunk(const SavedRecord& record) {
    return !record.bytes.empty() &&
           layout_of(static_cast<Record>(record.bytes.front())) == ChunkLayout::extending;
}

}  // namespace

void link_extending_chunks(std::span<SavedRecord> records) {
    auto linked = std::make_shared<ExtendingChunks>();
    for (const SavedRecord& record : records) {
        if (is_extending_chunk(record)) {
            linked->chunks.push_back(record);
        }
    }
    if (linked->chunks.empty()) {
        return;
    }
    // Only a chunk with a text extending an earlier one needs the chunks before it.
    std::size_t index = 0;
    for (SavedRecord& record : records) {
        if (is_extending_chunk(record)) {
            if (record.extends_earlier) {
                record.extending = linked;
                record.extending_index = index;
                linked->last_extending = index;
            }
            ++index;
        }
    }
}

namespace {

// The rows of the chunk read again last on this thread: whatever needs one loaded change's bytes
// (a merge, a rebuild, a save encoding it again) mostly needs its neighbours' next.
struct ChunkReadAgain {
    std::weak_ptr<const SavedRecord> record;
    bool texts_whole = false;         // texts extending earlier ones rebuilt, not read as zeros
    std::vector<std::uint8_t> bytes;  // every row's canonical bytes, one after another
    std::vector<std::size_t> ends;    // of each row in `bytes`
};

thread_local ChunkReadAgain chunk_read_again;

// The long texts the linked chunks read again on this thread keep, as the load kept them after
// the first `next` of them (see `link_extending_chunks`).
struct TextsReadAgain {
    std::weak_ptr<const ExtendingChunks> chunks;
    EarlierTexts texts;
    std::size_t next = 0;
};

thread_local std::unique_ptr<TextsReadAgain> texts_read_again;

// Reads every row of a chunk that was read whole before, so nothing here fails, into `chunk`
// unless null. A row names the changes it depends on by distance, possibly into other chunks:
// they read as zeros here, and each change writes its own dependencies over them. Texts extend
// `texts`, which they are added to; with none, what they extend reads as zeros.
void read_rows(const SavedRecord& record, EarlierTexts* texts, ChunkReadAgain* chunk) {
    if (chunk != nullptr) {
        chunk->bytes.clear();
        chunk->ends.clear();
    }
    ByteReader in(record.bytes);
    const auto kind = static_cast<Record>(*in.byte());
    std::vector<std::uint8_t> room;
    std::span<const std::uint8_t> content;
    if (stored_chunk(kind)) {
        content = *in.bytes(*in.varint());
    } else {
        const auto deflated = read_deflated(in);
        const auto inflated = inflate_bytes(deflated->bytes, deflated->size, room);
        // It inflated before, so only zlib's own memory can fail it now.
        if (!inflated) {
            throw std::bad_alloc();
        }
        content = *inflated;
    }
    ChunkReader reader(content, layout_of(kind), texts);
    reader.start();
    const ChunkReader::EarlierRow earlier = [](std::uint64_t) { return ChangeHash{}; };
    std::uint64_t budget = UINT64_MAX;
    while (!reader.at_end()) {
        static_cast<void>(reader.next(earlier, budget));
        if (chunk != nullptr) {
            const auto row = reader.row().bytes;
            chunk->bytes.insert(chunk->bytes.end(), row.begin(), row.end());
            chunk->ends.push_back(chunk->bytes.size());
        }
    }
}

// The texts kept once the linked chunks before `record` are read again. Reading on from where
// the thread left off costs only the chunks between; going back reads them all from the first.
EarlierTexts& texts_before(const SavedRecord& record) {
    std::unique_ptr<TextsReadAgain>& replay = texts_read_again;
    if (!replay || replay->chunks.lock() != record.extending ||
        replay->next > record.extending_index) {
        replay = std::make_unique<TextsReadAgain>();
    }
    // Texts half read when memory ran out follow no chunk.
    replay->chunks.reset();
    for (; replay->next < record.extending_index; ++replay->next) {
        read_rows(record.extending->chunks[replay->next], &replay->texts, nullptr);
    }
    return replay->texts;
}

enum class RowTexts : bool { whole, spelled_apart_only };

// The bytes of a row of a chunk read again. The dependencies it names in other chunks read as
// zeros: a change writes its own over them (see `saved_change_bytes`). Unless `texts` asks for
// them whole, so do the prefixes of texts extending earlier ones.
std::span<std::uint8_t> row_of_chunk(const std::shared_ptr<const SavedRecord>& record,
                                     std::uint32_t row, RowTexts texts) {
    ChunkReadAgain& chunk = chunk_read_again;
    const bool whole = texts == RowTexts::whole && record->extending;
    if (chunk.record.lock() != record || (whole && !chunk.texts_whole)) {
        // Rows half read when memory ran out belong to no record.
        chunk.record.reset();
        if (whole) {
            EarlierTexts& earlier = texts_before(*record);
            read_rows(*record, &earlier, &chunk);
            texts_read_again->chunks = record->extending;
            texts_read_again->next = record->extending_index + 1;
            // No chunk after it needs them: a thread that read the last of them again held them
            // (up to the window's 8 MiB) until it read again another save's.
            if (record->extending_index == record->extending->last_extending) {
                texts_read_again.reset();
            }
        } else {
            read_rows(*record, nullptr, &chunk);
        }
        chunk.texts_whole = whole || !record->extending;
        chunk.record = record;
    }
    const std::size_t begin = row == 0 ? 0 : chunk.ends[row - 1];
    return std::span(chunk.bytes).subspan(begin, chunk.ends[row] - begin);
}

}  // namespace

bool is_deflated_change(const SavedRecord& record) {
    return !record.bytes.empty() &&
           static_cast<Record>(record.bytes.front()) == Record::deflated_change;
}

std::span<const std::uint8_t> deflated_payload(const SavedRecord& record) {
    ByteReader in(record.bytes);
    static_cast<void>(in.byte());
    return read_deflated(in)->bytes;
}

void read_saved_change_bytes(const Change& change, Change& into) {
    if (is_chunk(*change.saved_in)) {
        into.copy_bytes(saved_change_bytes(change));
        return;
    }
    ByteReader in(change.saved_in->bytes);
    static_cast<void>(in.byte());
    const auto deflated = read_deflated(in);
    // Inflated whole before, when the change was loaded: only memory can fail it now.
    std::vector<std::uint8_t> room;
    const auto inflated = inflate_bytes(deflated->bytes, deflated->size, room);
    if (!inflated) {
        throw std::bad_alloc();
    }
    into.copy_bytes(*inflated);
}

std::span<const std::uint8_t> saved_change_bytes(const Change& change) {
    const auto bytes = row_of_chunk(change.saved_in, change.saved_row, RowTexts::whole);
    // Every read of the row writes the same hashes, so they may stay in the kept rows.
    std::size_t offset = dependencies_offset(change);
    for (const ChangeHash& dependency : change.dependencies) {
        std::ranges::copy(dependency.bytes, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
        offset += dependency.bytes.size();
    }
    return bytes;
}

SharedChange read_saved_change(const std::shared_ptr<const SavedRecord>& chunk, std::uint32_t row,
                               InlineIds<ChangeHash> dependencies, const ChangeHash& hash) {
    const auto bytes = row_of_chunk(chunk, row, RowTexts::spelled_apart_only);
    // Only the fields a change without its body keeps, up to the count of its operations: the
    // row decoded when it was loaded, so no field is checked again, and whoever needs more reads
    // the row again as for any change of a chunk.
    auto change = std::make_shared<Change>();
    ByteReader in(bytes);
    change->actors.resize(static_cast<std::size_t>(*in.varint()));
    for (ActorId& actor : change->actors) {
        std::ranges::copy(*in.bytes(actor.bytes.size()), actor.bytes.begin());
    }
    change->sequence = *in.varint();
    change->start_counter = *in.varint();
    static_cast<void>(in.bytes(*in.varint() * ChangeHash{}.bytes.size()));
    change->dependencies = std::move(dependencies);
    for (std::uint64_t strings = *in.varint(); strings > 0; --strings) {
        const std::uint64_t header = *in.varint();
        static_cast<void>(in.bytes(header == 0 ? UuidBytes{}.size() : header - 1));
    }
    change->op_count = *in.varint();
    change->hash = hash;
    change->decoded = true;
    change->saved_in = chunk;
    change->saved_row = row;
    change->saved_size = static_cast<std::uint32_t>(bytes.size());
    return change;
}

Result<std::vector<SharedChange>, Error> read_save(std::span<const std::uint8_t> bytes,
                                                   const HeldChange& held) {
    std::vector<SharedChange> changes;
    // The first changes keep the operations just decoded for their apply, which otherwise decodes
    // them again (a sixth of applying a change received alone); past a budget the rest drop them,
    // so a large save read whole does not hold all its operations at once.
    std::uint64_t kept_operations = 0;
    const ChangeSink keep = [&](SharedChange change) -> Result<void, Error> {
        kept_operations += change->op_count;
        if (kept_operations > max_kept_operations) {
            // Changes are made mutable and shared as const; this one is not shared yet.
            drop_operations(const_cast<Change&>(*change));
        }
        changes.push_back(std::move(change));
        return {};
    };
    return read_save_each(bytes, held, keep).transform([&] { return std::move(changes); });
}

}  // namespace orvella::crdt::detail
