// orvella-demo: a minimal shell. It creates the core through its C interface, sends the start
// event, prints every effect request it receives, answers the time requests with the clock and
// releases the core.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "app/core/effects/wire.hpp"
#include "app/core/model/event.hpp"
#include "app/core/shared/ffi/native_effect.hpp"
#include "app/core/shared/include/orvella_core.h"
#include "app/core/view/view_model.hpp"
#include "lib/wire/wire.hpp"

namespace {

using orvella::shared::ffi::Requests;

// Time requests wait here until the core's call returns: the shell answers on its main loop.
struct Shell {
    // Identifiers still to be answered. process_effects appends them and main takes them off the
    // end, so the latest request is answered first.
    std::vector<std::uint32_t> time_requests;
};

// The index is the position of the request's alternative in the effect variant, so the table has
// to keep that order and the index has to stay below ten.
const char* kind_name(std::size_t index) {
    static constexpr const char* names[] = {
        "render",           "http",    "time",      "secret",     "device",
        "serverSentEvents", "storage", "clipboard", "navigation", "commandFeed"};
    return names[index];
}

void process_effects(void* object, const std::uint8_t* data, std::size_t length) {
    auto* shell = static_cast<Shell*>(object);
    const std::span<const std::uint8_t> framed(data, length);
    // Data and length already delimit the list, so the four bytes of the frame's count are skipped
    // without being read.
    auto requests = orvella::wire::decode<Requests>(framed.subspan(4), orvella::wire::Side::shell);
    if (!requests) {
        std::printf("undecodable request batch: %s\n", requests.error().message.c_str());
        return;
    }
    for (const auto& request : requests->value) {
        std::printf("request %u: %s\n", request.id, kind_name(request.effect.value.index()));
        // Index 2 is "time" in the table above. Requests of the other kinds are printed and get no
        // answer here.
        if (request.effect.value.index() == 2) {
            shell->time_requests.push_back(request.id);
        }
    }
}

// The shell object is a local of main, so there is nothing to free when the core gives it back.
void release_shell(void*) {}
void* same_shell(void* object) {
    return object;
}

// Puts the payload's size ahead of it in four bytes, lowest first: a payload of 300 bytes starts
// with 44, 1, 0, 0.
std::vector<std::uint8_t> framed(std::vector<std::uint8_t> payload) {
    std::vector<std::uint8_t> bytes(4);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(payload.size() >> (8 * i));
    }
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}

// Consumes the reply: it is freed on both paths, and freeing a failed one, which has no data, does
// nothing.
bool succeeded(CoreBuffer reply) {
    const bool ok = reply.data != nullptr;
    if (!ok) {
        std::printf("core refused the call: %s\n", core_last_error_message());
    }
    core_buffer_free(reply);
    return ok;
}

}  // namespace

int main() {
    // Registration stores this address and not a copy, and the core calls through it until its
    // release, so the table must outlive the core.
    static const CoreShellCallbacks callbacks{release_shell, same_shell, process_effects};
    Shell shell;
    // Has to come before the handle is created: without a registered table the handle is null and
    // core_ffi_new refuses it.
    core_shell_callback_register(&callbacks);
    CoreHandle* core = core_ffi_new(core_shell_callback_create(&shell));
    if (core == nullptr) {
        std::printf("could not create the core: %s\n", core_last_error_message());
        return 1;
    }

    using orvella::model::Event;
    const auto start = framed(orvella::wire::encode(Event{Event::Start{}}).value());
    std::printf("sending the start event\n");
    bool ok = succeeded(core_ffi_update(core, start.data(), start.size()));

    // Resolving one request can make the core send more from inside the call, and these land in
    // the same vector, so the loop runs until it is empty.
    while (ok && !shell.time_requests.empty()) {
        const auto id = shell.time_requests.back();
        shell.time_requests.pop_back();
        using orvella::effects::time::TimeResponse;
        const TimeResponse now{TimeResponse::Now{
            orvella::temporal::time::Instant::from(std::chrono::system_clock::now())}};
        const auto answer = framed(orvella::wire::encode(now).value());
        std::printf("answering request %u with the current time\n", id);
        ok = succeeded(core_ffi_resolve(core, id, answer.data(), answer.size()));
    }

    const CoreBuffer view = core_ffi_view(core);
    if (view.data != nullptr) {
        const auto model = orvella::wire::decode<orvella::view::ViewModel>(
            std::span<const std::uint8_t>(view.data + 4, view.length - 4),
            orvella::wire::Side::shell);
        std::printf("view model: %s\n", model ? orvella::wire::debug_string(*model).c_str()
                                              : model.error().message.c_str());
    }
    core_buffer_free(view);
    core_ffi_release(core);
    std::printf("core released\n");
    return ok ? 0 : 1;
}
