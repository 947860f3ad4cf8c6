// The records of a document's applied changes as its saves write them, kept from one save to the
// next: a save encodes only the changes applied since the one before, together with a trailing
// record too small to keep, so each change is compacted about once however often the document is
// saved. Chunk boundaries depend only on the applied changes, so equal histories hold the same
// changes in the same records; a record's bytes depend also on how often it was saved: chunks
// are deflated quickly when encoded and each save deflates one of them again thoroughly, until
// none is left but the trailing one, so equal histories save equally once settled.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "lib/crdt/ids.hpp"
#include "lib/crdt/src/change_log.hpp"
#include "lib/crdt/src/save_format.hpp"

namespace orvella::crdt::detail {

class SavedHistory {
  public:
    // The records of every applied change of `log`, in order.
    std::span<const SavedRecord> records(const ChangeLog& log);
    // Takes the records of the save a document was loaded from, whose changes the log applied
    // in the save's order, each as it was read.
    void adopt(std::vector<SavedRecord> records, const ChangeLog& log);

  private:
    // Encodes the changes applied since the records were made; whether that compacted more than
    // the trailing chunk.
    bool encode_since(const ChangeLog& log, std::uint32_t applied);
    // Deflates thoroughly the first chunk deflated quickly that the next change does not encode
    // again.
    void settle_one();

    std::vector<SavedRecord> records_;
    std::size_t covered_ = 0;  // applied changes the records hold
    ChangeHash last_;          // the last of them
};

}  // namespace orvella::crdt::detail
