// Bringing a received change into a document: checked against what the document holds, then
// applied whole, or queued until its dependencies arrive.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "lib/crdt/error.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/change_log.hpp"
#include "lib/crdt/src/object_store.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt::detail {

// Applies the change and every queued change it unblocks, or queues it; a change already held
// is skipped. A change that fails its checks is dropped and nothing of it is applied; the first
// such failure is returned after the other ready changes are applied. Of two changes claiming one
// actor's sequence number, the one with the smaller hash stays, whichever came first: a change
// that displaces an applied one rebuilds the tree without it and its dependants.
//
// `rival` says what becomes of a change claiming an applied change's sequence number. A save
// holds at most one change per claim, so a load refuses a second one: settling it would rebuild
// the tree once per claim, work quadratic in the size of a crafted save.
enum class RivalClaim : std::uint8_t { keep_smaller_hash, refuse };

// Where a change comes from. Every replica reaches the same verdict on a change, so one that
// another document applied passed the checks of its operations there and needs them no more;
// what this document holds (a rival claim, missing dependencies) is still looked at.
enum class Origin : std::uint8_t { received, applied_elsewhere };

// What becomes of the document when a change fails: left as it was, or discarded by the caller
// (a load), so that a large change may be applied as its operations are read again, a window at a
// time, and leave some of them applied when one fails.
enum class OnFailure : bool { unchanged, discarded };

Result<void, Error> receive_change(ObjectStore& store, ChangeLog& log, SharedChange change,
                                   RivalClaim rival = RivalClaim::keep_smaller_hash,
                                   Origin origin = Origin::received,
                                   OnFailure failure = OnFailure::unchanged);
// A change to receive, with what its receiver worked out for it beforehand.
struct Incoming {
    SharedChange change;
    std::size_t index_hash = 0;  // `ChangeLog::index_hash` of its hash
    // The change with its operations (`with_operations`), when decoded ahead; it lives until the
    // change is received.
    const Change* whole = nullptr;
    // The `OpIdHasher` hash of the object its first operation writes, when worked out ahead.
    std::optional<std::size_t> first_object_hash = std::nullopt;
    // That object, when found ahead.
    std::optional<ObjectStore::FoundObject> first_object = std::nullopt;
};

Result<void, Error> receive_change(ObjectStore& store, ChangeLog& log, Incoming incoming,
                                   RivalClaim rival, Origin origin,
                                   OnFailure failure = OnFailure::unchanged);

// Receives changes a few behind those taken, in the order taken: while the ones before it are
// received, the memory that receiving a change reads first (its hash's slot in the log's index,
// the object its first operation writes and that object's elements, in indexes and lists far
// larger than the cache) is asked for a step at a time (see `ObjectStore::look_further`). A load
// decodes its changes as they are read and takes them here.
class ReceivedAhead {
  public:
    // Called with each change once received, in order, and what receiving it gave, which it
    // returns or replaces; `applied_before` is the log's count of applied changes before it. The
    // change is gone by then unless the document keeps it.
    using Received = std::function<Result<void, Error>(
        const Change* change, std::uint32_t applied_before, Result<void, Error> received)>;

    ReceivedAhead(ObjectStore& store, ChangeLog& log, RivalClaim rival, OnFailure failure,
                  Received received)
        : store_(store),
          log_(log),
          rival_(rival),
          failure_(failure),
          received_(std::move(received)) {}

    // Holds the change, receiving the one held longest when enough are; an error that receiving
    // gave stops the taking.
    Result<void, Error> take(SharedChange change);
    // Receives every change held, in order.
    Result<void, Error> release();

  private:
    // Changes held ahead of the one received: as many as `ObjectStore::look_further` takes steps
    // to reach an object's elements.
    static constexpr std::size_t depth = 4;
    struct Held {
        Incoming incoming;
        std::optional<ObjectStore::ObjectAhead> object;
    };

    Result<void, Error> receive_first();

    ObjectStore& store_;
    ChangeLog& log_;
    RivalClaim rival_;
    OnFailure failure_;
    Received received_;
    std::array<Held, depth + 1> held_;
    std::size_t first_ = 0;  // in `held_`
    std::size_t count_ = 0;
};

}  // namespace orvella::crdt::detail
