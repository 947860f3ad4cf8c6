// Opens a saved workspace as a device does on start: a fresh process loads the save and reads
// every field. Run under `/usr/bin/time -v` for the peak memory of that process.
//
//   orvella_crdt_open save one|per-record|device|people|notes|log SCALE FILE
//                                                      writes the full save of a shape, saved
//                                                      until it settled, and prints its saves
//   orvella_crdt_open save ids|numbers SCALE FILE      the same of a list grown one append per
//                                                      change (entry ids or numbers)
//   orvella_crdt_open open FILE                        loads it, reads every field, prints times
//   orvella_crdt_open baseline                         opens a document of one field as `open`
//                                                      does: the memory every run has before its
//                                                      save's data
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/crdt/workspace_saves.hpp"

namespace {

using orvella::bench::crdt::Appended;
using orvella::bench::crdt::cpu_milliseconds;
using orvella::bench::crdt::Shape;
using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

orvella::bench::crdt::SettledSaves saved(std::string_view shape, std::size_t scale) {
    if (shape == "ids" || shape == "numbers") {
        auto document = orvella::bench::crdt::appended_list(
            shape == "ids" ? Appended::entry_ids : Appended::numbers, scale);
        return orvella::bench::crdt::settle(document);
    }
    return orvella::bench::crdt::settled_shape(shape == "one"          ? Shape::one
                                               : shape == "per-record" ? Shape::per_record
                                               : shape == "device"     ? Shape::device
                                               : shape == "notes"      ? Shape::notes
                                               : shape == "log"        ? Shape::log
                                                                       : Shape::people,
                                               scale);
}

// Writes the settled save, and prints the sizes of the first and the settled saves and the CPU
// time of each save it took.
int save(std::string_view shape, std::string_view scale, const char* path) {
    const auto saves =
        saved(shape, static_cast<std::size_t>(std::strtoul(scale.data(), nullptr, 10)));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(saves.settled.data()),
              static_cast<std::streamsize>(saves.settled.size()));
    std::printf("{\"first_bytes\": %zu, \"bytes\": %zu, \"saves\": %zu, \"cpu_ms\": [",
                saves.first.size(), saves.settled.size(), saves.cpu_ms.size());
    for (std::size_t index = 0; index < saves.cpu_ms.size(); ++index) {
        std::printf(index == 0 ? "%.1f" : ", %.1f", saves.cpu_ms[index]);
    }
    std::printf("]}\n");
    return out ? 0 : 1;
}

// At its exact size, as a device reads its file: grown from a stream, the buffer took up to twice
// the save's size at the peak of the open.
std::vector<std::uint8_t> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return {};
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

int open(const char* path) {
    std::vector<std::uint8_t> bytes = read_file(path);
    const std::size_t size = bytes.size();
    const auto start = Clock::now();
    const double cpu_start = cpu_milliseconds();
    // Handed over, as a device hands over the file it read.
    auto document = orvella::crdt::Document::load(std::move(bytes));
    if (!document) {
        std::fprintf(stderr, "the save does not load\n");
        return 1;
    }
    const double load_ms = milliseconds_since(start);
    const double load_cpu_ms = cpu_milliseconds() - cpu_start;
    const auto read_start = Clock::now();
    const double read_cpu_start = cpu_milliseconds();
    const std::size_t fields = orvella::bench::crdt::read_every_field(*document);
    const double read_ms = milliseconds_since(read_start);
    const double read_cpu_ms = cpu_milliseconds() - read_cpu_start;
    std::printf(
        "{\"bytes\": %zu, \"load_ms\": %.1f, \"load_cpu_ms\": %.1f, \"read_ms\": %.1f, "
        "\"read_cpu_ms\": %.1f, \"fields\": %zu}\n",
        size, load_ms, load_cpu_ms, read_ms, read_cpu_ms, fields);
    return 0;
}

// What every open holds before its save's data: a document of one field opened as `open` opens a
// file, from reading the file to printing its times. The npm libraries' baseline has their module
// loaded and instantiated, and Node has its file reading running before any script; ours pages in
// the same: the library's code an open runs (0.66 MB, left out, was a sixth of the people's budget
// at 1x) and the file reading and printing of `open` (0.6 MB more, counted before on our side
// only). A save that small is read on one thread: the reading thread's code still counts.
int baseline() {
    using orvella::crdt::ObjectKind;
    orvella::crdt::Document written;
    const auto collection = written.put_object(orvella::crdt::root, "people", ObjectKind::map);
    const auto record =
        collection ? written.put_object(*collection, "a", ObjectKind::map) : collection;
    if (!record || !written.put(*record, "name", std::string_view("a"))) {
        return 1;
    }
    written.commit();
    const auto bytes = written.save();
    char path[] = "/tmp/orvella_crdt_open_baseline_XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) {
        return 1;
    }
    const bool stored =
        write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(file);
    const int opened = stored ? open(path) : 1;
    unlink(path);
    return opened;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "save" &&
        (args[1] == "one" || args[1] == "per-record" || args[1] == "device" ||
         args[1] == "people" || args[1] == "notes" || args[1] == "log" || args[1] == "ids" ||
         args[1] == "numbers")) {
        return save(args[1], args[2], argv[4]);
    }
    if (args.size() == 1 && args[0] == "baseline") {
        return baseline();
    }
    if (args.size() == 2 && args[0] == "open") {
        return open(argv[2]);
    }
    std::fprintf(stderr,
                 "usage: orvella_crdt_open save one|per-record|device|people|notes|log|ids|numbers "
                 "SCALE FILE "
                 "| open FILE | baseline\n");
    return 2;
}
