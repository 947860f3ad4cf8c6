#include "bench/crdt/workspace_saves.hpp"

#include <map>
#include <string_view>
#include <utility>

namespace orvella::bench::crdt {

using orvella::crdt::Document;
using orvella::crdt::ObjectId;
using orvella::crdt::ValueKind;

const workload::Workload& workload(std::size_t scale) {
    static std::map<std::size_t, workload::Workload> made;
    auto found = made.find(scale);
    if (found == made.end()) {
        found = made.emplace(scale, workload::make_workload(scale)).first;
    }
    return found->second;
}

const std::vector<std::uint8_t>& saved_workspace(workload::Commits history, std::size_t scale) {
    static std::map<std::pair<workload::Commits, std::size_t>, std::vector<std::uint8_t>> made;
    auto found = made.find({history, scale});
    if (found == made.end()) {
        Document document;
        write_workspace(document, workload(scale), history);
        found = made.emplace(std::pair(history, scale), document.save()).first;
    }
    return found->second;
}

Document appended_list(Appended appended, std::size_t scale) {
    const auto& entries = workload(scale).entries;
    Document document;
    const ObjectId list =
        document.put_object(orvella::crdt::root, "journal", orvella::crdt::ObjectKind::list)
            .value();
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
            checksum +=
                item.kind == ValueKind::string ? item.string.size() : item.unsigned_integer + 1;
        }
        return checksum == 0 ? 0 : fields;
    }
    for (const std::string_view collection : {"contacts", "actions", "entries"}) {
        const ObjectId map = document.get(orvella::crdt::root, collection).value()->object;
        const auto records = document.entries(map).value();
        for (const auto& record : records) {
            const auto record_fields = document.entries(record.value.object).value();
            for (const auto& field : record_fields) {
                ++fields;
                checksum += field.key.size();
                if (field.value.kind == ValueKind::string) {
                    checksum += field.value.string.size();
                } else if (field.value.kind == ValueKind::map) {
                    checksum += document.entries(field.value.object).value().size();
                }
            }
        }
    }
    // Keeps the reads from being optimized away.
    return checksum == 0 ? 0 : fields;
}

}  // namespace orvella::bench::crdt
