// The requests of the integration API (queries, commands, acknowledgements, confirmations and
// declines). Their cases arrive with the integration service; until then the event carries
// nothing.
#pragma once

namespace orvella::integration::integration {

struct IntegrationEvent {
    friend bool operator==(const IntegrationEvent&, const IntegrationEvent&) = default;
};

}  // namespace orvella::integration::integration
