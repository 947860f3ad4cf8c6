#include "lib/crdt/src/sodium.hpp"

#include <sodium.h>

#include <cstdlib>

namespace orvella::crdt::detail {

void ensure_sodium() {
    // A function-local static is initialised once, and other callers wait for it.
    static const bool initialised = sodium_init() >= 0;
    if (!initialised) {
        std::abort();
    }
}

}  // namespace orvella::crdt::detail
