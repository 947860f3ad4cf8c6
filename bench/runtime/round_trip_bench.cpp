// One update round trip through the C interface (framed event in, requests out through the
// callback, an answer resolved, the view read), beside the same steps run on the model directly,
// so the difference is what the byte interface adds.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <span>
#include <vector>

#include "app/core/effects/wire.hpp"
#include "app/core/model/event.hpp"
#include "app/core/model/model.hpp"
#include "app/core/runtime/runtime.hpp"
#include "app/core/shared/include/orvella_core.h"
#include "app/core/view/view_model.hpp"
#include "lib/wire/wire.hpp"

namespace {

using orvella::effects::time::TimeResponse;
using orvella::effects::time::timezone::Timezone;
using orvella::effects::time::timezone::TimezoneSelection;
using orvella::model::Event;

// Start with a fixed zone, so the step asks the shell for the time and renders.
Event start_event() {
    Event::Start start;
    start.timezone = TimezoneSelection{TimezoneSelection::Overridden{Timezone{Timezone::Utc{}}}};
    return Event{std::move(start)};
}

const TimeResponse now{TimeResponse::Now{orvella::temporal::time::Instant{1'700'000'000, 0}}};

std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(payload.size()), 0, 0, 0};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

struct LastTimeRequest {
    std::uint32_t id = 0;
};

void remember_time_request(void* object, const std::uint8_t* data, std::size_t length) {
    // frame (4), count (8), id (4), effect index (4)
    if (length >= 20 && data[16] == 2) {
        static_cast<LastTimeRequest*>(object)->id =
            static_cast<std::uint32_t>(data[12] | data[13] << 8 | data[14] << 16 | data[15] << 24);
    }
}
void release(void*) {}
void* same(void* object) {
    return object;
}

void RoundTripThroughTheByteInterface(benchmark::State& state) {
    static const CoreShellCallbacks callbacks{release, same, remember_time_request};
    LastTimeRequest last;
    core_shell_callback_register(&callbacks);
    CoreHandle* core = core_ffi_new(core_shell_callback_create(&last));
    const auto event = framed(orvella::wire::encode(start_event()).value());
    const auto answer = framed(orvella::wire::encode(now).value());
    for (auto _ : state) {
        core_buffer_free(core_ffi_update(core, event.data(), event.size()));
        core_buffer_free(core_ffi_resolve(core, last.id, answer.data(), answer.size()));
        const CoreBuffer view = core_ffi_view(core);
        benchmark::DoNotOptimize(view.data);
        core_buffer_free(view);
    }
    core_ffi_release(core);
}

void TheModelsOwnWork(benchmark::State& state) {
    orvella::model::Model model;
    orvella::runtime::Runtime<Event> runtime(
        [&](Event event) { return model.update(std::move(event)); });
    for (auto _ : state) {
        auto requests = runtime.process_event(start_event());
        for (auto& request : requests) {
            if (request.effect.holds<orvella::effects::time::TimeRequest>()) {
                benchmark::DoNotOptimize(runtime.process_answer(
                    *request.answer, orvella::runtime::EffectPayload::of(now)));
            }
        }
        benchmark::DoNotOptimize(orvella::view::ViewModel::from(model));
    }
}

}  // namespace

BENCHMARK(RoundTripThroughTheByteInterface);
BENCHMARK(TheModelsOwnWork);
