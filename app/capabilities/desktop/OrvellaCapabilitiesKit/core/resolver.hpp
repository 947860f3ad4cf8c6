// The one way an executor answers a request: the encoded answer goes to the core, which may
// hand back further requests.
#pragma once

#include <cstdint>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::capabilities {

class Resolver {
  public:
    virtual ~Resolver() = default;
    virtual void resolve(std::uint32_t request_id, std::vector<std::uint8_t> response) = 0;

    // Encodes with the shell's rules; an answer that does not encode breaks the contract.
    template <class Response>
    void answer(std::uint32_t request_id, const Response& response) {
        auto bytes = wire::encode(response, wire::Side::shell);
        if (!bytes) {
            shell_panic("response encoding failed: " + bytes.error().message);
        }
        resolve(request_id, std::move(bytes).value());
    }
};

}  // namespace orvella::capabilities
