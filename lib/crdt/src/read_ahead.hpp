// Reading a large save on a second thread ahead of decoding and applying its changes: inflating,
// rebuilding rows and hashing them (over half of a large load, the hashes one chain since each
// row names earlier ones by their hashes) need nothing that decoding and applying make.
#pragma once

#include <functional>
#include <memory>

#include "lib/crdt/error.hpp"
#include "lib/crdt/src/change_intake.hpp"
#include "lib/crdt/src/load_arena.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt::detail {

// Reads a save, handing each change to the intake it is given.
using ReadSave = std::function<Result<void, Error>(ChangeIntake&)>;

// Runs `read` on a second thread while this one hands the changes it reads to `decode`, in the
// order read. Returns what reading and decoding at once would: the first error in that order,
// decoding and its sink stopping the reading as soon as they fail. An exception either side
// throws is thrown here, in the same place; the second thread has ended before this returns or
// throws.
// The hashes `read` hands on must stay where they are until this returns: batches carry their
// addresses.
Result<void, Error> read_ahead(const ReadSave& read, DecodeAtOnce& decode);

}  // namespace orvella::crdt::detail
