/*
 * The core's byte interface. Everything crosses as bytes: events and effect answers go in as
 * framed payloads (a u32 little-endian byte count N followed by N bytes), effect requests come
 * out one at a time through the registered shell callback, and the view model is read on demand.
 *
 * Calling order: register the shell-callback table, create a callback handle from the effect
 * handler, create the core, then any number of update, resolve and view calls, and one release.
 * Every returned buffer is given back with core_buffer_free once read. A failed call returns a
 * buffer whose data is NULL; the reason is kept per thread (core_last_error_message).
 */
#ifndef ORVELLA_CORE_H
#define ORVELLA_CORE_H

#include <stddef.h>
#include <stdint.h>

/* Marks the entry points, the only symbols the core's shared library exports. */
#if defined(__GNUC__)
#define ORVELLA_CORE_API __attribute__((visibility("default")))
#else
#define ORVELLA_CORE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CoreBuffer {
    uint8_t* data;    /* NULL marks a failed call */
    size_t length;    /* number of valid bytes */
    size_t capacity;  /* the core's own count, not room after data: non-zero for a buffer to free */
    size_t alignment; /* always 1 (a segment table's data is also aligned for its records) */
} CoreBuffer;

/*
 * One segment of a view model read in segments (core_ffi_view_segments). A serial of 0 marks bytes
 * written for that call alone; any other serial names the bytes the core encoded once of a shared
 * part of the view model and refers to where they lie: no other bytes get that serial while the
 * process lives, so a shell that decoded a part from the whole of such a segment may keep what it
 * decoded when a segment of that serial comes again at the same place, without reading it.
 */
typedef struct CoreViewSegment {
    const uint8_t* data;
    size_t length;
    uint64_t serial;
} CoreViewSegment;

typedef struct CoreHandle CoreHandle;

/* A foreign object paired with the callback table registered before the pair was made. */
typedef struct CallbackHandle {
    void* object;
    const void* table;
} CallbackHandle;

typedef struct CoreShellCallbacks {
    void (*free)(void* object);
    void* (*clone)(void* object);
    /* One encoded request list, framed with its own byte count; valid only during the call. */
    void (*process_effects)(void* object, const uint8_t* data, size_t length);
} CoreShellCallbacks;

typedef struct ApplicationLoggerCallbacks {
    void (*free)(void* object);
    void* (*clone)(void* object);
    /* Three texts, each framed as a u32 little-endian byte count and its UTF-8 bytes. */
    void (*log)(void* object, const uint8_t* first, size_t first_length, const uint8_t* second,
                size_t second_length, const uint8_t* third, size_t third_length);
} ApplicationLoggerCallbacks;

enum { CORE_STATUS_SUCCESS = 0, CORE_STATUS_NULL_HANDLE = 3 };

ORVELLA_CORE_API const CoreShellCallbacks* core_shell_callback_register(
    const CoreShellCallbacks* table);
ORVELLA_CORE_API CallbackHandle core_shell_callback_create(void* object);

ORVELLA_CORE_API CoreHandle* core_ffi_new(CallbackHandle shell);
ORVELLA_CORE_API CoreBuffer core_ffi_update(CoreHandle* core, const uint8_t* data, size_t length);
ORVELLA_CORE_API CoreBuffer core_ffi_resolve(CoreHandle* core, uint32_t request_id,
                                             const uint8_t* data, size_t length);
ORVELLA_CORE_API CoreBuffer core_ffi_update_bytes(CoreHandle* core, const uint8_t* data,
                                                  size_t length);
ORVELLA_CORE_API CoreBuffer core_ffi_resolve_bytes(CoreHandle* core, uint32_t request_id,
                                                   const uint8_t* data, size_t length);
ORVELLA_CORE_API CoreBuffer core_ffi_view(CoreHandle* core);
/*
 * The same view model in segments, its unchanged parts referred to rather than copied: the buffer,
 * aligned for the records, holds a size_t segment count P followed by P CoreViewSegment records,
 * and the segments' bytes, read in order, are core_ffi_view's payload (without its frame). Every
 * segment stays valid until the buffer is given back with core_buffer_free. Fails as core_ffi_view
 * does.
 */
ORVELLA_CORE_API CoreBuffer core_ffi_view_segments(CoreHandle* core);
/*
 * Ends the core: returns once its worker threads have ended and the shell's object has been given
 * back through the callback table's free entry. Not to be called from within a callback.
 */
ORVELLA_CORE_API void core_ffi_release(CoreHandle* core);
ORVELLA_CORE_API void core_buffer_free(CoreBuffer buffer);

ORVELLA_CORE_API const ApplicationLoggerCallbacks* application_logger_callback_register(
    const ApplicationLoggerCallbacks* table);
ORVELLA_CORE_API CallbackHandle application_logger_callback_create(void* object);
ORVELLA_CORE_API uint32_t connect_application_logger(CallbackHandle logger);

/*
 * The calling thread's last failure text, NUL-terminated, or NULL when none was recorded. Valid
 * until the next failing call on this thread.
 */
ORVELLA_CORE_API const char* core_last_error_message(void);

#ifdef __cplusplus
}
#endif

#endif /* ORVELLA_CORE_H */
