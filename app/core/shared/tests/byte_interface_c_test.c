/* Drives the core through its C header alone, as a shell written in C would. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "app/core/shared/include/orvella_core.h"

static int failures = 0;

#define CHECK(condition)                                                                  \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                                   \
        }                                                                                 \
    } while (0)

/* What the shell's effect handler saw: each batch's request id and effect index. */
struct Received {
    int batches;
    uint32_t ids[16];
    uint32_t kinds[16];
    int freed;
};

static uint32_t read_u32(const uint8_t* bytes) {
    return (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 |
           (uint32_t)bytes[3] << 24;
}

static void process_effects(void* object, const uint8_t* data, size_t length) {
    struct Received* received = object;
    /* frame (4) + count (8) + id (4) + effect index (4) */
    CHECK(length >= 20);
    CHECK(read_u32(data) == length - 4);
    CHECK(data[4] == 1); /* exactly one request per batch */
    if (received->batches < 16) {
        received->ids[received->batches] = read_u32(data + 12);
        received->kinds[received->batches] = read_u32(data + 16);
    }
    ++received->batches;
}

static void free_object(void* object) {
    ((struct Received*)object)->freed = 1;
}
static void* clone_object(void* object) {
    return object;
}

static const CoreShellCallbacks callbacks = {free_object, clone_object, process_effects};

static int is_failed(CoreBuffer buffer) {
    return buffer.data == NULL && buffer.length == 0 && buffer.capacity == 0 &&
           buffer.alignment == 1;
}

static int last_error_is(const char* expected) {
    const char* message = core_last_error_message();
    return message != NULL && strcmp(message, expected) == 0;
}

int main(void) {
    struct Received received;
    memset(&received, 0, sizeof received);

    /* A handle made before any table is registered pairs with nothing. */
    CallbackHandle early = core_shell_callback_create(&received);
    CHECK(early.object == NULL && early.table == NULL);
    CHECK(core_ffi_new(early) == NULL);
    CHECK(last_error_is("shell: null callback handle"));

    CHECK(core_shell_callback_register(&callbacks) == &callbacks);
    CoreHandle* core = core_ffi_new(core_shell_callback_create(&received));
    CHECK(core != NULL);

    /* Bad input fails with the failed buffer and leaves the core untouched. */
    const uint8_t short_input[3] = {0, 0, 0};
    CHECK(is_failed(core_ffi_update(NULL, short_input, 3)));
    CHECK(last_error_is("core: null class handle"));
    CHECK(is_failed(core_ffi_update(core, short_input, 3)));
    CHECK(last_error_is("data: wire decode failed: BufferTooSmall (buf_len=3)"));
    const uint8_t claims_more[6] = {5, 0, 0, 0, 2, 0};
    CHECK(is_failed(core_ffi_resolve(core, 0, claims_more, 6)));
    CHECK(last_error_is("data: wire decode failed: BufferTooSmall (buf_len=6)"));
    CHECK(is_failed(core_ffi_update(core, NULL, 7)));
    CHECK(last_error_is("data: null pointer with non-zero length (buf_len=7)"));
    CHECK(is_failed(core_ffi_view(NULL)));
    CHECK(received.batches == 0);

    /* The start event: production at "abc", English, this shell, automatic, debounced, the
       device's zone. One extra byte after the frame is ignored. */
    const uint8_t start[4 + 39 + 1] = {
        39,  0, 0, 0,                                        /* frame */
        0,   0, 0, 0,                                        /* start */
        0,   0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', /* environment */
        0,   0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1,   0,   0,
        0,            /* locale, shell, selection, autosave */
        0,   0, 0, 0, /* timezone: default */
        0xFF};
    CoreBuffer reply = core_ffi_update(core, start, sizeof start);
    CHECK(reply.length == 4 && reply.data != NULL && read_u32(reply.data) == 0);
    core_buffer_free(reply);

    /* Render took identifier 0; the time-zone answer was given inside the call and led to the
       time request, identifier 1, before update returned. */
    CHECK(received.batches == 2);
    CHECK(received.ids[0] == 0 && received.kinds[0] == 0);
    CHECK(received.ids[1] == 1 && received.kinds[1] == 2);

    /* Answer the time request with "now" at 1000 s; the model renders with identifier 2. */
    const uint8_t now[4 + 16] = {16, 0, 0, 0, 0, 0, 0, 0, 0xE8, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    reply = core_ffi_resolve(core, 1, now, sizeof now);
    CHECK(reply.length == 4);
    core_buffer_free(reply);
    CHECK(received.batches == 3);
    CHECK(received.ids[2] == 2 && received.kinds[2] == 0);

    /* The view: framed, one scene index. */
    CoreBuffer view = core_ffi_view(core);
    CHECK(view.data != NULL && view.length == 8 && read_u32(view.data) == 4);
    core_buffer_free(view);

    core_ffi_release(core);
    CHECK(received.freed == 1);
    core_ffi_release(NULL);

    if (failures == 0) {
        printf("byte interface: all checks passed\n");
    }
    return failures == 0 ? 0 : 1;
}
