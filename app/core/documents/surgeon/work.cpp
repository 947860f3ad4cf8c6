/*
 * Turns individuals and schedules into their stored forms and back. Each is a choice between
 * variants, so reading first finds out which form is present and then hands the content to the id,
 * date or recurrence reader. Writing picks the variant from memory and reduces the stored map to
 * the one matching key before filling it in. The user is the exception, being a bare string with
 * no map.
 */
#include "app/core/documents/surgeon/work.hpp"

#include <optional>
#include <string>

#include "app/core/documents/surgeon/ids.hpp"
#include "app/core/documents/surgeon/temporal.hpp"

namespace orvella::documents::surgeon::work {

namespace {

// This one is a string value; the three below it are map keys.
constexpr std::string_view kUser = "User";
constexpr std::string_view kContact = "Contact";
constexpr std::string_view kOneTime = "OneTime";
constexpr std::string_view kRepeating = "Repeating";

}  // namespace

namespace individual_id {

Hydrated<IndividualId> hydrate(const crdt::Document& document, crdt::ObjectId map,
                               std::string_view key) {
    auto value = value_at(document, map, key);
    if (!value) {
        return Unexpected{std::move(value).error()};
    }
    const std::optional<crdt::Value>& stored = *value;
    // Strings are settled here: "User" passes, while "user" and a bare "Contact" fail, since a
    // contact needs the id that its map carries.
    if (stored && stored->kind == crdt::ValueKind::string) {
        if (stored->string == kUser) {
            return IndividualId::user();
        }
        return Unexpected{HydrateError::unexpected(one_of({kUser}), stored->string)};
    }
    // Testing for absence first guards the access to stored->kind. Both cases share one error,
    // which for a missing key reads "unexpected nothing, expected a string or a map".
    if (!stored || stored->kind != crdt::ValueKind::map) {
        return Unexpected{unexpected_kind("a string or a map", stored)};
    }
    return has_key(document, stored->object, kContact)
        .and_then([&](bool contact) -> Hydrated<IndividualId> {
            // Only the presence of "Contact" is asked for, so further keys in the map are ignored
            // on reading.
            if (!contact) {
                return Unexpected{no_variant_key()};
            }
            return ids::hydrate_uuid(document, stored->object, kContact, "a valid UUID")
                .transform([](const primitives::uuid::Uuid& uuid) {
                    return IndividualId::contact(id::ContactId(uuid));
                });
        });
}

WriteResult reconcile(const IndividualId& individual, const Slot& slot) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value);
    if (contact == nullptr) {
        // Replaces whatever the key held, so a former contact's map gives way to the string.
        return reconcile_string(kUser, slot);
    }
    // slot.key says where the variant map sits; the inner slot then uses kContact as the key
    // within that map.
    return reconcile_variant_map(slot, kContact).and_then([&](crdt::ObjectId map) {
        return ids::reconcile_id(contact->id, Slot{slot.document, map, kContact});
    });
}

}  // namespace individual_id

namespace schedule {

Hydrated<Schedule> hydrate(const crdt::Document& document, crdt::ObjectId map,
                           std::string_view key) {
    auto stored = hydrate_map(document, map, key);
    if (!stored) {
        return Unexpected{std::move(stored).error()};
    }
    auto one_time = has_key(document, *stored, kOneTime);
    // The bool is ignored, so the second key is looked up even when the first was found; only a
    // failed lookup stops the chain. One check of `repeating` therefore covers both results.
    auto repeating =
        one_time.and_then([&](bool) { return has_key(document, *stored, kRepeating); });
    if (!repeating) {
        return Unexpected{std::move(repeating).error()};
    }
    if (*one_time) {
        return temporal::date::hydrate(document, *stored, kOneTime).transform([](auto date) {
            return Schedule{Schedule::OneTime{date}};
        });
    }
    if (*repeating) {
        return hydrate_recurrence(document, *stored, kRepeating)
            .transform([](Recurrence recurrence) {
                return Schedule{Schedule::Repeating{std::move(recurrence)}};
            });
    }
    // An empty map and one such as {"Weekly": "x"} both end here.
    return Unexpected{no_variant_key()};
}

WriteResult reconcile(const Schedule& schedule, const Slot& slot) {
    if (const auto* one_time = orvella::get_if<Schedule::OneTime>(&schedule.value)) {
        // A change from repeating to one-time drops "Repeating" together with its recurrence map.
        return reconcile_variant_map(slot, kOneTime).and_then([&](crdt::ObjectId map) {
            return temporal::date::reconcile(one_time->date, Slot{slot.document, map, kOneTime});
        });
    }
    const auto& repeating = orvella::get<Schedule::Repeating>(schedule.value);
    return reconcile_variant_map(slot, kRepeating).and_then([&](crdt::ObjectId map) {
        return reconcile_recurrence(repeating.recurrence, Slot{slot.document, map, kRepeating});
    });
}

Hydrated<Recurrence> hydrate_recurrence(const crdt::Document& document, crdt::ObjectId map,
                                        std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        FieldReader reader(document, stored);
        auto starting = reader.read("starting", temporal::date::hydrate);
        // Taken as plain text without parsing, so even a rule that makes no sense is read and
        // written back unchanged.
        auto repeats = reader.read("repeats", hydrate_string);
        // Wraps hydrate_unless_null in the three-argument form that read calls. A missing key
        // counts as null here, unlike that of a completion instant; a number fails with "null or a
        // string".
        auto ending = reader.read("ending", [](const auto& doc, auto holder, auto name) {
            return hydrate_unless_null(doc, holder, name, crdt::ValueKind::string,
                                       "null or a string", temporal::date::hydrate);
        });
        return std::move(reader).finish([&] {
            return Recurrence{*starting, std::move(*repeats), *ending};
        });
    });
}

WriteResult reconcile_recurrence(const Recurrence& recurrence, const Slot& slot) {
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        // An empty ending is stored as null, so a recurrence that was read without that key gains
        // it when written.
        return FieldWriter(slot.document, map)
            .write("starting", recurrence.starting, temporal::date::reconcile)
            .write("repeats", recurrence.repeats, reconcile_string)
            .write("ending", recurrence.ending, temporal::opt_date::reconcile)
            .finish();
    });
}

}  // namespace schedule

}  // namespace orvella::documents::surgeon::work
