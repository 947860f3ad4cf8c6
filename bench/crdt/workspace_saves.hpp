// The saved workspaces the document benchmarks start from, made once per history shape and scale,
// the list grown one append per change, and the walk that reads every field of a loaded one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/workload/workspace_workload.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::bench::crdt {

// What each change of a list grown one append per change appends: an entry's id, or its index.
enum class Appended { entry_ids, numbers };

// The workload at a scale, generated once.
const workload::Workload& workload(std::size_t scale);

// The full save of the workspace at a scale written with the given history, made once.
const std::vector<std::uint8_t>& saved_workspace(workload::Commits history, std::size_t scale);

// A document whose root holds one list, "journal", grown by one append per change: one item for
// each entry of the workload at a scale.
orvella::crdt::Document appended_list(Appended appended, std::size_t scale);

// Reads every field of every record as an application opening the workspace would; returns how
// many fields it read.
std::size_t read_every_field(const orvella::crdt::Document& document);

}  // namespace orvella::bench::crdt
