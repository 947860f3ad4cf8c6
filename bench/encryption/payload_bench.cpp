// Sealing and opening one age payload of the sizes around where its chunks are split across
// threads, up to the accepted workspace snapshot (2.45 MB) and beyond. Wall time, since the
// threads share the work; the CPU column is the calling thread's alone.
#include <benchmark/benchmark.h>

#include <numeric>
#include <vector>

#include "app/core/encryption/age/file_key.hpp"
#include "app/core/encryption/age/stream.hpp"

namespace {

namespace age = orvella::encryption::age;

std::vector<std::uint8_t> plaintext_of(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

void seal_payload(benchmark::State& state) {
    const auto plaintext = plaintext_of(static_cast<std::size_t>(state.range(0)));
    const auto file_key = age::generate_file_key();
    std::vector<std::uint8_t> payload(age::sealed_payload_size(plaintext.size()));
    for (auto _ : state) {
        age::seal_payload(file_key, plaintext, payload);
        benchmark::DoNotOptimize(payload.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void open_payload(benchmark::State& state) {
    const auto plaintext = plaintext_of(static_cast<std::size_t>(state.range(0)));
    const auto file_key = age::generate_file_key();
    std::vector<std::uint8_t> payload(age::sealed_payload_size(plaintext.size()));
    age::seal_payload(file_key, plaintext, payload);
    for (auto _ : state) {
        auto opened = age::open_payload(file_key, payload);
        benchmark::DoNotOptimize(opened);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void payload_sizes(benchmark::internal::Benchmark* benchmark) {
    for (const std::int64_t size : {256 << 10, 512 << 10, 1 << 20, 2 << 20, 2'454'080, 16 << 20}) {
        benchmark->Arg(size);
    }
    benchmark->Unit(benchmark::kMicrosecond)->UseRealTime();
}

BENCHMARK(seal_payload)->Apply(payload_sizes);
BENCHMARK(open_payload)->Apply(payload_sizes);

}  // namespace
