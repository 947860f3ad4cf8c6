/*
 * Converts actions, next-action drafts and occurrences between their structs and maps stored in a
 * CRDT document. Reading opens the stored map, passes each key to the hydrate function for that
 * field's type through one FieldReader, and builds the struct in the callback given to finish.
 * Writing obtains the map from reconcile_map and sends each field through the matching reconcile
 * function. Actions and drafts share one pair of templates, so a change to those keys alters both
 * stored forms.
 */
#include "app/core/documents/surgeon/actions.hpp"

#include <utility>

#include "app/core/documents/surgeon/enums.hpp"
#include "app/core/documents/surgeon/ids.hpp"
#include "app/core/documents/surgeon/temporal.hpp"
#include "app/core/documents/surgeon/work.hpp"

namespace orvella::documents::surgeon::actions {

namespace {

using documents::work::occurrence::kOccurrenceStateTexts;
using documents::work::occurrence::OccurrenceState;

// Fields is filled by position, so both structs that use this template must declare target, kind,
// name, schedule and owner in that order. The results are dereferenced only inside the finish
// callback, not after each read, so a failed read has to stop that callback from running.
template <class Fields>
Hydrated<Fields> hydrate_fields(const crdt::Document& document, crdt::ObjectId map,
                                std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        FieldReader reader(document, stored);
        auto target = reader.read("target", work::individual_id::hydrate);
        auto kind = reader.read("kind", enums::action_kind::hydrate);
        auto name = reader.read("name", hydrate_string);
        auto schedule = reader.read("schedule", work::schedule::hydrate);
        auto owner = reader.read("owner", enums::owner::hydrate);
        return std::move(reader).finish([&] {
            return Fields{*target, *kind, std::move(*name), std::move(*schedule), *owner};
        });
    });
}

// Keys and their order must match hydrate_fields: a key renamed here alone would be written under
// one name and looked for under another.
template <class Fields>
WriteResult reconcile_fields(const Fields& action, const Slot& slot) {
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        return FieldWriter(slot.document, map)
            .write("target", action.target, work::individual_id::reconcile)
            .write("kind", action.kind, enums::action_kind::reconcile)
            .write("name", action.name, reconcile_string)
            .write("schedule", action.schedule, work::schedule::reconcile)
            .write("owner", action.owner, enums::owner::reconcile)
            .finish();
    });
}

// The accepted names are spelled out in one_of apart from kOccurrenceStateTexts, so a new state
// has to be added in both places.
Hydrated<OccurrenceState> hydrate_state(const crdt::Document& document, crdt::ObjectId map,
                                        std::string_view key) {
    return hydrate_choice(document, map, key, kOccurrenceStateTexts,
                          one_of({"Scheduled", "Skipped"}));
}

// Shares its text table with hydrate_state; changing a text there also changes what is accepted
// from documents already stored.
WriteResult reconcile_state(OccurrenceState state, const Slot& slot) {
    return reconcile_choice(kOccurrenceStateTexts, state, slot);
}

}  // namespace

Hydrated<ActionDocument> hydrate_action(const crdt::Document& document, crdt::ObjectId map,
                                        std::string_view key) {
    return hydrate_fields<ActionDocument>(document, map, key);
}

WriteResult reconcile_action(const ActionDocument& action, const Slot& slot) {
    return reconcile_fields(action, slot);
}

Hydrated<NextActionDraftDocument> hydrate_draft(const crdt::Document& document, crdt::ObjectId map,
                                                std::string_view key) {
    return hydrate_fields<NextActionDraftDocument>(document, map, key);
}

WriteResult reconcile_draft(const NextActionDraftDocument& draft, const Slot& slot) {
    return reconcile_fields(draft, slot);
}

// An occurrence stores its own target, kind, name and owner beside action_id, so it is read
// without looking up the action. It has a date and a state where an action has a schedule.
Hydrated<OccurrenceDocument> hydrate_occurrence(const crdt::Document& document, crdt::ObjectId map,
                                                std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        FieldReader reader(document, stored);
        auto action_id = reader.read("action_id", ids::action_id::hydrate);
        auto target = reader.read("target", work::individual_id::hydrate);
        auto kind = reader.read("kind", enums::action_kind::hydrate);
        auto name = reader.read("name", hydrate_string);
        auto owner = reader.read("owner", enums::owner::hydrate);
        auto date = reader.read("date", temporal::date::hydrate);
        auto state = reader.read("state", hydrate_state);
        // Also filled by position: a new member of OccurrenceDocument needs its value at the same
        // place in this list.
        return std::move(reader).finish([&] {
            return OccurrenceDocument{*action_id, *target, *kind, std::move(*name),
                                      *owner,     *date,   *state};
        });
    });
}

WriteResult reconcile_occurrence(const OccurrenceDocument& occurrence, const Slot& slot) {
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        // The fields go into the map that reconcile_map returned, while slot's own key names that
        // map in its holder.
        return FieldWriter(slot.document, map)
            .write("action_id", occurrence.action_id, ids::action_id::reconcile)
            .write("target", occurrence.target, work::individual_id::reconcile)
            .write("kind", occurrence.kind, enums::action_kind::reconcile)
            .write("name", occurrence.name, reconcile_string)
            .write("owner", occurrence.owner, enums::owner::reconcile)
            .write("date", occurrence.date, temporal::date::reconcile)
            .write("state", occurrence.state, reconcile_state)
            .finish();
    });
}

}  // namespace orvella::documents::surgeon::actions
