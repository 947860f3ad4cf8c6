// The one way an executor answers a request: the encoded answer goes to the core, which may
// hand back further requests.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::capabilities {

// Encodes with the shell's rules; an answer that does not encode breaks the contract. Safe on any
// thread, so a large answer can be encoded away from the main thread.
template <class Response>
std::vector<std::uint8_t> encode_answer(const Response& response) {
    auto bytes = wire::encode(response, wire::Side::shell);
    if (!bytes) {
        shell_panic("response encoding failed: " + bytes.error().message);
    }
    return std::move(bytes).value();
}

class Resolver {
  public:
    virtual ~Resolver() = default;
    virtual void resolve(std::uint32_t request_id, std::vector<std::uint8_t> response) = 0;

    template <class Response>
    void answer(std::uint32_t request_id, const Response& response) {
        resolve(request_id, encode_answer(response));
    }
};

}  // namespace orvella::capabilities
