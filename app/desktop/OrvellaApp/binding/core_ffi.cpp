/*
 * Carries framed byte strings between the shell and the core's C interface. Events and responses
 * are framed and sent in, and each answer is checked, copied out and its buffer freed. View
 * segments are instead read in place, so their table is held until the reader drops it. In the
 * other direction the core calls back through a table of plain functions, which find the shell
 * object in a heap box. A malformed frame or table ends the process.
 */
#include "app/desktop/OrvellaApp/binding/core_ffi.hpp"

#include <cstring>
#include <mutex>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaApp/binding/framing.hpp"

namespace orvella::app::binding {
namespace {

using capabilities::shell_panic;

// The core's reference to the shell: a heap box whose address is the callback handle.
struct ShellBox {
    std::shared_ptr<CoreShell> shell;
};

void free_shell(void* object) {
    delete static_cast<ShellBox*>(object);
}

// The copy is a new box sharing the same shell object, so each box can be freed on its own and the
// shell lives until the last one goes. A null handle clones to null.
void* clone_shell(void* object) {
    if (object == nullptr) {
        return nullptr;
    }
    return new ShellBox{static_cast<ShellBox*>(object)->shell};
}

void process_effects(void* object, const std::uint8_t* data, std::size_t length) {
    if (object == nullptr) {
        shell_panic("invalid callback handle");
    }
    const auto payload = frame_payload(std::span<const std::uint8_t>(data, length));
    if (!payload) {
        shell_panic("a request frame shorter than its count");
    }
    // The payload is a view into the core's bytes, not a copy, so the shell must take what it
    // needs before returning.
    static_cast<ShellBox*>(object)->shell->process_effects(*payload);
}

constexpr CoreShellCallbacks callbacks{free_shell, clone_shell, process_effects};

void require_buffer(CoreBuffer buffer) {
    if (buffer.data == nullptr) {
        shell_panic("the core returned no buffer");
    }
}

std::span<const std::uint8_t> payload_of(CoreBuffer buffer) {
    require_buffer(buffer);
    const auto payload = frame_payload(std::span<const std::uint8_t>(buffer.data, buffer.length));
    if (!payload) {
        shell_panic("the core returned a frame shorter than its count");
    }
    return *payload;
}

// Copies the payload out and hands the buffer straight back to the core.
std::vector<std::uint8_t> take(CoreBuffer buffer) {
    // The payload points into the buffer, so the copy must be made before the buffer is freed.
    const auto payload = payload_of(buffer);
    std::vector<std::uint8_t> bytes(payload.begin(), payload.end());
    core_buffer_free(buffer);
    return bytes;
}

// The segments a table lists, each as the core wrote it: a count, then that many records.
std::vector<wire::Segment> segments_of(CoreBuffer table) {
    require_buffer(table);
    std::size_t count = 0;
    if (table.length < sizeof count) {
        shell_panic("the core returned a segment table shorter than its count");
    }
    std::memcpy(&count, table.data, sizeof count);
    // Dividing first keeps a huge count from overflowing the multiplication below. The equality
    // then refuses trailing bytes: a table with room for three records passes only with a count of
    // 3, and a bare count of 0 gives an empty list.
    if (count > (table.length - sizeof count) / sizeof(CoreViewSegment) ||
        table.length != sizeof count + count * sizeof(CoreViewSegment)) {
        shell_panic("the core returned a segment table that does not hold its count of segments");
    }
    std::vector<wire::Segment> segments;
    segments.reserve(count);
    for (std::size_t at = 0; at < count; ++at) {
        CoreViewSegment record{};
        // Copied out because the records follow the count directly and need not be aligned for a
        // direct read.
        std::memcpy(&record, table.data + sizeof count + at * sizeof record, sizeof record);
        if (record.data == nullptr && record.length != 0) {
            shell_panic("the core returned a segment without its bytes");
        }
        // Only the pointer, length and serial are kept; the bytes stay in the core's memory.
        segments.push_back({{record.data, record.length}, record.serial});
    }
    return segments;
}

}  // namespace

CoreFfi::CoreFfi(std::shared_ptr<CoreShell> shell) {
    // Shared by every instance, so a second core in the same process skips registration, which
    // must come before the first callback is created.
    static std::once_flag registered;
    std::call_once(registered, [] { core_shell_callback_register(&callbacks); });
    auto* box = new ShellBox{std::move(shell)};
    const auto pair = core_shell_callback_create(box);
    CoreHandle* created = core_ffi_new(pair);
    if (created == nullptr) {
        // Only a created core owns the box (and frees it through the table).
        delete box;
        shell_panic(std::string("the core could not be created: ") + core_last_error_message());
    }
    handle_.store(created, std::memory_order_release);
}

CoreFfi::~CoreFfi() {
    // The exchange leaves null behind, so the handle is released at most once.
    if (CoreHandle* old = handle_.exchange(nullptr)) {
        core_ffi_release(old);
    }
}

std::vector<std::uint8_t> CoreFfi::update(std::span<const std::uint8_t> event) {
    // The framed copy must stay alive until the core's call returns, since the core is given only
    // its address and size.
    const auto framed = frame(event);
    return take(
        core_ffi_update(handle_.load(std::memory_order_acquire), framed.data(), framed.size()));
}

std::vector<std::uint8_t> CoreFfi::resolve(std::uint32_t request_id,
                                           std::span<const std::uint8_t> response) {
    const auto framed = frame(response);
    return take(core_ffi_resolve(handle_.load(std::memory_order_acquire), request_id, framed.data(),
                                 framed.size()));
}

CoreViewSegments::CoreViewSegments(CoreBuffer table)
    : table_(table), segments_(segments_of(table)) {}

CoreViewSegments::~CoreViewSegments() {
    core_buffer_free(table_);
}

CoreViewSegments CoreFfi::view_segments() {
    // Built in place in the caller, as the type cannot be copied; the table is therefore freed
    // exactly once.
    return CoreViewSegments(core_ffi_view_segments(handle_.load(std::memory_order_acquire)));
}

}  // namespace orvella::app::binding
