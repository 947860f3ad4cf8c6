/* Drives the core through its C header alone, as a shell written in C would. */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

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

/* Sends one framed event and says whether the core took it. */
static int update_accepted(CoreHandle* core, const uint8_t* event, uint32_t length) {
    uint8_t framed[64];
    if (length + 4 > sizeof framed) {
        return 0;
    }
    framed[0] = (uint8_t)length;
    framed[1] = (uint8_t)(length >> 8);
    framed[2] = (uint8_t)(length >> 16);
    framed[3] = (uint8_t)(length >> 24);
    memcpy(framed + 4, event, length);
    CoreBuffer reply = core_ffi_update(core, framed, length + 4);
    const int accepted = reply.data != NULL && reply.length == 4 && read_u32(reply.data) == 0;
    core_buffer_free(reply);
    return accepted;
}

/* An event the core cannot decode breaks the contract between shell and core: the core reports
   it and aborts. Run in a child so the abort is observed; says whether the child aborted with
   `expected` in its report. */
static int update_aborts_with(const uint8_t* event, uint32_t length, const char* expected) {
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) {
        return 0;
    }
    fflush(NULL);
    const pid_t child = fork();
    if (child == 0) {
        close(pipe_ends[0]);
        dup2(pipe_ends[1], STDERR_FILENO);
        dup2(pipe_ends[1], STDOUT_FILENO);
        struct Received ignored;
        memset(&ignored, 0, sizeof ignored);
        core_shell_callback_register(&callbacks);
        CoreHandle* core = core_ffi_new(core_shell_callback_create(&ignored));
        update_accepted(core, event, length);
        _exit(0);
    }
    close(pipe_ends[1]);
    char report[8192];
    size_t used = 0;
    ssize_t got;
    while ((got = read(pipe_ends[0], report + used, sizeof report - 1 - used)) > 0) {
        used += (size_t)got;
    }
    report[used] = '\0';
    close(pipe_ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const int aborted = WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
    if (!aborted || strstr(report, expected) == NULL) {
        fprintf(stderr, "child status %d, report: %s\n", status, report);
        return 0;
    }
    return 1;
}

int main(void) {
    struct Received received;
    memset(&received, 0, sizeof received);

    /* Indices the core does not accept, checked in children forked before this process starts a
       core (and its threads): a root event beyond its five cases, and the shell-only
       index 2 of the initialized phase. */
    const uint8_t root_index_5[4] = {5, 0, 0, 0};
    CHECK(update_aborts_with(root_index_5, sizeof root_index_5,
                             "could not deserialize event: invalid value: integer `5`, expected "
                             "variant index 0 <= i < 5"));
    const uint8_t system_context[8] = {4, 0, 0, 0, 2, 0, 0, 0};
    CHECK(update_aborts_with(system_context, sizeof system_context,
                             "expected variant index 0 <= i < 2"));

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

    /* The time-zone answer was given inside the call; start-up then asked, in this order, for
       the current time (0), the device context (1), device.toml (2), a render (3) and
       current-session.toml (4), all before update returned. */
    CHECK(received.batches == 5);
    CHECK(received.ids[0] == 0 && received.kinds[0] == 2);
    CHECK(received.ids[1] == 1 && received.kinds[1] == 4);
    CHECK(received.ids[2] == 2 && received.kinds[2] == 6);
    CHECK(received.ids[3] == 3 && received.kinds[3] == 0);
    CHECK(received.ids[4] == 4 && received.kinds[4] == 6);

    /* Answer the time request with "now" at 1000 s: the date is kept and rendered (5). */
    const uint8_t now[4 + 16] = {16, 0, 0, 0, 0, 0, 0, 0, 0xE8, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    reply = core_ffi_resolve(core, 0, now, sizeof now);
    CHECK(reply.length == 4);
    core_buffer_free(reply);
    CHECK(received.batches == 6);
    CHECK(received.ids[5] == 5 && received.kinds[5] == 0);

    /* The shell's other root events. A time change and an initialized-phase event (the logout
       command's 04 01 02) are taken while initializing and change nothing; a new selection
       behaviour is kept and rendered (identifier 6). */
    const uint8_t time_changed[4] = {2, 0, 0, 0};
    CHECK(update_accepted(core, time_changed, sizeof time_changed));
    const uint8_t logout[12] = {4, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    CHECK(update_accepted(core, logout, sizeof logout));
    CHECK(received.batches == 6);
    const uint8_t user_directed[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    CHECK(update_accepted(core, user_directed, sizeof user_directed));
    CHECK(received.batches == 7);
    CHECK(received.ids[6] == 6 && received.kinds[6] == 0);

    /* The view: framed; initializing scene, the loading stage with its English text, no
       lock-recovery notice and no menu but help (its title, three labels, three addresses and
       what it says where a page cannot be opened, 251 bytes) and the Quit item's label, the window
       title, four empty diagnostics texts and the badge left as it is. */
    CoreBuffer view = core_ffi_view(core);
    CHECK(view.data != NULL && view.length == 4 + 345 && read_u32(view.data) == 345);
    if (view.data != NULL && view.length == 4 + 345) {
        CHECK(read_u32(view.data + 4) == 0 && read_u32(view.data + 8) == 0);
        CHECK(read_u32(view.data + 12) == 10 && memcmp(view.data + 20, "Loading...", 10) == 0);
        static const uint8_t no_sections[5] = {0, 0, 0, 0, 0};
        CHECK(memcmp(view.data + 30, no_sections, 5) == 0);
        CHECK(read_u32(view.data + 35) == 4 && memcmp(view.data + 43, "Help", 4) == 0);
        CHECK(read_u32(view.data + 286) == 4 && memcmp(view.data + 294, "Quit", 4) == 0);
        CHECK(read_u32(view.data + 298) == 7 && memcmp(view.data + 306, "Orvella", 7) == 0);
        CHECK(read_u32(view.data + 345) == 1);
    }
    core_buffer_free(view);

    core_ffi_release(core);
    CHECK(received.freed == 1);
    core_ffi_release(NULL);

    if (failures == 0) {
        printf("byte interface: all checks passed\n");
    }
    return failures == 0 ? 0 : 1;
}
