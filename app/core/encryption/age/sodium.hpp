// libsodium must be initialised once before its randomness and its fastest implementations are
// used; every entry point that needs it calls ensure_sodium().
#pragma once

namespace orvella::encryption::age {

// Thread-safe; the first call initialises the library.
void ensure_sodium();

}  // namespace orvella::encryption::age
