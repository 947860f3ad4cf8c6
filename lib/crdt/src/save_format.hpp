// The bytes of a save: a header, then records. A record is one change as it was hashed, one
// change deflated (large changes are deflated once, when made), or a deflated block of small
// changes. Full and incremental saves share the format; they differ only in which changes they
// hold.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "lib/crdt/error.hpp"
#include "lib/crdt/src/byte_io.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt::detail {

class SaveWriter {
  public:
    SaveWriter();
    void add(const Change& change);
    std::vector<std::uint8_t> finish();

  private:
    void flush_block();

    ByteWriter out_;
    std::vector<const Change*> block_;  // small changes waiting to be deflated together
    std::size_t block_size_ = 0;
};

// Whether the reader already holds a change; such changes are skipped before they are decoded.
using HeldChange = std::function<bool(const ChangeHash&)>;

// The changes of a save in the order saved, each once, skipping those `held` names. Work and
// memory stay proportional to the save's size: a save that inflates far past it is refused.
Result<std::vector<SharedChange>, Error> read_save(std::span<const std::uint8_t> bytes,
                                                   const HeldChange& held);

}  // namespace orvella::crdt::detail
