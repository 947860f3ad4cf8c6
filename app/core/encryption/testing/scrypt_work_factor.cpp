/*
 * Swaps the shared scrypt work factor on construction and stores the old one back on destruction,
 * so nested instances must end in reverse order.
 */
#include "app/core/encryption/testing/scrypt_work_factor.hpp"

#include "app/core/encryption/age/scrypt.hpp"

namespace orvella::encryption::testing {

ScopedScryptWorkFactor::ScopedScryptWorkFactor(std::uint32_t work_factor)
    : previous_(age::detail::scrypt_work_factor_setting().exchange(work_factor)) {}

ScopedScryptWorkFactor::~ScopedScryptWorkFactor() {
    age::detail::scrypt_work_factor_setting().store(previous_);
}

}  // namespace orvella::encryption::testing
