// Parses outside text as every validated primitive; none may crash, and an accepted UUID or
// address must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/core/primitives/email.hpp"
#include "app/core/primitives/uuid.hpp"
#include "app/core/primitives/verification_code.hpp"
#include "app/core/primitives/white_space.hpp"

using namespace orvella::primitives;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto uuid = uuid::Uuid::parse(text)) {
        if (uuid::Uuid::parse(uuid::to_string(*uuid)) != *uuid) {
            std::abort();
        }
    }
    if (const auto address = email::EmailAddress::from_str(text)) {
        if (email::EmailAddress::from_str(address->as_str()) != *address) {
            std::abort();
        }
    }
    static_cast<void>(verification_code::VerificationCode::from_str(text));
    static_cast<void>(text::trim_white_space(text));
    return 0;
}
