// The exported C entries: thin wrappers that check and unframe their input, hand the payload to
// CoreFFI and frame what comes back. No exception crosses this boundary.
#include <array>
#include <atomic>
#include <exception>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "app/core/shared/application_logging/application_logger.hpp"
#include "app/core/shared/ffi/buffers.hpp"
#include "app/core/shared/ffi/core_ffi.hpp"
#include "app/core/shared/ffi/core_shell.hpp"
#include "app/core/shared/ffi/framing.hpp"
#include "app/core/shared/ffi/last_error.hpp"
#include "app/core/shared/include/orvella_core.h"
#include "app/core/shared/logging/panic.hpp"

using orvella::shared::ffi::bytes_buffer;
using orvella::shared::ffi::CoreFFI;
using orvella::shared::ffi::failed_buffer;
using orvella::shared::ffi::set_last_error;

// The shell's one reference to the core. Workers hold the core only weakly, so once release has
// ended them this is the last strong reference.
struct CoreHandle {
    std::shared_ptr<CoreFFI> core;
};

namespace {

// The table registered last, shared by the whole process. A callback handle copies the pointer
// when it is created, so a later registration affects new handles only.
std::atomic<const CoreShellCallbacks*> shell_callbacks{nullptr};
std::atomic<const ApplicationLoggerCallbacks*> logger_callbacks{nullptr};

constexpr auto null_receiver = "core: null class handle";

// The reply of a call that succeeds without a result: four zero bytes, a frame with a count of
// zero. Its data pointer is not null, which is how a caller tells it from a failed call.
CoreBuffer empty_payload() {
    constexpr std::array<std::uint8_t, 4> framed_empty{};
    return bytes_buffer(framed_empty);
}

// Runs an entry's body; an escaping exception is a defect of the core, reported as fatal.
template <class Body>
auto guarded(Body body) noexcept {
    // The handlers give back no value, so they rely on panic not returning.
    try {
        return body();
    } catch (const std::exception& error) {
        orvella::shared::panic(std::string("unexpected exception: ") + error.what());
    } catch (...) {
        orvella::shared::panic("unexpected exception");
    }
}

// The common path of the update and resolve entries. A null handle or a bad frame records a
// message for this thread and returns a buffer without data, before the core is touched. A payload
// that is framed well but cannot be decoded gets as far as CoreFFI, where it is fatal.
template <class Run>
CoreBuffer with_payload(CoreHandle* core, const std::uint8_t* data, std::size_t length, bool copy,
                        Run run) {
    return guarded([&] {
        if (core == nullptr) {
            set_last_error(null_receiver);
            return failed_buffer();
        }
        auto payload = orvella::shared::ffi::unframe(data, length);
        if (!payload) {
            set_last_error(std::move(payload).error());
            return failed_buffer();
        }
        // With a copy, the core no longer reads the caller's memory once it starts to run. Without
        // one the payload is read in place, so the caller's bytes must stay valid and unchanged
        // until the entry returns.
        if (copy) {
            const std::vector<std::uint8_t> owned(payload->begin(), payload->end());
            run(*core->core, std::span<const std::uint8_t>(owned));
        } else {
            run(*core->core, *payload);
        }
        // The requests an update produces reach the shell through its callback, so the reply
        // itself carries nothing.
        return empty_payload();
    });
}

// Joins an object to the table registered for its kind. Without a table both fields are null, the
// object is not taken over, and the entries that accept handles refuse the result.
template <class Callbacks>
CallbackHandle pair_with(void* object, const std::atomic<const Callbacks*>& slot) {
    // Pairs with the store made at registration, so that what was written to the table before it
    // was registered is visible here on any thread.
    const Callbacks* table = slot.load(std::memory_order_acquire);
    if (table == nullptr) {
        return CallbackHandle{nullptr, nullptr};
    }
    return CallbackHandle{object, table};
}

}  // namespace

extern "C" {

// Keeps the pointer alone and returns it unchanged: the table must live as long as any handle or
// core made with it.
const CoreShellCallbacks* core_shell_callback_register(const CoreShellCallbacks* table) {
    shell_callbacks.store(table, std::memory_order_seq_cst);
    return table;
}

CallbackHandle core_shell_callback_create(void* object) {
    return pair_with(object, shell_callbacks);
}

// On success the core owns the shell's object and gives it back through the table's free entry.
// When the handle is refused, the object stays with the caller.
CoreHandle* core_ffi_new(CallbackHandle shell) {
    return guarded([&]() -> CoreHandle* {
        if (shell.object == nullptr || shell.table == nullptr) {
            set_last_error("shell: null callback handle");
            return nullptr;
        }
        auto foreign = std::make_unique<orvella::shared::ffi::ForeignCoreShell>(
            shell.object, static_cast<const CoreShellCallbacks*>(shell.table));
        auto* handle = new CoreHandle();
        handle->core = CoreFFI::create(std::move(foreign));
        return handle;
    });
}

CoreBuffer core_ffi_update(CoreHandle* core, const std::uint8_t* data, std::size_t length) {
    return with_payload(
        core, data, length, false,
        [](CoreFFI& ffi, std::span<const std::uint8_t> event) { ffi.update(event); });
}

CoreBuffer core_ffi_update_bytes(CoreHandle* core, const std::uint8_t* data, std::size_t length) {
    return with_payload(
        core, data, length, true,
        [](CoreFFI& ffi, std::span<const std::uint8_t> event) { ffi.update(event); });
}

// The identifier is the one sent with the request. If no request waits under it the call is fatal
// and does not come back as a failed buffer.
CoreBuffer core_ffi_resolve(CoreHandle* core, std::uint32_t request_id, const std::uint8_t* data,
                            std::size_t length) {
    return with_payload(core, data, length, false,
                        [request_id](CoreFFI& ffi, std::span<const std::uint8_t> response) {
                            ffi.resolve(request_id, response);
                        });
}

CoreBuffer core_ffi_resolve_bytes(CoreHandle* core, std::uint32_t request_id,
                                  const std::uint8_t* data, std::size_t length) {
    return with_payload(core, data, length, true,
                        [request_id](CoreFFI& ffi, std::span<const std::uint8_t> response) {
                            ffi.resolve(request_id, response);
                        });
}

CoreBuffer core_ffi_view(CoreHandle* core) {
    return guarded([&] {
        if (core == nullptr) {
            set_last_error(null_receiver);
            return failed_buffer();
        }
        // The view already starts with its byte count, so it is copied as it stands. The caller
        // owns the buffer until it passes it to core_buffer_free.
        return bytes_buffer(core->core->view());
    });
}

CoreBuffer core_ffi_view_segments(CoreHandle* core) {
    return guarded([&] {
        if (core == nullptr) {
            set_last_error(null_receiver);
            return failed_buffer();
        }
        // This buffer has no four-byte frame: it holds a count of native size, then one record per
        // segment. The records point into segments the buffer keeps, so they must not be followed
        // after it is freed.
        return orvella::shared::ffi::segment_table_buffer(core->core->view_segments());
    });
}

void core_ffi_release(CoreHandle* core) {
    if (core == nullptr) {
        return;
    }
    guarded([&] {
        // Stopping comes first: a worker still inside a call may hold a strong reference for a
        // moment, and the core would then outlive the handle deleted below.
        core->core->shut_down();
        delete core;
    });
}

void core_buffer_free(CoreBuffer buffer) {
    orvella::shared::ffi::free_buffer(buffer);
}

const ApplicationLoggerCallbacks* application_logger_callback_register(
    const ApplicationLoggerCallbacks* table) {
    logger_callbacks.store(table, std::memory_order_seq_cst);
    return table;
}

CallbackHandle application_logger_callback_create(void* object) {
    return pair_with(object, logger_callbacks);
}

std::uint32_t connect_application_logger(CallbackHandle logger) {
    return guarded([&]() -> std::uint32_t {
        if (logger.object == nullptr || logger.table == nullptr) {
            set_last_error("logger: null callback handle");
            return CORE_STATUS_NULL_HANDLE;
        }
        orvella::shared::application_logging::install(
            logger.object, static_cast<const ApplicationLoggerCallbacks*>(logger.table));
        return CORE_STATUS_SUCCESS;
    });
}

// Points into this thread's stored text, so it holds until the next failure recorded on the
// thread. A success does not clear it: read it only after a call that failed.
const char* core_last_error_message(void) {
    return orvella::shared::ffi::last_error();
}

}  // extern "C"
