// The per-thread text of the last failing entry; a later failure on the same thread replaces it.
#pragma once

#include <string>

namespace orvella::shared::ffi {

void set_last_error(std::string message);

// The text, or nullptr when this thread has recorded none.
const char* last_error();

}  // namespace orvella::shared::ffi
