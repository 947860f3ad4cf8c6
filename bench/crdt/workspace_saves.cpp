/*
 * Builds the documents the benchmarks measure, saves them until the bytes stop changing and reads
 * them back field by field. Generated workloads and settled saves sit in function-local maps and
 * are handed out by reference, so later calls reuse them. A settled save comes from write_shape
 * filling an empty document and settle saving it repeatedly; read_every_field tells the appended
 * list from the record shapes by the "journal" key at the root.
 */
#include "bench/crdt/workspace_saves.hpp"

#include <ctime>
#include <map>
#include <string_view>
#include <utility>

namespace orvella::bench::crdt {

using orvella::crdt::Document;
using orvella::crdt::ObjectId;
using orvella::crdt::ValueKind;

const workload::Workload& workload(std::size_t scale) {
    // References into a std::map stay valid while other scales are added, and nothing is erased,
    // so callers may keep the result. Nothing locks the map either.
    static std::map<std::size_t, workload::Workload> made;
    auto found = made.find(scale);
    if (found == made.end()) {
        found = made.emplace(scale, workload::make_workload(scale)).first;
    }
    return found->second;
}

namespace {

// The generator is a template argument so that each one gets its own static map: in a map shared
// by scale alone, noted people at scale 1 would find the plain people already made there.
template <workload::People (*Make)(std::size_t)>
const workload::People& made_once(std::size_t scale) {
    static std::map<std::size_t, workload::People> made;
    auto found = made.find(scale);
    if (found == made.end()) {
        found = made.emplace(scale, Make(scale)).first;
    }
    return found->second;
}

// The people a shape of people records holds.
const workload::People& people_of(Shape shape, std::size_t scale) {
    // The workspace shapes would end at the plain people too, so callers pick out the people
    // shapes first.
    return shape == Shape::notes ? noted_people(scale)
           : shape == Shape::log ? note_log(scale)
                                 : people(scale);
}

}  // namespace

const workload::People& people(std::size_t scale) {
    return made_once<workload::make_people>(scale);
}

const workload::People& noted_people(std::size_t scale) {
    return made_once<workload::make_noted_people>(scale);
}

const workload::People& note_log(std::size_t scale) {
    return made_once<workload::make_note_log>(scale);
}

void write_shape(Document& document, Shape shape, std::size_t scale) {
    switch (shape) {
        case Shape::one:
            return write_workspace(document, workload(scale), workload::Commits::one);
        case Shape::per_record:
            return write_workspace(document, workload(scale), workload::Commits::per_record);
        case Shape::device:
            return write_workspace(document, workload(scale),
                                   workload::Commits::per_record_then_edits);
        case Shape::people:
        case Shape::notes:
        case Shape::log:
            return write_people(document, people_of(shape, scale));
    }
}

// Sums the time of all the process's threads, so parallel work can exceed the wall clock. 2 s and
// 500,000,000 ns give 2500.0.
double cpu_milliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

SettledSaves settle(Document& document) {
    SettledSaves saves;
    while (true) {
        const double start = cpu_milliseconds();
        auto bytes = document.save();
        const double spent = cpu_milliseconds() - start;
        // The emptiness test is needed because settled starts out empty, before there is a save to
        // compare with. Saves writing A, B, B leave first as A, settled as B and two times; the
        // third's time is dropped. This is the only way out of the loop, so the bytes must come to
        // repeat.
        if (!saves.cpu_ms.empty() && bytes == saves.settled) {
            return saves;
        }
        if (saves.cpu_ms.empty()) {
            saves.first = bytes;
        }
        saves.cpu_ms.push_back(spent);
        saves.settled = std::move(bytes);
    }
}

const std::vector<std::uint8_t>& saved_shape(Shape shape, std::size_t scale) {
    static std::map<std::pair<Shape, std::size_t>, std::vector<std::uint8_t>> made;
    auto found = made.find({shape, scale});
    if (found == made.end()) {
        found = made.emplace(std::pair(shape, scale), settled_shape(shape, scale).settled).first;
    }
    return found->second;
}

SettledSaves settled_shape(Shape shape, std::size_t scale) {
    Document document;
    write_shape(document, shape, scale);
    return settle(document);
}

EditTarget local_edits(Shape shape, std::size_t scale) {
    if (shape == Shape::people || shape == Shape::notes || shape == Shape::log) {
        const workload::People& written = people_of(shape, scale);
        // The pointers lead into the cached workload, which outlives the call, so the target can
        // be kept.
        return {"people", "summary", &written.people, &written.edit_texts};
    }
    return {"entries", "text", &workload(scale).entries, &workload(scale).edit_texts};
}

EditTarget remote_edits(Shape shape, std::size_t scale) {
    if (shape == Shape::people || shape == Shape::notes || shape == Shape::log) {
        return local_edits(shape, scale);
    }
    return {"contacts", "context", &workload(scale).contacts, &workload(scale).edit_texts};
}

Document appended_list(Appended appended, std::size_t scale) {
    const auto& entries = workload(scale).entries;
    Document document;
    const ObjectId list =
        document.put_object(orvella::crdt::root, "journal", orvella::crdt::ObjectKind::list)
            .value();
    // The empty list is a change of its own, so n entries give n + 1 commits.
    document.commit();
    for (std::size_t index = 0; index < entries.size(); ++index) {
        (void)document.insert(list, index,
                              appended == Appended::entry_ids
                                  ? orvella::crdt::Scalar(std::string_view(entries[index].id))
                                  : orvella::crdt::Scalar(std::uint64_t{index}));
        document.commit();
    }
    return document;
}

std::size_t read_every_field(const Document& document) {
    std::size_t fields = 0;
    std::size_t checksum = 0;
    if (const auto journal = document.get(orvella::crdt::root, "journal").value()) {
        for (const auto& item : document.elements(journal->object).value()) {
            ++fields;
            // The + 1 makes the number 0 count: a list holding only 0 sums to 1, where a sum of 0
            // would be returned as no fields. Items 0, 1, 2 sum to 6 and return 3.
            checksum +=
                item.kind == ValueKind::string ? item.string.size() : item.unsigned_integer + 1;
        }
        return checksum == 0 ? 0 : fields;
    }
    // Every map at the root is a collection of records.
    for (const auto& collection : document.entries(orvella::crdt::root).value()) {
        if (collection.value.kind != ValueKind::map) {
            continue;
        }
        const auto records = document.entries(collection.value.object).value();
        for (const auto& record : records) {
            const auto record_fields = document.entries(record.value.object).value();
            for (const auto& field : record_fields) {
                ++fields;
                checksum += field.key.size();
                if (field.value.kind == ValueKind::string) {
                    checksum += field.value.string.size();
                } else if (field.value.kind == ValueKind::map) {
                    // A nested map counts as one field; only the number of its entries goes into
                    // the checksum.
                    checksum += document.entries(field.value.object).value().size();
                } else if (field.value.kind == ValueKind::list) {
                    // The list was counted above and each item counts again, so a list of three
                    // adds 4.
                    for (const auto& item : document.elements(field.value.object).value()) {
                        ++fields;
                        checksum += item.string.size();
                    }
                }
            }
        }
    }
    // Keeps the reads from being optimized away.
    return checksum == 0 ? 0 : fields;
}

}  // namespace orvella::bench::crdt
