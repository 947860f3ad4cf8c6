// Encode and decode throughput of the wire codec, in bytes of wire format per second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "bench/wire/bench_types.hpp"

namespace orvella::wire::bench {
namespace {

constexpr std::size_t entry_count = 10'000;
constexpr std::size_t large_size = std::size_t{1} << 20;

Entries many_entries() {
    Entries entries;
    for (std::size_t i = 0; i < entry_count; ++i) {
        Entry entry;
        entry.id = i;
        // The text before the number is 53 bytes, as the accented letter takes two, and the number
        // adds at most four digits. So the resize to 60 only pads with dots and cuts nothing off.
        entry.title =
            "Quarterly review of the caf\xC3\xA9 supply contract, entry " + std::to_string(i);
        entry.title.resize(60, '.');
        if (i % 2 == 0) {
            entry.note = "follow up with the supplier";
        }
        // The cast wraps at 256, so entry 300 is filled with the byte 44.
        entry.payload.assign(100, static_cast<std::uint8_t>(i));
        entry.archived = i % 3 == 0;
        entries.entries.push_back(std::move(entry));
    }
    return entries;
}

Attachment large_attachment() {
    Attachment attachment;
    // Whole 40-byte sentences are added, so no three-byte sign is cut: the text stops at 1,048,600
    // bytes, 24 past 1 MiB.
    while (attachment.text.size() < large_size) {
        attachment.text += "Plain text with an occasional \xE2\x82\xAC sign. ";
    }
    attachment.bytes.assign(large_size, 0x5A);
    return attachment;
}

Side side_of(const benchmark::State& state) {
    return state.range(0) == 0 ? Side::core : Side::shell;
}

template <class T>
void run_encode(benchmark::State& state, const T& value) {
    // The side is read once, before timing starts.
    const Side side = side_of(state);
    std::size_t size = 0;
    for (auto _ : state) {
        auto bytes = encode(value, side);
        // Kept outside the loop because the total is worked out after it; value and side stay the
        // same, so the last size stands for each iteration.
        size = bytes->size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

template <class T>
void run_decode(benchmark::State& state, const T& value) {
    const Side side = side_of(state);
    // Encoded once, untimed, and under the same side that decodes it, so the loop measures
    // decoding alone.
    const auto bytes = encode(value, side).value();
    for (auto _ : state) {
        auto decoded = decode<T>(bytes, side);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void EncodeEntries(benchmark::State& state) {
    run_encode(state, many_entries());
}
void DecodeEntries(benchmark::State& state) {
    run_decode(state, many_entries());
}
void EncodeLargePayload(benchmark::State& state) {
    run_encode(state, large_attachment());
}
void DecodeLargePayload(benchmark::State& state) {
    run_decode(state, large_attachment());
}

// Argument 0 is the core's rules, 1 the shell's.
BENCHMARK(EncodeEntries)->Arg(0)->Arg(1);
BENCHMARK(DecodeEntries)->Arg(0)->Arg(1);
BENCHMARK(EncodeLargePayload)->Arg(0)->Arg(1);
BENCHMARK(DecodeLargePayload)->Arg(0)->Arg(1);

}  // namespace
}  // namespace orvella::wire::bench
