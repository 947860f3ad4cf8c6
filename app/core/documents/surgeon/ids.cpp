/*
 * Reads UUID-based ids from stored strings and writes them back. Both record id readers go through
 * hydrate_record_id to hydrate_uuid, which reads the string and then parses it, so a value of the
 * wrong kind and a badly formed text fail with different errors. The action and occurrence
 * namespaces differ only in the id type they give and take.
 */
#include "app/core/documents/surgeon/ids.hpp"

namespace orvella::documents::surgeon::ids {

namespace {

using primitives::uuid::Uuid;

constexpr std::string_view kValidUuid = "a valid UUID";

Hydrated<Uuid> parse_as(std::string_view text, std::string_view expected) {
    return Uuid::parse(text).transform_error([expected](primitives::uuid::ParseError error) {
        // The found part of the error is the parser's description, where hydrate_choice would put
        // the stored text.
        return HydrateError::unexpected(expected, error.description);
    });
}

template <class Id>
Hydrated<Id> hydrate_record_id(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key) {
    return hydrate_uuid(document, map, key, kValidUuid).transform([](const Uuid& uuid) {
        return Id(uuid);
    });
}

}  // namespace

Hydrated<Uuid> hydrate_uuid(const crdt::Document& document, crdt::ObjectId map,
                            std::string_view key, std::string_view expected) {
    // A missing key or a value that is not a string fails in hydrate_string with "a string"
    // expected; the caller's `expected` is used only for a string that does not parse.
    return hydrate_string(document, map, key).and_then([expected](const std::string& text) {
        return parse_as(text, expected);
    });
}

Hydrated<Uuid> parse_uuid(std::string_view text) {
    return parse_as(text, kValidUuid);
}

namespace action_id {
Hydrated<id::ActionId> hydrate(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key) {
    return hydrate_record_id<id::ActionId>(document, map, key);
}
WriteResult reconcile(const id::ActionId& action_id, const Slot& slot) {
    return reconcile_id(action_id, slot);
}
}  // namespace action_id

namespace occurrence_id {
Hydrated<id::OccurrenceId> hydrate(const crdt::Document& document, crdt::ObjectId map,
                                   std::string_view key) {
    return hydrate_record_id<id::OccurrenceId>(document, map, key);
}
WriteResult reconcile(const id::OccurrenceId& occurrence_id, const Slot& slot) {
    return reconcile_id(occurrence_id, slot);
}
}  // namespace occurrence_id

}  // namespace orvella::documents::surgeon::ids
