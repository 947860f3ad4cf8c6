// The mergeable document library on a 26,000-record workspace and its multiples, committed in one
// change or one change per record. bench/compare runs the same workload on npm CRDT libraries and
// prints the figures side by side (see bench/README.md).
#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "bench/crdt/workspace_saves.hpp"
#include "bench/workload/workspace_workload.hpp"

namespace {

using orvella::bench::crdt::Appended;
using orvella::bench::crdt::EditTarget;
using orvella::bench::crdt::Shape;
using orvella::bench::crdt::workload;
using orvella::bench::workload::Record;
using orvella::crdt::Document;
using orvella::crdt::ObjectId;
using orvella::crdt::root;

constexpr std::size_t concurrent_edits = 500;
constexpr std::size_t remote_changes = 200;

// Lets bench/compare check that it measured the very same workspace.
const bool checksum_reported = [] {
    benchmark::AddCustomContext("workload_checksum",
                                orvella::bench::workload::workload_checksum(workload(1)));
    benchmark::AddCustomContext("people_checksum", orvella::bench::workload::people_checksum(
                                                       orvella::bench::crdt::people(1)));
    benchmark::AddCustomContext(
        "noted_people_checksum",
        orvella::bench::workload::people_checksum(orvella::bench::crdt::noted_people(1)));
    benchmark::AddCustomContext("note_log_checksum", orvella::bench::workload::people_checksum(
                                                         orvella::bench::crdt::note_log(1)));
    return true;
}();

// Benchmark arguments: the shape (0: the workspace in one change, 1: one change per record, 2: one
// change per record then a device's field edits; 3: the people, one change each then one field
// edit each; 4: those people with notes grown by appends; 5: the people with a log of short dated
// notes), the scale.
Shape shape_of(const benchmark::State& state) {
    constexpr std::array shapes{Shape::one,    Shape::per_record, Shape::device,
                                Shape::people, Shape::notes,      Shape::log};
    return shapes.at(static_cast<std::size_t>(state.range(0)));
}

std::size_t scale_of(const benchmark::State& state) {
    return static_cast<std::size_t>(state.range(1));
}

const std::vector<std::uint8_t>& saved(const benchmark::State& state) {
    return orvella::bench::crdt::saved_shape(shape_of(state), scale_of(state));
}

EditTarget local_edits(const benchmark::State& state) {
    return orvella::bench::crdt::local_edits(shape_of(state), scale_of(state));
}

ObjectId record(const Document& document, std::string_view collection, const std::string& id) {
    const ObjectId map = document.get(root, collection).value()->object;
    return document.get(map, id).value()->object;
}

// Rewrites the edited field of the target's `index`-th record (in turn) with its `text`-th text.
void edit(Document& document, const EditTarget& target, std::size_t index, std::size_t text) {
    const Record& edited = (*target.records)[index % target.records->size()];
    (void)document.put(record(document, target.collection, edited.id), target.field,
                       std::string_view((*target.texts)[text % target.texts->size()]));
}

// CPU seconds of the process: on a shared machine they vary far less than the wall clock, and
// bench/compare times the npm libraries the same way.
double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs `body` once per iteration after an untimed `setup`, timing only the body.
template <class Setup, class Body>
void timed(benchmark::State& state, Setup setup, Body body) {
    for (auto _ : state) {
        auto prepared = setup();
        const double start = cpu_seconds();
        body(prepared);
        state.SetIterationTime(cpu_seconds() - start);
        benchmark::DoNotOptimize(prepared);
    }
}

void build(benchmark::State& state) {
    const Shape shape = shape_of(state);
    const std::size_t scale = scale_of(state);
    // The workload is generated before the timing.
    if (shape == Shape::people) {
        (void)orvella::bench::crdt::people(scale);
    } else if (shape == Shape::notes) {
        (void)orvella::bench::crdt::noted_people(scale);
    } else if (shape == Shape::log) {
        (void)orvella::bench::crdt::note_log(scale);
    } else {
        (void)workload(scale);
    }
    timed(
        state, [] { return Document(); },
        [&](Document& document) { orvella::bench::crdt::write_shape(document, shape, scale); });
}

// A device saves after an edit: the fork and the edit are not timed, the save is. Each save is of
// the loaded document and one edit, as bench/compare saves the npm libraries': edits kept from
// one iteration to the next made the saved history grow with the iterations (a tenth of the
// people's save at 1x).
void full_save(benchmark::State& state) {
    const EditTarget target = local_edits(state);
    // Not const: a fork commits the original's open transaction first.
    Document loaded = Document::load(saved(state)).value();
    std::size_t bytes = 0;
    std::size_t edits = 0;
    for (auto _ : state) {
        Document document = loaded.fork();
        edit(document, target, edits, edits);
        document.commit();
        ++edits;
        const double start = cpu_seconds();
        bytes = document.save().size();
        state.SetIterationTime(cpu_seconds() - start);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The loaded document is freed after the timing, as bench/compare frees the npm libraries'.
void load(benchmark::State& state) {
    const auto& bytes = saved(state);
    timed(
        state, [] { return std::optional<Document>(); },
        [&](std::optional<Document>& loaded) { loaded.emplace(Document::load(bytes).value()); });
}

// The incremental save a device sends after one edit: what is new since the heads before it.
void save_since_one_edit(benchmark::State& state) {
    const EditTarget target = local_edits(state);
    Document document = Document::load(saved(state)).value();
    std::size_t bytes = 0;
    std::size_t edits = 0;
    for (auto _ : state) {
        const auto before = document.heads();
        edit(document, target, edits, edits);
        document.commit();
        ++edits;
        const double start = cpu_seconds();
        bytes = document.save_since(before).value().size();
        state.SetIterationTime(cpu_seconds() - start);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

// The first save of a document just built in memory, which encodes its whole history.
void first_save_after_build(benchmark::State& state) {
    const Shape shape = shape_of(state);
    const std::size_t scale = scale_of(state);
    timed(
        state,
        [&] {
            Document document;
            orvella::bench::crdt::write_shape(document, shape, scale);
            return document;
        },
        [](Document& document) { benchmark::DoNotOptimize(document.save()); });
}

// The first save of a document just loaded, after one edit (as a device opening its workspace
// and saving its first edit).
void first_save_after_load(benchmark::State& state) {
    const EditTarget target = local_edits(state);
    timed(
        state,
        [&] {
            Document document = Document::load(saved(state)).value();
            edit(document, target, 0, 0);
            document.commit();
            return document;
        },
        [](Document& document) { benchmark::DoNotOptimize(document.save()); });
}

// Merging 500 one-edit changes of another replica into one that made 500 of its own since they
// forked (250 on the same fields); the forks and edits are not timed, the merge alone is.
void merge_one_edit_changes(benchmark::State& state) {
    const EditTarget target = local_edits(state);
    Document base = Document::load(saved(state)).value();
    const auto edited = [&](std::size_t first_entry, std::size_t first_text) {
        Document document = base.fork();
        for (std::size_t index = 0; index < concurrent_edits; ++index) {
            edit(document, target, first_entry + index, first_text + index);
            document.commit();
        }
        return document;
    };
    Document remote = edited(concurrent_edits / 2, concurrent_edits);
    timed(
        state, [&] { return edited(0, 0); }, [&](Document& local) { (void)local.merge(remote); });
}

// A list grown one append per change, each change one operation: the full save of that history,
// timed as its first save, its size that of the save settled.
void list_appends_save(benchmark::State& state, Appended appended) {
    Document document = orvella::bench::crdt::appended_list(appended, scale_of(state));
    timed(
        state, [&] { return document.fork(); },
        [&](Document& copy) { benchmark::DoNotOptimize(copy.save()); });
    state.counters["bytes"] =
        static_cast<double>(orvella::bench::crdt::settle(document).settled.size());
}

// The journal's entry ids in order.
void list_append_ids_save(benchmark::State& state) {
    list_appends_save(state, Appended::entry_ids);
}

void list_append_numbers_save(benchmark::State& state) {
    list_appends_save(state, Appended::numbers);
}

void fork_edit_merge(benchmark::State& state) {
    const EditTarget target = local_edits(state);
    Document base = Document::load(saved(state)).value();
    // The fork is freed after the timing, as bench/compare frees the npm libraries'.
    timed(
        state, [&] { return std::pair(base.fork(), std::optional<Document>()); },
        [&](auto& documents) {
            Document& local = documents.first;
            Document& remote = documents.second.emplace(local.fork());
            // Half of the remote edits overlap the local ones: 250 conflicting fields.
            for (std::size_t index = 0; index < concurrent_edits; ++index) {
                edit(local, target, index, index);
                edit(remote, target, index + concurrent_edits / 2, index + concurrent_edits);
            }
            (void)local.merge(remote);
        });
}

void apply_remote_changes(benchmark::State& state) {
    const EditTarget target = orvella::bench::crdt::remote_edits(shape_of(state), scale_of(state));
    Document base = Document::load(saved(state)).value();
    Document remote = base.fork();
    std::vector<std::vector<std::uint8_t>> changes;
    for (std::size_t index = 0; index < remote_changes; ++index) {
        const auto before = remote.heads();
        // The history gave record i the i-th text: writing it again would change nothing, and a
        // library that drops such writes would then apply nothing at all.
        edit(remote, target, index, remote_changes + index);
        remote.commit();
        changes.push_back(remote.save_since(before).value());
    }
    timed(
        state, [&] { return base.fork(); },
        [&](Document& local) {
            for (const auto& change : changes) {
                (void)local.load_incremental(change);
            }
        });
}

void read_workspace(benchmark::State& state) {
    Document document = Document::load(saved(state)).value();
    for (auto _ : state) {
        benchmark::DoNotOptimize(orvella::bench::crdt::read_every_field(document));
    }
}

// Every history shape at 1, 2 and 4 times the workspace.
void shapes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"history", "scale"});
    for (const int history : {0, 1, 2, 3, 4, 5}) {
        for (const int scale : {1, 2, 4}) {
            benchmark->Args({history, scale});
        }
    }
}

BENCHMARK(build)->Apply(shapes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(full_save)->Apply(shapes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(load)->Apply(shapes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(save_since_one_edit)->Apply(shapes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(first_save_after_build)
    ->Apply(shapes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(first_save_after_load)
    ->Apply(shapes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
BENCHMARK(merge_one_edit_changes)
    ->Apply(shapes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(4);
// One change per append, at 1, 2 and 4 times the entries.
void appends(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"history", "scale"});
    for (const int scale : {1, 2, 4}) {
        benchmark->Args({1, scale});
    }
}

BENCHMARK(list_append_ids_save)
    ->Apply(appends)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(list_append_numbers_save)
    ->Apply(appends)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(2);
BENCHMARK(fork_edit_merge)->Apply(shapes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(apply_remote_changes)->Apply(shapes)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(read_workspace)->Apply(shapes)->Unit(benchmark::kMillisecond);

}  // namespace
