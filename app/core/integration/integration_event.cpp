/*
 * Turns a request identifier and an integration event into short text, the event's by its case
 * alone and without its payload.
 */
#include "app/core/integration/integration_event.hpp"

namespace orvella::integration {

std::string request::debug_string(const RequestId& id) {
    return "RequestId(" + primitives::uuid::to_string(id.uuid) + ")";
}

std::string integration::to_string(const IntegrationEvent& event) {
    // Looked up by the variant's index, so the texts must keep the order of the alternatives in
    // IntegrationEvent, one for each.
    static constexpr const char* texts[] = {
        "integration query", "integration command",  "acknowledge response", "confirm request",
        "decline request",   "command time fetched", "request timer elapsed"};
    return texts[event.value.index()];
}

}  // namespace orvella::integration
