/*
 * Passes finished frames to the shell's table as bytes lent for the call, and frees its object at
 * the end.
 */
#include "app/core/shared/ffi/core_shell.hpp"

#include "app/core/shared/ffi/framing.hpp"

namespace orvella::shared::ffi {

ForeignCoreShell::~ForeignCoreShell() {
    table_->free(object_);
}

void ForeignCoreShell::process_effects(std::vector<std::uint8_t> framed) {
    write_frame_length(framed);
    table_->process_effects(object_, framed.data(), framed.size());
}

}  // namespace orvella::shared::ffi
