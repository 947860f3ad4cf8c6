// A deterministic workspace of 26,000 records (2,000 contacts, 4,000 actions, 20,000 journal
// entries) with realistic field texts, or a multiple of it. bench/compare/workload.mjs generates
// the very same data at the base size for the npm libraries, so every library is measured on
// identical content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lib/crdt/document.hpp"
#include "lib/variant/variant.hpp"

namespace orvella::bench::workload {

// A one-key map, as data-carrying enumerations are stored.
struct Tagged {
    std::string tag;
    std::string value;
};

using FieldValue = Variant<std::string, std::uint64_t, orvella::crdt::Null, Tagged>;

struct Record {
    std::string id;
    std::vector<std::pair<std::string, FieldValue>> fields;
};

struct Workload {
    std::vector<std::pair<std::string, FieldValue>> root_fields;
    std::vector<Record> contacts;
    std::vector<Record> actions;
    std::vector<Record> entries;
    // Texts for the edits made after the build, in order.
    std::vector<std::string> edit_texts;
};

// `scale` times as many records of each kind; scale 1 is the workload bench/compare reproduces.
Workload make_workload(std::size_t scale = 1);

// FNV-1a over every id and text in order, as hex; the Node script checks it matches its own.
std::string workload_checksum(const Workload& workload);

// How a workspace is committed: all in one change; as a device records it, one change per record
// (the root fields join the first); or one change per record followed by a device's later edits of
// existing fields, one change each (every contact's context once, then three entries' texts per
// contact).
enum class Commits { one, per_record, per_record_then_edits };

// Writes the whole workspace into a document.
void write_workspace(orvella::crdt::Document& document, const Workload& workload,
                     Commits commits = Commits::one);

}  // namespace orvella::bench::workload
