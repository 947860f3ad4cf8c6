#include "app/core/encryption/age/sodium.hpp"

#include <sodium.h>

#include <stdexcept>

namespace orvella::encryption::age {

void ensure_sodium() {
    static const bool initialised = sodium_init() >= 0;
    if (!initialised) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

}  // namespace orvella::encryption::age
