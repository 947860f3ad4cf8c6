/*
 * Builds a reproducible workspace in memory and writes it into a CRDT document. make_workload
 * draws root fields, contacts, actions and entries from one seeded generator, so the order of
 * draws fixes the content. write_workspace then puts that data into nested maps keyed by record
 * id, committing as often as the Commits mode asks, and can follow with edits that look the
 * written records up again. workload_checksum reads only the in-memory data, so it needs no
 * document.
 */
#include "bench/workload/workspace_workload.hpp"

#include <array>
#include <cstdio>
#include <string_view>

#include "bench/workload/workload_random.hpp"

namespace orvella::bench::workload {

namespace {

using orvella::crdt::Document;
using orvella::crdt::ObjectId;

constexpr std::size_t contact_count = 2000;
constexpr std::size_t action_count = 4000;
constexpr std::size_t entry_count = 20000;
// Not multiplied by scale, unlike the counts above; write_device_edits goes round these texts in a
// cycle.
constexpr std::size_t edit_text_count = 1200;

constexpr std::array<std::string_view, 4> groups{"Align", "Partner", "Guide", "Network"};

// The draws run in the order written, because a braced list is evaluated left to right. Moving a
// field that draws changes this record and what is drawn after it.
Record contact(Random& random) {
    Record record{random.uuid(), {}};
    record.fields = {
        {"first_name", random.pick(first_names)},
        {"last_name", random.pick(last_names)},
        {"group", random.pick(groups)},
        {"context", random.words_text(12, 40, true)},
        {"avatar", orvella::crdt::Null{}},
        {"lifecycle", std::string("Active")},
        {"created_on", random.date()},
    };
    return record;
}

Record action(Random& random, const std::vector<Record>& contacts) {
    Record record{random.uuid(), {}};
    // Needs at least one contact, since the index is a remainder by contacts.size().
    const std::string target = contacts[random.next() % contacts.size()].id;
    const std::string kind = random.next() % 2 == 0 ? "Event" : "Commitment";
    const std::string name = random.words_text(2, 5, false);
    const std::string date = random.date();
    const std::string owner = random.next() % 2 == 0 ? "Mine" : "Theirs";
    record.fields = {
        {"target", target}, {"kind", kind},
        {"name", name},     {"schedule", Tagged{"Once", date}},
        {"owner", owner},   {"created_on", random.date()},
    };
    return record;
}

Record entry(Random& random, const std::vector<Record>& contacts) {
    Record record{random.uuid(), {}};
    const std::string occurrence = random.uuid();
    const std::string contact_id = contacts[random.next() % contacts.size()].id;
    const std::string text = random.words_text(8, 60, true);
    constexpr std::array<std::string_view, 3> reactions{"Negative", "Neutral", "Positive"};
    const std::string reaction = random.pick(reactions);
    // The offset is a whole number of seconds below 365 days. It is widened to 64 bits before the
    // factor 1000, because the product can exceed 32 bits.
    const std::uint64_t recorded_at =
        1767225600000ULL + std::uint64_t{random.between(0, 31535999)} * 1000ULL;
    record.fields = {
        {"occurrence", occurrence},
        {"contact", contact_id},
        {"kind", std::string("Interaction")},
        {"text", text},
        {"reaction", reaction},
        {"recorded_at", recorded_at},
        {"completed_at", orvella::crdt::Null{}},
    };
    return record;
}

// A Tagged value becomes a nested map: the schedule {"Once", date} is stored as schedule, then
// Once, then the date. The last branch handles Null, and would also write null for a type added to
// FieldValue without a branch of its own.
void write_field(Document& document, ObjectId record, const std::string& name,
                 const FieldValue& value) {
    if (const auto* tagged = orvella::get_if<Tagged>(&value)) {
        const ObjectId nested = document.ensure_map(record, name).value();
        (void)document.put(nested, tagged->tag, std::string_view(tagged->value));
    } else if (const auto* text = orvella::get_if<std::string>(&value)) {
        (void)document.put(record, name, std::string_view(*text));
    } else if (const auto* number = orvella::get_if<std::uint64_t>(&value)) {
        (void)document.put(record, name, *number);
    } else {
        (void)document.put(record, name, orvella::crdt::Null{});
    }
}

void write_collection(Document& document, std::string_view name, const std::vector<Record>& records,
                      Commits commits) {
    const ObjectId collection = document.ensure_map(orvella::crdt::root, name).value();
    for (const Record& record : records) {
        const ObjectId map = document.ensure_map(collection, record.id).value();
        for (const auto& [field, value] : record.fields) {
            write_field(document, map, field, value);
        }
        // Both per-record modes commit here; Commits::one leaves the writes pending for
        // write_workspace.
        if (commits != Commits::one) {
            document.commit();
        }
    }
}

// Each edit replaces one text field of an existing record, in its own change.
void write_device_edits(Document& document, const Workload& workload) {
    // Shared by both loops below, so entry edits carry on where contact edits stopped. At scale 1
    // there are 2,000 + 6,000 edits over 1,200 texts, and edit 1,200 starts again at text 0.
    std::size_t next_text = 0;
    const auto edit = [&](std::string_view collection, const Record& record,
                          std::string_view field) {
        // Finds the maps through the document, so the collection and the record must already have
        // been written.
        const ObjectId records = document.get(orvella::crdt::root, collection).value()->object;
        const ObjectId map = document.get(records, record.id).value()->object;
        const std::string& text = workload.edit_texts[next_text++ % workload.edit_texts.size()];
        (void)document.put(map, field, std::string_view(text));
        document.commit();
    };
    for (const Record& contact : workload.contacts) {
        edit("contacts", contact, "context");
    }
    // 7 is prime to every scale's entry count, so each edit reaches a different entry.
    for (std::size_t index = 0; index < 3 * workload.contacts.size(); ++index) {
        // With 20,000 entries, index 2857 reaches entry 19999 and index 2858 wraps to entry 6.
        edit("entries", workload.entries[index * 7 % workload.entries.size()], "text");
    }
}

}  // namespace

Workload make_workload(std::size_t scale) {
    // A fixed seed makes each call with the same scale return the same data.
    Random random(42);
    Workload workload;
    workload.root_fields = {
        {"version", std::uint64_t{1}},           {"stage", std::string("Active")},
        {"user_first_name", std::string("Ada")}, {"user_last_name", std::string("Lovelace")},
        {"user_avatar", orvella::crdt::Null{}},  {"user_context", random.words_text(20, 40, true)},
    };
    for (const std::string_view group : groups) {
        std::string name(group);
        // Lowercases the ASCII initial for the key only: "Align" gives align_context and
        // align_name, the latter holding "Aligns".
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        workload.root_fields.emplace_back(name + "_context", random.words_text(10, 30, true));
        workload.root_fields.emplace_back(name + "_name", std::string(group) + "s");
    }
    // Contacts come first because actions and entries refer to their ids. A larger scale keeps the
    // same leading contacts, but actions then start from a later generator state.
    for (std::size_t index = 0; index < contact_count * scale; ++index) {
        workload.contacts.push_back(contact(random));
    }
    for (std::size_t index = 0; index < action_count * scale; ++index) {
        workload.actions.push_back(action(random, workload.contacts));
    }
    for (std::size_t index = 0; index < entry_count * scale; ++index) {
        workload.entries.push_back(entry(random, workload.contacts));
    }
    // A generator of its own keeps the edit texts the same at every scale, however many draws the
    // records took.
    Random edits(7);
    for (std::size_t index = 0; index < edit_text_count; ++index) {
        workload.edit_texts.push_back(edits.words_text(8, 60, true));
    }
    return workload;
}

// Covers record ids, string values, tagged values and edit texts. Root fields, field names, tags,
// numbers and nulls do not enter the hash.
std::string workload_checksum(const Workload& workload) {
    std::uint32_t hash = 0x811c9dc5U;
    const auto add = [&](std::string_view text) {
        for (const char byte : text) {
            // The cast keeps a byte of 0x80 or more from being sign-extended into the upper bits;
            // the product wraps modulo 2^32.
            hash = (hash ^ static_cast<std::uint8_t>(byte)) * 0x01000193U;
        }
    };
    for (const auto* records : {&workload.contacts, &workload.actions, &workload.entries}) {
        for (const Record& record : *records) {
            add(record.id);
            for (const auto& [name, value] : record.fields) {
                if (const auto* text = orvella::get_if<std::string>(&value)) {
                    add(*text);
                } else if (const auto* tagged = orvella::get_if<Tagged>(&value)) {
                    add(tagged->value);
                }
            }
        }
    }
    for (const std::string& text : workload.edit_texts) {
        add(text);
    }
    std::array<char, 16> text{};
    // Without zero padding, a hash of 0x0000abcd prints as "abcd"; eight digits and the terminator
    // fit the buffer.
    std::snprintf(text.data(), text.size(), "%x", hash);
    return text.data();
}

void write_workspace(Document& document, const Workload& workload, Commits commits) {
    for (const auto& [field, value] : workload.root_fields) {
        write_field(document, orvella::crdt::root, field, value);
    }
    write_collection(document, "contacts", workload.contacts, commits);
    write_collection(document, "actions", workload.actions, commits);
    (void)document.ensure_map(orvella::crdt::root, "occurrences");
    (void)document.ensure_map(orvella::crdt::root, "tasks");
    // The two maps above are made before the entries, so in the per-record modes they join the
    // first entry's commit.
    write_collection(document, "entries", workload.entries, commits);
    // The only commit in Commits::one, holding the whole workspace.
    document.commit();
    // Runs after the commit above, so the edits replace text that is already part of the
    // document's history.
    if (commits == Commits::per_record_then_edits) {
        write_device_edits(document, workload);
    }
}

}  // namespace orvella::bench::workload
