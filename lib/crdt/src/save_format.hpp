// The bytes of a save: a header, then records. A record is one change as it was hashed, one
// change deflated (large changes are deflated once, when made), a chunk of small changes as
// compact rows (deflated, or stored when deflating does not pay), or, in saves of format 1, a
// deflated block of small changes. Full and incremental saves share the format; they differ only
// in which changes they hold. Records are self-contained but for the rows' references to earlier
// changes of the save, so records made once can be copied into every later save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "lib/crdt/error.hpp"
#include "lib/crdt/src/block_vector.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/change_intake.hpp"
#include "lib/crdt/src/compacted_chunk.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt::detail {

struct ExtendingChunks;

// One record of a save, ready to copy.
struct SavedRecord {
    // A record of its own bytes.
    static SavedRecord holding(std::vector<std::uint8_t> bytes, std::size_t change_count,
                               std::size_t canonical_size);

    std::shared_ptr<const void> owner;  // of `bytes`: the record's own, or a whole save's
    std::span<const std::uint8_t> bytes;
    std::size_t change_count = 0;
    std::size_t canonical_size = 0;  // of the changes it holds
    // For a loaded chunk some of whose texts extend earlier ones: the save's chunks that may,
    // in order, and its place among them (see `link_extending_chunks`).
    std::shared_ptr<const ExtendingChunks> extending;
    std::size_t extending_index = 0;
    bool extends_earlier = false;  // as read: a text of the chunk extends an earlier one
};

// The records of a save being read, for later saves to copy.
struct KeptRecords {
    // The save's bytes when the reader may keep them: the records then view them instead of each
    // holding a copy, which was as large as the save.
    std::shared_ptr<const std::vector<std::uint8_t>> save;
    std::vector<SavedRecord> records;
    // Empty, given to a reader that reads ahead: the hashes of the distinct changes read, in
    // order, each named by its change's `read_hash` (left empty when not read ahead). With
    // `RowBytes::viewed` the reader then hands a copy of an earlier change of the save on too, its
    // hash listed again, for a sink that refuses it, which stops the read.
    std::shared_ptr<BlockVector<ChangeHash>> hashes;
};

// One change as a record of its own: its bytes as they are, deflated when it was made so.
SavedRecord change_record(const Change& change);

// Small changes are gathered into chunks of about this many canonical bytes.
inline constexpr std::size_t chunk_size = 256 * 1024;

// The records of `changes`, the first at row `first_row` of the save: each large change alone,
// runs of small ones as chunks of about `chunk_size` canonical bytes, each deflated quickly: a
// save compacting a whole history would spend most of its time deflating thoroughly, at ten times
// the cost. The saves that keep them deflate them again one at a time (see `settled_chunk`).
std::vector<SavedRecord> encode_records(std::span<const SharedChange> changes,
                                        std::uint64_t first_row, const RowOf& row_of);

// Whether a record is a chunk deflated quickly (see `encode_records`), for a later save to deflate
// again thoroughly; the mark stays in the saved bytes, so it survives a save and a load.
bool is_quick_chunk(const SavedRecord& record);

// A quick chunk deflated again thoroughly, its content as it was, holding its own bytes; nothing
// for any other record, or when memory ran out.
std::optional<SavedRecord> settled_chunk(const SavedRecord& record);

// A save holding the records in order, stamped with the oldest format whose reader knows each.
std::vector<std::uint8_t> write_save(std::span<const SavedRecord> records);

// A save of the records, or oversized_data when reading it would take more than the budget the
// reader gives a save of its size: the writer refuses what its own reader would.
Result<std::vector<std::uint8_t>, Error> write_loadable_save(std::span<const SavedRecord> records);

// Whether the reader already holds a change; such changes are skipped before they are decoded.
using HeldChange = std::function<bool(const ChangeHash&)>;

// Whether a save may be read on a second thread ahead of decoding and applying its changes (see
// `read_ahead`): only when `held` needs nothing the sink changes, as it is then asked there.
enum class ReadAhead : bool { never, when_large };

// Saves from this size are read ahead when allowed. Smaller ones load in well under a millisecond,
// of which starting and joining a thread would be a good part.
inline constexpr std::size_t read_ahead_min_save = std::size_t{16} << 10;

// Hands `sink` the changes of a save in the order saved, each once (but for the copies of
// `KeptRecords::hashes`), skipping those `held` names, checked and with their operations, one at a
// time: a reader that applies them as they come holds one change's operations at a time, never all
// of them. Work and memory stay proportional to the save's size: a save that inflates far past it
// is refused. With `kept`, also the save's records for later saves to copy, when the save holds
// each of its changes once, none held, and no block of format 1 (otherwise its records are left
// empty). With `arena`, the changes are stored there. The outcome, and what the sink is given, do
// not depend on `ahead`, but for those copies. With `RowBytes::viewed`, the changes of chunks view
// their bytes during the sink's call only, or until `release` when there is one (see
// `DecodeAtOnce`). With `Operations::kept_when_few`, a large change saved alone comes with its
// operations checked but not kept, for a sink that applies it as it reads them again.
Result<void, Error> read_save_each(std::span<const std::uint8_t> bytes, const HeldChange& held,
                                   const ChangeSink& sink, KeptRecords* kept = nullptr,
                                   std::shared_ptr<LoadArena> arena = nullptr,
                                   ReadAhead ahead = ReadAhead::never,
                                   RowBytes row_bytes = RowBytes::copied,
                                   Operations whole = Operations::kept,
                                   const ChangeRelease* release = nullptr);

// Whether a kept record is a chunk, whose changes may drop their bytes (see `Change::saved_in`).
bool is_chunk(const SavedRecord& record);

// Links the chunks of a loaded save whose texts may extend earlier ones, so that reading one's
// rows again can rebuild its texts: a text may extend one of any earlier chunk, so the chunks
// before it are read again first, in order, for the texts they keep, as the load kept them. Rows
// read again in the save's order (a merge, a rebuild, a save encoding them again) read each chunk
// once; going back starts again from the first.
void link_extending_chunks(std::span<SavedRecord> records);

// Whether a kept record is one change deflated alone, which may drop its bytes too, and that
// change's deflated bytes there.
bool is_deflated_change(const SavedRecord& record);
std::span<const std::uint8_t> deflated_payload(const SavedRecord& record);

// The canonical bytes of a change that dropped them, read again from the record it names into the
// bytes of `into`.
void read_saved_change_bytes(const Change& change, Change& into);

// The canonical bytes of a change of a chunk that dropped them, read again from its chunk: valid
// until the next call on this thread.
std::span<const std::uint8_t> saved_change_bytes(const Change& change);

// The change of row `row` of a chunk read before, whose hash is `hash` and whose dependencies are
// `dependencies`, as a load that kept none of its bytes holds it (see `Change::saved_in`).
SharedChange read_saved_change(const std::shared_ptr<const SavedRecord>& chunk, std::uint32_t row,
                               InlineIds<ChangeHash> dependencies, const ChangeHash& hash);

// The changes of a save as `read_save_each` reads them, all of them, without their operations
// (see `with_operations`): all of a large save's operations at once would take several times
// the memory of its bytes.
Result<std::vector<SharedChange>, Error> read_save(std::span<const std::uint8_t> bytes,
                                                   const HeldChange& held);

}  // namespace orvella::crdt::detail
