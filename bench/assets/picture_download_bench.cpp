// A picture download's work in the asset worker, from the request handed to the worker to its
// answer: the identity opened from its passphrase-protected form (protected at the application's
// own work factor), a 512 KiB picture decrypted and its digest checked. `first` is the first
// picture of a session, on a worker that has opened nothing yet; `next` a later one of the same
// session. Wall time, what the download waits for; `derivations` counts the passphrase key
// derivations per download, each of which costs about 0.5 s and 256 MiB of scratch memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/effects/asset/request.hpp"
#include "app/core/effects/asset/response.hpp"
#include "app/core/effects/asset/testing/requests.hpp"
#include "app/core/encryption/age/scrypt.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/runtime/testing/payload.hpp"
#include "app/core/runtime/testing/recording_resolver.hpp"
#include "app/middleware/asset-runtime/asset_handler.hpp"

namespace {

namespace asset = orvella::effects::asset;
using orvella::encryption::hash::HashValue;
using orvella::encryption::passphrase::Identity;
using orvella::encryption::passphrase::Passphrase;
using orvella::encryption::passphrase::PassphrasePayload;
using orvella::runtime::ResolutionHandle;
using orvella::runtime::testing::RecordingResolver;

constexpr std::size_t picture_size = 512 * 1024;
const std::string passphrase = "correct horse battery staple";

std::uint64_t derivations() {
    return orvella::encryption::age::detail::scrypt_derivations().load();
}

// A download, in one session, of a picture encrypted to the identity.
asset::HydrateAssetRequest download_for(const Identity& identity) {
    std::vector<std::uint8_t> content(picture_size);
    for (std::size_t n = 0; n < content.size(); ++n) {
        content[n] = static_cast<std::uint8_t>(n * 31 + 7);
    }
    const auto identifiers = asset::testing::some_identifiers();
    return {{identity.serialize(Passphrase::from_text(std::string(passphrase))).value(),
             PassphrasePayload(passphrase)},
            orvella::encryption::recipient::Recipients({identity.to_recipient()})
                .encrypt(content)
                .value(),
            std::nullopt,
            {identifiers.document_id,
             orvella::documents::assets::AssetContentHash(HashValue::from_bytes(content)),
             std::nullopt},
            identifiers,
            2,
            orvella::effects::document::DocumentTrace::from_task(
                1, orvella::effects::document::SessionId::generate())};
}

// The device's identity and the download, built once.
struct Device {
    Identity identity = Identity::generate();
    asset::HydrateAssetRequest download = download_for(identity);
};

const Device& device() {
    static const Device built;
    return built;
}

// The process keeps the last wrapping key for one more open of its stanza, as a launch's
// identity check hands it to the workspace's open; a picture later in a session finds another
// key kept, or none. A throwaway identity's key takes its place.
void forget_remembered_key() {
    (void)Identity::generate().serialize(Passphrase::from_text(std::string("throwaway")));
}

// One download through the worker, waited for; its time.
double download(orvella::asset_runtime::AssetHandler& worker, RecordingResolver& resolver) {
    const auto answered = resolver.wait_for(0).size();
    const auto started = std::chrono::steady_clock::now();
    worker.handle({device().download}, ResolutionHandle(nullptr));
    const auto answers = resolver.wait_for(answered + 1);
    const auto elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const auto response =
        orvella::runtime::testing::payload_as<asset::AssetResponse>(answers.back().response);
    if (!orvella::get<asset::HydrateAssetResponse>(response.value).result) {
        throw std::runtime_error("the picture did not open");
    }
    return elapsed;
}

void picture_download(benchmark::State& state, bool first_of_session) {
    device();
    auto resolver = std::make_shared<RecordingResolver>();
    std::optional<orvella::asset_runtime::AssetHandler> worker(std::in_place, resolver);
    if (!first_of_session) {
        download(*worker, *resolver);
    }
    std::uint64_t derived = 0;
    for (auto _ : state) {
        if (first_of_session) {
            worker.reset();
            resolver = std::make_shared<RecordingResolver>();
            worker.emplace(resolver);
        }
        forget_remembered_key();
        const auto before = derivations();
        state.SetIterationTime(download(*worker, *resolver));
        derived += derivations() - before;
    }
    state.counters["derivations"] =
        benchmark::Counter(static_cast<double>(derived), benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(picture_download, first, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);
BENCHMARK_CAPTURE(picture_download, next, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6);

}  // namespace
