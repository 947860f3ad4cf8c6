/*
 * Converts the key ring and its generation events between JSON and the types of ring.hpp. Reading
 * takes fields by key through an ObjectReader; writing builds each object from braced pairs. The
 * event codec nests the reason and mutation codecs, and both of these choose a variant alternative
 * by the "type" key. The names are spelled out separately in read and write, so a change to one
 * side must be repeated on the other.
 */
#include "app/core/api/ring/ring.hpp"

#include "app/core/api/json/document.hpp"
#include "app/core/api/json/foundation_codecs.hpp"
#include "app/core/api/json/leaf_codecs.hpp"

namespace orvella::api::json {

using ring::Ring;
using ring::RingGeneration;
using ring::RingGenerationEvent;
using ring::RingGenerationReason;
using ring::RingMutation;

Ring Codec<Ring>::read(const Value& value) {
    ObjectReader object(value, "struct Ring");
    // Braced initialization runs left to right, so generation is read before recipients, whatever
    // their order in the document.
    Ring ring{object.required<RingGeneration>("generation"),
              object.required<std::vector<encryption::recipient::Recipient>>("recipients")};
    object.finish();
    return ring;
}

Written Codec<Ring>::write(const Ring& value) {
    // A braced list of pairs that each start with a string becomes a JSON object, and the ordered
    // type keeps the keys as listed here.
    return {{"generation", json::write(value.generation)},
            {"recipients", json::write(value.recipients)}};
}

RingGenerationReason Codec<RingGenerationReason>::read(const Value& value) {
    using Reason = RingGenerationReason;
    ObjectReader object(value, "internally tagged enum RingGenerationReason");
    // The last return takes whatever name no branch matched, so a name added here without its own
    // branch would read as RecoveryKeyRotation.
    const auto type = object.tag("type", {"initialRegistration", "clientAdmission",
                                          "clientRevocation", "recover", "recoveryKeyRotation"});
    if (type == "recover") {
        Reason reason{Reason::Recover{object.required<id::ClientPublicId>("recoveringClientId")}};
        object.finish();
        return reason;
    }
    if (type == "initialRegistration") {
        return {Reason::InitialRegistration{}};
    }
    if (type == "clientAdmission") {
        return {Reason::ClientAdmission{}};
    }
    if (type == "clientRevocation") {
        return {Reason::ClientRevocation{}};
    }
    return {Reason::RecoveryKeyRotation{}};
}

Written Codec<RingGenerationReason>::write(const RingGenerationReason& value) {
    using Reason = RingGenerationReason;
    // Recover is written apart because it alone carries a field beside the tag.
    if (const auto* recover = orvella::get_if<Reason::Recover>(&value.value)) {
        return {{"type", "recover"},
                {"recoveringClientId", json::write(recover->recovering_client_id)}};
    }
    // Indexed by the variant's alternative, so the order must match the Variant in ring.hpp:
    // ClientRevocation has index 2 and writes "clientRevocation". Reordering one of the two lists
    // alone still compiles but writes wrong names.
    static constexpr std::array<std::string_view, 5> types = {"initialRegistration",
                                                              "clientAdmission", "clientRevocation",
                                                              "recover", "recoveryKeyRotation"};
    return {{"type", std::string(types[value.value.index()])}};
}

RingMutation Codec<RingMutation>::read(const Value& value) {
    ObjectReader object(value, "internally tagged enum RingMutation");
    const auto type = object.tag(
        "type", {"clientAdded", "clientRemoved", "recoveryKeyAdded", "recoveryKeyReplaced"});
    // Both names carry the same clientId, so it is read once and the tag then picks the
    // alternative.
    if (type == "clientAdded" || type == "clientRemoved") {
        const auto client_id = object.required<id::ClientPublicId>("clientId");
        object.finish();
        return type == "clientAdded" ? RingMutation{RingMutation::ClientAdded{client_id}}
                                     : RingMutation{RingMutation::ClientRemoved{client_id}};
    }
    if (type == "recoveryKeyAdded") {
        return {RingMutation::RecoveryKeyAdded{}};
    }
    return {RingMutation::RecoveryKeyReplaced{}};
}

Written Codec<RingMutation>::write(const RingMutation& value) {
    if (const auto* added = orvella::get_if<RingMutation::ClientAdded>(&value.value)) {
        return {{"type", "clientAdded"}, {"clientId", json::write(added->client_id)}};
    }
    if (const auto* removed = orvella::get_if<RingMutation::ClientRemoved>(&value.value)) {
        return {{"type", "clientRemoved"}, {"clientId", json::write(removed->client_id)}};
    }
    // The two client alternatives have returned above, so one test tells the remaining two apart.
    return {{"type", orvella::holds_alternative<RingMutation::RecoveryKeyAdded>(value.value)
                         ? "recoveryKeyAdded"
                         : "recoveryKeyReplaced"}};
}

RingGenerationEvent Codec<RingGenerationEvent>::read(const Value& value) {
    ObjectReader object(value, "struct RingGenerationEvent");
    // The reads fill the members by position. Both generations have the same type, so swapping
    // their lines would compile and reverse the step.
    RingGenerationEvent event{object.required<id::RingGenerationEventId>("eventId"),
                              object.required<RingGeneration>("fromRingGeneration"),
                              object.required<RingGeneration>("toRingGeneration"),
                              object.required<RingGenerationReason>("reason"),
                              object.required<std::vector<RingMutation>>("mutations")};
    object.finish();
    return event;
}

Written Codec<RingGenerationEvent>::write(const RingGenerationEvent& value) {
    return {{"eventId", json::write(value.event_id)},
            {"fromRingGeneration", json::write(value.from_ring_generation)},
            {"toRingGeneration", json::write(value.to_ring_generation)},
            {"reason", json::write(value.reason)},
            {"mutations", json::write(value.mutations)}};
}

}  // namespace orvella::api::json
