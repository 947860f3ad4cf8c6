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

/* What connect_application_logger returns. */
enum { CORE_STATUS_SUCCESS = 0, CORE_STATUS_NULL_HANDLE = 3 };

/**
 * Registers the shell's callback table; later handles pair their object with it.
 *
 * @param table the table; the core keeps the pointer, not a copy, so it must outlive every core
 *              made with it (static storage in practice). A second call replaces it for the
 *              handles made afterwards.
 * @return `table` itself.
 */
ORVELLA_CORE_API const CoreShellCallbacks* core_shell_callback_register(
    const CoreShellCallbacks* table);

/**
 * Pairs the shell's object with the table registered last.
 *
 * @param object the shell's effect handler, passed back to every callback of the table.
 * @return the pair, or {NULL, NULL} when no table has been registered yet. Nothing is allocated:
 *         the object stays the shell's until core_ffi_new takes it.
 */
ORVELLA_CORE_API CallbackHandle core_shell_callback_create(void* object);

/**
 * Creates a core that sends its effect requests to `shell`.
 *
 * @param shell a pair made by core_shell_callback_create. The core takes the object: it calls
 *              the table's process_effects with it, during update and resolve calls on the
 *              caller's thread and from the core's worker threads when their answers ask for
 *              more, and gives it back through the table's free entry once, when the core is
 *              released. The clone entry is never called.
 * @return the core, owned by the caller until core_ffi_release; NULL when the pair's object or
 *         table is NULL ("shell: null callback handle", the object then stays the shell's).
 */
ORVELLA_CORE_API CoreHandle* core_ffi_new(CallbackHandle shell);

/**
 * Feeds one event to the core. The shell-bound requests of the step it starts leave through
 * process_effects before this returns; identity, document and asset requests go to the core's
 * worker threads, and a time-zone request is answered inside the core.
 *
 * @param core the core; NULL fails ("core: null class handle").
 * @param data a framed encoded event, read during the call only and still the caller's; bytes
 *             after the frame are ignored. NULL with a non-zero length, a length under four or a
 *             count beyond the bytes given fails with the text naming it. An event the core
 *             cannot decode breaks the contract: one "core panic: ..." record, then abort.
 * @param length the number of bytes at `data`.
 * @return a buffer holding a framed empty payload (four zero bytes), or the failed buffer (data
 *         NULL, reason in core_last_error_message). The caller owns it either way and gives it
 *         back with core_buffer_free.
 */
ORVELLA_CORE_API CoreBuffer core_ffi_update(CoreHandle* core, const uint8_t* data, size_t length);

/**
 * Answers the shell-bound request `request_id` (its identifier in the request list); the
 * shell-bound requests of the step it starts leave through process_effects before this returns.
 *
 * @param core the core; NULL fails ("core: null class handle").
 * @param request_id the pending request answered. An identifier the core is not waiting for
 *                   (never issued, or a one-answer request already answered) is fatal, as is an
 *                   answer it cannot decode for that request: "core panic: ...", then abort. A
 *                   late answer to a stream that has ended is logged and ignored.
 * @param data the framed encoded answer, read during the call only; framing faults fail as in
 *             core_ffi_update.
 * @param length the number of bytes at `data`.
 * @return as core_ffi_update: a framed empty payload or the failed buffer, the caller's to free.
 */
ORVELLA_CORE_API CoreBuffer core_ffi_resolve(CoreHandle* core, uint32_t request_id,
                                             const uint8_t* data, size_t length);

/**
 * As core_ffi_update, but the payload is first copied into the core's own storage and only the
 * copy is decoded: the caller's bytes are read once, before anything else runs.
 *
 * @return as core_ffi_update, the caller's to free with core_buffer_free.
 */
ORVELLA_CORE_API CoreBuffer core_ffi_update_bytes(CoreHandle* core, const uint8_t* data,
                                                  size_t length);

/**
 * As core_ffi_resolve, but the answer's payload is first copied into the core's own storage and
 * only the copy is decoded.
 *
 * @return as core_ffi_resolve, the caller's to free with core_buffer_free.
 */
ORVELLA_CORE_API CoreBuffer core_ffi_resolve_bytes(CoreHandle* core, uint32_t request_id,
                                                   const uint8_t* data, size_t length);

/**
 * Reads the current view model.
 *
 * @param core the core; NULL fails ("core: null class handle").
 * @return the framed encoded view model (a u32 byte count, then the payload), owned by the
 *         caller and given back with core_buffer_free; or the failed buffer.
 */
ORVELLA_CORE_API CoreBuffer core_ffi_view(CoreHandle* core);

/**
 * The same view model in segments, its unchanged parts referred to rather than copied: the buffer,
 * aligned for the records, holds a size_t segment count P followed by P CoreViewSegment records,
 * and the segments' bytes, read in order, are core_ffi_view's payload (without its frame). Every
 * segment stays valid until the buffer is given back with core_buffer_free. Fails as core_ffi_view
 * does.
 *
 * @param core the core; NULL fails ("core: null class handle").
 * @return the segment table, owned by the caller (with the bytes its segments point into) until
 *         core_buffer_free; or the failed buffer.
 */
ORVELLA_CORE_API CoreBuffer core_ffi_view_segments(CoreHandle* core);

/**
 * Ends the core: returns once its worker threads have ended and the shell's object has been given
 * back through the callback table's free entry. Not to be called from within a callback.
 *
 * @param core the core, invalid afterwards; NULL does nothing.
 */
ORVELLA_CORE_API void core_ffi_release(CoreHandle* core);

/**
 * Gives back a buffer the core returned, once.
 *
 * @param buffer the buffer; a failed buffer (data NULL) is taken and nothing is done.
 */
ORVELLA_CORE_API void core_buffer_free(CoreBuffer buffer);

/**
 * Registers the application logger's callback table, as core_shell_callback_register does the
 * shell's: the pointer is kept, and must outlive the logger made with it.
 *
 * @return `table` itself.
 */
ORVELLA_CORE_API const ApplicationLoggerCallbacks* application_logger_callback_register(
    const ApplicationLoggerCallbacks* table);

/**
 * Pairs the logger's object with the logger table registered last.
 *
 * @return the pair, or {NULL, NULL} when no logger table has been registered yet.
 */
ORVELLA_CORE_API CallbackHandle application_logger_callback_create(void* object);

/**
 * Installs the shell's application logger for the rest of the process.
 *
 * @param logger a pair made by application_logger_callback_create. The core takes the object:
 *               the first logger stays for the life of the process and is never given back; a
 *               later one is given back at once through its table's free entry.
 * @return CORE_STATUS_SUCCESS, also when an earlier logger stays; CORE_STATUS_NULL_HANDLE when
 *         the pair's object or table is NULL ("logger: null callback handle").
 */
ORVELLA_CORE_API uint32_t connect_application_logger(CallbackHandle logger);

/**
 * The calling thread's last failure text.
 *
 * @return the text, NUL-terminated and owned by the core, or NULL when none was recorded. Valid
 *         until the next failing call on this thread.
 */
ORVELLA_CORE_API const char* core_last_error_message(void);

#ifdef __cplusplus
}
#endif

#endif /* ORVELLA_CORE_H */
