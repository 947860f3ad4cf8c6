// Where reading a save hands each change it has not seen yet: its hash and its canonical bytes,
// before it is decoded. Reading (inflating, rebuilding rows, hashing) needs nothing that decoding
// and applying make, so the two may run on different threads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "lib/crdt/error.hpp"
#include "lib/crdt/src/block_vector.hpp"
#include "lib/crdt/src/change.hpp"
#include "lib/crdt/src/load_arena.hpp"
#include "lib/result/result.hpp"

namespace orvella::crdt::detail {

// Takes each change of a save as it is read; an error stops the reading and is returned.
using ChangeSink = std::function<Result<void, Error>(SharedChange)>;
// Has a sink that holds back some of the changes it took receive them, in order: the bytes they
// view are about to go. An error stops the reading and is returned.
using ChangeRelease = std::function<Result<void, Error>()>;

class ChangeIntake {
  public:
    // A chunk's row, spelled apart; `parts` is valid for the call only. `position` is the change's
    // place among the distinct changes read, whose hashes the reader keeps.
    virtual Result<void, Error> take_parts(const ChangeParts& parts, const ChangeHash& hash,
                                           std::uint32_t position) = 0;
    // A change's canonical bytes whole, with its deflated form as saved (empty when stored as it
    // is), which lives as long as the save's bytes. With `room`, `bytes` are its start, inflated
    // for this change alone: it may be taken, or freed once the bytes are decoded.
    virtual Result<void, Error> take_whole(std::span<const std::uint8_t> bytes,
                                           std::span<const std::uint8_t> compressed,
                                           const ChangeHash& hash, std::uint32_t position,
                                           std::vector<std::uint8_t>* room) = 0;
    // Told once, before the changes of the record that reaches into the save's last eighth: what
    // is read ahead from there on is held beside nearly the whole document, at the load's peak.
    virtual void nearing_end() {}

  protected:
    ChangeIntake() = default;
    ChangeIntake(const ChangeIntake&) = default;
    ChangeIntake& operator=(const ChangeIntake&) = default;
    ~ChangeIntake() = default;
};

// Decodes each change at once (stored in `arena` when there is one) and hands it to the sink. A
// change deflated alone in `save`, the bytes read when the document keeps them, views its deflated
// form there. With `hashes`, the list each hash given lives in, the changes name where (see
// `ReadHash`). `whole` says whether a change read whole keeps its operations decoded. With
// `release`, the sink may hold changes back: they are released once the bytes handed in may go
// (after each change, or in batches, see `in_batches`) and before a change that does not decode
// is refused, so the first error in the changes' order is the one returned.
class DecodeAtOnce final : public ChangeIntake {
  public:
    DecodeAtOnce(const ChangeSink& sink, std::shared_ptr<LoadArena> arena,
                 RowBytes row_bytes = RowBytes::copied,
                 std::shared_ptr<const std::vector<std::uint8_t>> save = nullptr,
                 const BlockVector<ChangeHash>* hashes = nullptr,
                 Operations whole = Operations::kept, const ChangeRelease* release = nullptr)
        : sink_(sink),
          arena_(std::move(arena)),
          row_bytes_(row_bytes),
          save_(std::move(save)),
          hashes_(hashes),
          whole_(whole),
          release_(release) {}

    // The bytes handed in from now on stay until `release_held`, which whoever hands them in
    // calls: the changes of a batch read ahead view the batch's bytes.
    void in_batches() noexcept { batched_ = true; }
    // Has the sink receive the changes it held back.
    Result<void, Error> release_held() const {
        return release_ != nullptr ? (*release_)() : Result<void, Error>{};
    }

    Result<void, Error> take_parts(const ChangeParts& parts, const ChangeHash& hash,
                                   std::uint32_t position) override;
    Result<void, Error> take_whole(std::span<const std::uint8_t> bytes,
                                   std::span<const std::uint8_t> compressed, const ChangeHash& hash,
                                   std::uint32_t position,
                                   std::vector<std::uint8_t>* room) override;

  private:
    Deflation deflation_of(std::span<const std::uint8_t> compressed) const;
    Result<void, Error> hand(Result<SharedChange, Error> change, const ChangeHash& hash,
                             std::uint32_t position) const;

    const ChangeSink& sink_;
    std::shared_ptr<LoadArena> arena_;
    RowBytes row_bytes_;
    std::shared_ptr<const std::vector<std::uint8_t>> save_;
    const BlockVector<ChangeHash>* hashes_;
    Operations whole_;
    const ChangeRelease* release_;
    bool batched_ = false;
};

}  // namespace orvella::crdt::detail
