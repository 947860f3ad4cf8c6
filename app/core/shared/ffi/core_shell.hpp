// shared::ffi::CoreShell: the core's view of the shell, one operation that receives one encoded
// request list. Its only implementation wraps the shell's object and registered callback table.
#pragma once

#include <cstdint>
#include <vector>

#include "app/core/shared/include/orvella_core.h"

namespace orvella::shared::ffi {

class CoreShell {
  public:
    virtual ~CoreShell() = default;
    // Takes the encoded list with four bytes reserved in front for its frame.
    virtual void process_effects(std::vector<std::uint8_t> framed) = 0;
};

// The shell's object, given back through the table's free entry when the core ends. The clone
// entry is never called.
class ForeignCoreShell final : public CoreShell {
  public:
    ForeignCoreShell(void* object, const CoreShellCallbacks* table)
        : object_(object), table_(table) {}
    ~ForeignCoreShell() override;
    ForeignCoreShell(const ForeignCoreShell&) = delete;
    ForeignCoreShell& operator=(const ForeignCoreShell&) = delete;

    void process_effects(std::vector<std::uint8_t> framed) override;

  private:
    void* object_;
    const CoreShellCallbacks* table_;
};

}  // namespace orvella::shared::ffi
