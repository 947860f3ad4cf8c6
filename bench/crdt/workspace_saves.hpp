// The saved workspaces the document benchmarks start from, made once per history shape and scale,
// and the walk that reads every field of a loaded one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bench/workload/workspace_workload.hpp"
#include "lib/crdt/document.hpp"

namespace orvella::bench::crdt {

enum class History { one_change, change_per_record };

// The workload at a scale, generated once.
const workload::Workload& workload(std::size_t scale);

// The full save of the workspace at a scale written with the given history, made once.
const std::vector<std::uint8_t>& saved_workspace(History history, std::size_t scale);

// Reads every field of every record as an application opening the workspace would; returns how
// many fields it read.
std::size_t read_every_field(const orvella::crdt::Document& document);

}  // namespace orvella::bench::crdt
