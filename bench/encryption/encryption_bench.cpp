// Encrypting and decrypting 1 GiB to one recipient, in memory, beside the age command-line tool
// on the same data and the same machine (files on a memory-backed folder where there is one, and
// output to /dev/null, so the tool is not slowed by a disk).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <optional>
#include <vector>

#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/testing/age_tool.hpp"
#include "tests/support/temporary_folder.hpp"

namespace {

using orvella::encryption::encrypted_payload::EncryptedPayload;
using orvella::encryption::passphrase::Identity;
using orvella::encryption::recipient::Recipients;
namespace interop = orvella::encryption::interop;

constexpr std::size_t one_gib = std::size_t{1} << 30;
constexpr int iterations = 3;

struct Fixture {
    Identity identity = Identity::generate();
    std::vector<std::uint8_t> plaintext;
    std::optional<EncryptedPayload> payload;

    Fixture() : plaintext(one_gib) {
        std::iota(plaintext.begin(), plaintext.end(), std::uint8_t{0});
        payload = *Recipients({identity.to_recipient()}).encrypt(plaintext);
        // The first touch of fresh memory on a virtual machine costs far more than any later
        // one; measure the steady state of a running process, as the tool's warm page cache is.
        benchmark::DoNotOptimize(identity.decrypt(*payload));
    }
};

Fixture& fixture() {
    static Fixture instance;
    return instance;
}

// The tool's inputs: the plaintext, its own encryption of it and the identity file.
struct ToolFiles {
    orvella::testing::support::TemporaryFolder folder{"orvella-age",
                                                      std::filesystem::exists("/dev/shm")
                                                          ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path()};
    std::string plaintext = folder.file("plaintext").string();
    std::string encrypted = folder.file("encrypted.age").string();
    std::string identity = folder.file("identity.key").string();

    ToolFiles() {
        interop::write_file(plaintext, fixture().plaintext);
        interop::write_file(identity, fixture().identity.expose_secret() + "\n");
        interop::run_tool({"/usr/bin/age", "-r", fixture().identity.to_recipient().to_string(),
                           "-o", encrypted, plaintext});
    }
};

ToolFiles& tool_files() {
    static ToolFiles instance;
    return instance;
}

void record_gib(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * one_gib));
}

void time_tool(benchmark::State& state, const std::vector<std::string>& arguments) {
    if (!interop::age_tool_available()) {
        state.SkipWithError("the age tool is not installed");
        return;
    }
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const auto run = interop::run_tool(arguments);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        if (run.exit_code != 0) {
            state.SkipWithError(run.output.c_str());
            return;
        }
    }
    record_gib(state);
}

void encrypt_ours(benchmark::State& state) {
    const Recipients recipients({fixture().identity.to_recipient()});
    for (auto _ : state) {
        auto payload = recipients.encrypt(fixture().plaintext);
        benchmark::DoNotOptimize(payload);
    }
    record_gib(state);
}

void decrypt_ours(benchmark::State& state) {
    for (auto _ : state) {
        auto plaintext = fixture().identity.decrypt(*fixture().payload);
        benchmark::DoNotOptimize(plaintext);
    }
    record_gib(state);
}

void encrypt_age_tool(benchmark::State& state) {
    time_tool(state, {"/usr/bin/age", "-r", fixture().identity.to_recipient().to_string(), "-o",
                      "/dev/null", tool_files().plaintext});
}

void decrypt_age_tool(benchmark::State& state) {
    time_tool(state, {"/usr/bin/age", "-d", "-i", tool_files().identity, "-o", "/dev/null",
                      tool_files().encrypted});
}

BENCHMARK(encrypt_ours)->Unit(benchmark::kMillisecond)->Iterations(iterations);
BENCHMARK(encrypt_age_tool)->Unit(benchmark::kMillisecond)->Iterations(iterations)->UseManualTime();
BENCHMARK(decrypt_ours)->Unit(benchmark::kMillisecond)->Iterations(iterations);
BENCHMARK(decrypt_age_tool)->Unit(benchmark::kMillisecond)->Iterations(iterations)->UseManualTime();

}  // namespace
