// Stored identifier fields: the identifier's lower-case hyphenated text. Reading accepts any
// standard UUID text form.
#pragma once

#include <string>
#include <string_view>

#include "app/core/documents/id.hpp"
#include "app/core/documents/surgeon/field_io.hpp"
#include "app/core/primitives/uuid.hpp"

namespace orvella::documents::surgeon::ids {

// A string holding a UUID text; a malformed text fails naming `expected` and the parser's
// description of the fault.
Hydrated<primitives::uuid::Uuid> hydrate_uuid(const crdt::Document& document, crdt::ObjectId map,
                                              std::string_view key, std::string_view expected);

// A UUID text that is no UUID fails with expected "a valid UUID".
Hydrated<primitives::uuid::Uuid> parse_uuid(std::string_view text);

template <class Tag>
WriteResult reconcile_id(const id::RecordId<Tag>& record_id, const Slot& slot) {
    return reconcile_string(id::to_string(record_id), slot);
}

namespace action_id {
Hydrated<id::ActionId> hydrate(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key);
WriteResult reconcile(const id::ActionId& action_id, const Slot& slot);
}  // namespace action_id

namespace occurrence_id {
Hydrated<id::OccurrenceId> hydrate(const crdt::Document& document, crdt::ObjectId map,
                                   std::string_view key);
WriteResult reconcile(const id::OccurrenceId& occurrence_id, const Slot& slot);
}  // namespace occurrence_id

}  // namespace orvella::documents::surgeon::ids
