// The shell's typed face of the core's byte interface: owns the one core handle, frames what goes
// in, hands back what comes back once read, and turns the core's callbacks into calls on a shell
// object. Everything it moves is opaque bytes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "app/core/shared/include/orvella_core.h"
#include "lib/wire/segment.hpp"

namespace orvella::app::binding {

// What the core calls: one encoded request list per call, on whichever thread delivers it.
class CoreShell {
  public:
    virtual ~CoreShell() = default;
    virtual void process_effects(std::span<const std::uint8_t> bytes) = 0;
};

// A view model's segments (core_ffi_view_segments), handed back to the core when dropped: its
// unchanged parts are the core's own bytes, read where they lie, or not read at all.
class CoreViewSegments {
  public:
    // Ends the process when the table does not hold the segments it counts.
    explicit CoreViewSegments(CoreBuffer table);
    ~CoreViewSegments();
    CoreViewSegments(const CoreViewSegments&) = delete;
    CoreViewSegments& operator=(const CoreViewSegments&) = delete;

    std::span<const wire::Segment> segments() const { return segments_; }

  private:
    CoreBuffer table_;
    std::vector<wire::Segment> segments_;
};

class CoreFfi {
  public:
    // Registers the callback table once per process, then creates the core around `shell`, which
    // the core keeps alive for as long as it holds it.
    explicit CoreFfi(std::shared_ptr<CoreShell> shell);
    ~CoreFfi();
    CoreFfi(const CoreFfi&) = delete;
    CoreFfi& operator=(const CoreFfi&) = delete;

    std::vector<std::uint8_t> update(std::span<const std::uint8_t> event);
    std::vector<std::uint8_t> resolve(std::uint32_t request_id,
                                      std::span<const std::uint8_t> response);
    CoreViewSegments view_segments();

  private:
    std::atomic<CoreHandle*> handle_;
};

}  // namespace orvella::app::binding
