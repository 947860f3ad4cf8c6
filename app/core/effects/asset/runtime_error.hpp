// effects::asset::AssetRuntimeError: why an asset request failed. Every failure reaches the
// requesting state as a value; the texts are fixed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "lib/variant/variant.hpp"

namespace orvella::effects::asset {

struct AssetRuntimeError {
    // Raised by the avatar workflow before it asks the worker, never by the worker.
    struct TooLarge {
        std::uint64_t size = 0;
        std::uint64_t limit = 0;
        friend bool operator==(const TooLarge&, const TooLarge&) = default;
    };
    // The cases that carry a message, told apart by their place in the case order.
    template <std::size_t Index>
    struct Message {
        std::string message;
        friend bool operator==(const Message&, const Message&) = default;
    };
    using Decrypt = Message<1>;
    using Encrypt = Message<2>;
    using Verify = Message<3>;
    using Runtime = Message<4>;

    Variant<TooLarge, Decrypt, Encrypt, Verify, Runtime> value;

    // For example "verify: …", or "asset is too large: 5 bytes (limit 4 bytes); resize the
    // image and retry".
    std::string to_string() const;
    // The case name with its message in parentheses, or its fields in braces.
    std::string debug_string() const;

    friend bool operator==(const AssetRuntimeError&, const AssetRuntimeError&) = default;
    friend std::ostream& operator<<(std::ostream& out, const AssetRuntimeError& error) {
        return out << error.debug_string();
    }
};

}  // namespace orvella::effects::asset
