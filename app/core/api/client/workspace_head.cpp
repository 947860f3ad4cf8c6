/*
 * Renders a WorkspaceHead as display or debug text and maps it to and from a strict JSON object,
 * leaving each member to the codec of its own type.
 */
#include "app/core/api/client/workspace_head.hpp"

#include "app/core/api/json/document.hpp"

namespace orvella::api::client {

std::string to_string(const WorkspaceHead& head) {
    return "workspace @ cursor " + number::to_string(head.cursor) + " ring generation " +
           number::to_string(head.ring_generation);
}

std::string debug_string(const WorkspaceHead& head) {
    return "WorkspaceHead { ring_generation: " + number::to_string(head.ring_generation) +
           ", cursor: " + number::to_string(head.cursor) + " }";
}

}  // namespace orvella::api::client

namespace orvella::api::json {

using client::WorkspaceHead;
using ring::RingGeneration;
using workspace::versions::Cursor;

WorkspaceHead Codec<WorkspaceHead>::read(const Value& value) {
    ObjectReader object(value, "struct WorkspaceHead");
    // Braced initializers run left to right, so when both members are missing the refusal names
    // `ringGeneration`.
    WorkspaceHead head{object.required<RingGeneration>("ringGeneration"),
                       object.required<Cursor>("cursor")};
    // Has to follow both lookups, since a key not asked for by now is refused.
    object.finish();
    return head;
}
Written Codec<WorkspaceHead>::write(const WorkspaceHead& value) {
    return {{"ringGeneration", json::write(value.ring_generation)},
            {"cursor", json::write(value.cursor)}};
}

}  // namespace orvella::api::json
