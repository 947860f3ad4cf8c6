// The bytes of a save: a header, then each change as it was hashed, deflated when that helps.
// Full and incremental saves share the format; they differ only in which changes they hold.
#pragma once

#include <cstdint>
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
    std::vector<std::uint8_t> finish() { return out_.take(); }

  private:
    ByteWriter out_;
};

// Every change of a save, in the order saved.
Result<std::vector<SharedChange>, Error> read_save(std::span<const std::uint8_t> bytes);

}  // namespace orvella::crdt::detail
