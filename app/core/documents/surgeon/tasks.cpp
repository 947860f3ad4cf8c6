/*
 * Reads and writes stored tasks: a kind, two dates and an optional completion instant.
 * hydrate_task opens the task's map and reads its fields in turn, handing the kind to
 * work::task_reference, which picks a variant by the key it finds; reconcile_task takes the same
 * path in the other direction. The delicate part is writing a schedule task: the stored individual
 * is first compared with the one in memory, and a contact that differs gets a fresh map.
 */
#include "app/core/documents/surgeon/tasks.hpp"

#include <optional>
#include <string>
#include <utility>

#include "app/core/documents/surgeon/ids.hpp"
#include "app/core/documents/surgeon/temporal.hpp"
#include "app/core/documents/surgeon/work.hpp"

namespace orvella::documents::surgeon {

namespace work::task_reference {

namespace {

using documents::people::individual::IndividualId;

// Stored keys and text, matched letter for letter. Changing one makes documents already written
// with it fail to read.
constexpr std::string_view kSchedule = "Schedule";
constexpr std::string_view kJournal = "Journal";
constexpr std::string_view kUser = "User";
constexpr std::string_view kContact = "Contact";

// Whom a stored individual names, as text: "User" for the user, the stored id text for a map
// whose first key is "Contact"; none for anything else.
Result<std::optional<std::string>, crdt::Error> stored_identity(const crdt::Document& document,
                                                                crdt::ObjectId map) {
    using Identity = std::optional<std::string>;
    // Looks under "Schedule" rather than under a key passed in, so `map` must be the variant map
    // of the task reference.
    auto value = document.get(map, kSchedule);
    // Two cases leave here: a failed lookup, whose error transform passes on unchanged, and an
    // absent key, which becomes an empty identity.
    if (!value || !*value) {
        return value.transform([](const auto&) { return Identity{}; });
    }
    const crdt::Value& stored = **value;
    if (stored.kind == crdt::ValueKind::string) {
        return stored.string == kUser ? Identity{std::string(kUser)} : Identity{};
    }
    if (stored.kind != crdt::ValueKind::map) {
        return Identity{};
    }
    // Only the first entry is looked at, and its value must be a string. A map in which another
    // key comes first names nobody, so writing a contact replaces it.
    return document.entries(stored.object).transform([](const auto& entries) {
        const bool named = !entries.empty() && entries.front().key == kContact &&
                           entries.front().value.kind == crdt::ValueKind::string;
        return named ? Identity{std::string(entries.front().value.string)} : Identity{};
    });
}

// Puts the individual in memory into the form stored_identity returns, so the two compare as text.
// A contact becomes its lower-case hyphenated id, and a stored id in capitals therefore counts as
// different although the UUID is the same.
std::string identity(const IndividualId& individual) {
    const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value);
    return contact ? id::to_string(contact->id) : std::string(kUser);
}

WriteResult reconcile_schedule_individual(const IndividualId& individual, const Slot& slot) {
    auto stored = stored_identity(slot.document, slot.map);
    if (!stored) {
        return Unexpected{stored.error()};
    }
    const auto* contact = orvella::get_if<IndividualId::Contact>(&individual.value);
    // The user is written as a plain string, so the ordinary writer serves whatever was stored. A
    // matching contact goes the same way and keeps its map.
    if (*stored == identity(individual) || contact == nullptr) {
        return individual_id::reconcile(individual, slot);
    }
    // With contact A stored and contact B in memory, a new map takes the place under the key and
    // receives B's id; the map that held A is not written to.
    return slot.document.put_object(slot.map, slot.key, crdt::ObjectKind::map)
        .and_then([&](crdt::ObjectId fresh) {
            return ids::reconcile_id(contact->id, Slot{slot.document, fresh, kContact});
        });
}

}  // namespace

Hydrated<TaskReference> hydrate(const crdt::Document& document, crdt::ObjectId map,
                                std::string_view key) {
    auto stored = hydrate_map(document, map, key);
    if (!stored) {
        return Unexpected{std::move(stored).error()};
    }
    auto schedule = has_key(document, *stored, kSchedule);
    // Runs only when the first lookup worked, so `journal` carries the error of either one, and
    // *schedule may be read once `journal` has been checked.
    auto journal = schedule.and_then([&](bool) { return has_key(document, *stored, kJournal); });
    if (!journal) {
        return Unexpected{std::move(journal).error()};
    }
    if (*schedule) {
        return individual_id::hydrate(document, *stored, kSchedule)
            .transform([](IndividualId individual) {
                return TaskReference{TaskReference::Schedule{std::move(individual)}};
            });
    }
    if (*journal) {
        return ids::occurrence_id::hydrate(document, *stored, kJournal)
            .transform([](const id::OccurrenceId& occurrence) {
                return TaskReference{TaskReference::Journal{occurrence}};
            });
    }
    // Reached by an empty map and by one that holds only other keys.
    return Unexpected{no_variant_key()};
}

WriteResult reconcile(const TaskReference& reference, const Slot& slot) {
    if (const auto* journal = orvella::get_if<TaskReference::Journal>(&reference.value)) {
        // Reducing the map to its one key matters when a task changes from schedule to journal: a
        // "Schedule" left behind would be found first by the next hydrate.
        return reconcile_variant_map(slot, kJournal).and_then([&](crdt::ObjectId map) {
            return ids::occurrence_id::reconcile(journal->occurrence_id,
                                                 Slot{slot.document, map, kJournal});
        });
    }
    // Journal is ruled out above, so this relies on Schedule being the only other alternative.
    const auto& schedule = orvella::get<TaskReference::Schedule>(reference.value);
    return reconcile_variant_map(slot, kSchedule).and_then([&](crdt::ObjectId map) {
        return reconcile_schedule_individual(schedule.individual,
                                             Slot{slot.document, map, kSchedule});
    });
}

}  // namespace work::task_reference

namespace tasks {

Hydrated<TaskDocument> hydrate_task(const crdt::Document& document, crdt::ObjectId map,
                                    std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        FieldReader reader(document, stored);
        auto kind = reader.read("kind", work::task_reference::hydrate);
        auto created = reader.read("created", temporal::date::hydrate);
        auto due = reader.read("due", temporal::date::hydrate);
        auto completed_at = reader.read("completed_at", temporal::opt_instant::hydrate);
        // The four results are dereferenced only inside the callback, which must not run unless
        // all the reads succeeded.
        return std::move(reader).finish([&] {
            return TaskDocument{std::move(*kind), *created, *due, *completed_at};
        });
    });
}

WriteResult reconcile_task(const TaskDocument& task, const Slot& slot) {
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        // completed_at is written even when empty, as null, because its reader fails on a missing
        // key.
        return FieldWriter(slot.document, map)
            .write("kind", task.kind, work::task_reference::reconcile)
            .write("created", task.created, temporal::date::reconcile)
            .write("due", task.due, temporal::date::reconcile)
            .write("completed_at", task.completed_at, temporal::opt_instant::reconcile)
            .finish();
    });
}

}  // namespace tasks

}  // namespace orvella::documents::surgeon
