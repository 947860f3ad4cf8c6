// The saved documents the document benchmarks start from, made once per shape and scale, the
// list grown one append per change, and the walk that reads every field of a loaded one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bench/workload/people_workload.hpp"
#include "bench/workload/workspace_workload.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::bench::crdt {

// What the benchmarks run on: the workspace with each of its histories (see `workload::Commits`),
// the people, one change each and then one field edit each, or those people with notes grown by
// many small appends (`workload::make_noted_people`), or the people with a log of short dated notes
// each (`workload::make_note_log`).
enum class Shape { one, per_record, device, people, notes, log };

// What each change of a list grown one append per change appends: an entry's id, or its index.
enum class Appended { entry_ids, numbers };

// The workload at a scale, generated once.
const workload::Workload& workload(std::size_t scale);
const workload::People& people(std::size_t scale);
const workload::People& noted_people(std::size_t scale);
const workload::People& note_log(std::size_t scale);

// Writes a shape at a scale into a document.
void write_shape(orvella::crdt::Document& document, Shape shape, std::size_t scale);

// CPU time of the process: on a shared machine it varies far less than the wall clock.
double cpu_milliseconds();

// A document's saves from its first until one writes what the one before it wrote: the first
// save deflates one chunk of a long history thoroughly and the rest quickly, and each later save
// deflates one more thoroughly, as a device saving again and again does.
struct SettledSaves {
    std::vector<std::uint8_t> first;    // the first save
    std::vector<std::uint8_t> settled;  // the last
    std::vector<double> cpu_ms;         // of each save that wrote something new, the first's first
};

SettledSaves settle(orvella::crdt::Document& document);

// The settled save of a shape at a scale, made once.
const std::vector<std::uint8_t>& saved_shape(Shape shape, std::size_t scale);

// Every save of a shape at a scale until it settled, made again.
SettledSaves settled_shape(Shape shape, std::size_t scale);

// Where a shape's benchmarks edit: a text field of the records of one collection, rewritten with
// `texts` in turn.
struct EditTarget {
    std::string_view collection;
    std::string_view field;
    const std::vector<workload::Record>* records = nullptr;
    const std::vector<std::string>* texts = nullptr;
};

// The edits a device makes itself, and those another replica makes.
EditTarget local_edits(Shape shape, std::size_t scale);
EditTarget remote_edits(Shape shape, std::size_t scale);

// A document whose root holds one list, "journal", grown by one append per change: one item for
// each entry of the workload at a scale.
orvella::crdt::Document appended_list(Appended appended, std::size_t scale);

// Reads every field of every record as an application opening the document would; returns how
// many fields it read.
std::size_t read_every_field(const orvella::crdt::Document& document);

}  // namespace orvella::bench::crdt
