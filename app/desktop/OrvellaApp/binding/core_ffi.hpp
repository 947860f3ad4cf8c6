// The shell's typed face of the core's byte interface: owns the one core handle, frames what goes
// in, copies out and frees what comes back, and turns the core's callbacks into calls on a shell
// object. Everything it moves is opaque bytes.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

struct CoreHandle;

namespace orvella::app::binding {

// What the core calls: one encoded request list per call, on whichever thread delivers it.
class CoreShell {
  public:
    virtual ~CoreShell() = default;
    virtual void process_effects(std::span<const std::uint8_t> bytes) = 0;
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
    std::vector<std::uint8_t> view();

  private:
    std::atomic<CoreHandle*> handle_;
};

}  // namespace orvella::app::binding
