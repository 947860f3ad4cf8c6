// The passphrase key derivation at the identity's cost (N = 2^18, r = 8, p = 1, 256 MiB): ours,
// libsodium's (which derived it before) and OpenSSL's through Python's hashlib with glibc's
// allocator on huge pages, each timed in CPU time (user and system: the first touch of the
// scratch memory is system time) and each with fresh scratch memory.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/core/encryption/age/hkdf.hpp"
#include "app/core/encryption/age/scrypt_kdf.hpp"

namespace {

namespace age = orvella::encryption::age;

constexpr std::uint32_t log2_n = 18;
constexpr std::uint32_t block_size = 8;
constexpr int iterations = 3;
constexpr int repetitions = 5;
const std::string passphrase = "correct horse battery staple";
const std::string salt = "age-encryption.org/v1/scryptABCDEFGHIJKLMNOP";

double cpu_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Derive>
void time_cpu(benchmark::State& state, Derive derive) {
    for (auto _ : state) {
        const double started = cpu_seconds();
        derive();
        state.SetIterationTime(cpu_seconds() - started);
    }
}

void scrypt_derivation(benchmark::State& state) {
    const auto kernel = state.range(0) != 0 ? age::RomixKernel::Avx2 : age::RomixKernel::Sse2;
    if (!age::romix_kernel_supported(kernel)) {
        state.SkipWithError("this processor lacks the kernel's instructions");
        return;
    }
    time_cpu(state, [&] {
        auto key = age::scrypt_with(kernel, age::text_bytes(passphrase), age::text_bytes(salt),
                                    {log2_n, block_size, 1}, 32);
        benchmark::DoNotOptimize(key);
    });
}

void scrypt_derivation_libsodium(benchmark::State& state) {
    time_cpu(state, [&] {
        std::uint8_t key[32];
        benchmark::DoNotOptimize(crypto_pwhash_scryptsalsa208sha256_ll(
            age::text_bytes(passphrase).data(), passphrase.size(), age::text_bytes(salt).data(),
            salt.size(), std::uint64_t{1} << log2_n, block_size, 1, key, sizeof key));
    });
}

// One Python process per repetition: a first, untimed call warms its allocator, then each call
// is timed there with its own process CPU clock.
std::vector<double> openssl_cpu_seconds(std::int64_t calls) {
    const std::string script =
        "import hashlib, time\n"
        "def derive(): hashlib.scrypt(b'" +
        passphrase + "', salt=b'" + salt + "', n=2**" + std::to_string(log2_n) +
        ", r=8, p=1, maxmem=2**30, dklen=32)\n"
        "derive()\n"
        "for _ in range(" +
        std::to_string(calls) +
        "):\n"
        "    started = time.process_time(); derive(); print(time.process_time() - started)\n";
    const std::string command =
        "GLIBC_TUNABLES=glibc.malloc.hugetlb=1 python3 -c \"" + script + "\"";
    std::vector<double> seconds;
    if (FILE* output = popen(command.c_str(), "r")) {
        double value = 0;
        while (std::fscanf(output, "%lf", &value) == 1) {
            seconds.push_back(value);
        }
        pclose(output);
    }
    return seconds;
}

void scrypt_derivation_openssl(benchmark::State& state) {
    const auto seconds = openssl_cpu_seconds(state.max_iterations);
    if (seconds.size() != static_cast<std::size_t>(state.max_iterations)) {
        state.SkipWithError("python3 with hashlib.scrypt did not run");
        return;
    }
    std::size_t call = 0;
    for (auto _ : state) {
        state.SetIterationTime(seconds[call++]);
    }
}

void configure(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)
        ->Iterations(iterations)
        ->Repetitions(repetitions)
        ->UseManualTime()
        ->DisplayAggregatesOnly(true);
}

BENCHMARK(scrypt_derivation)->ArgName("avx2")->Arg(1)->Arg(0)->Apply(configure);
BENCHMARK(scrypt_derivation_openssl)->Apply(configure);
BENCHMARK(scrypt_derivation_libsodium)->Apply(configure);

}  // namespace
