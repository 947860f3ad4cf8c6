// The byte interface through the core's shared library alone, as a shell uses it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "app/core/shared/include/orvella_core.h"

namespace {

// Drops the batch, so requests such as 0 and 1 stay open until a test answers them itself through
// core_ffi_resolve.
void ignore_effects(void*, const std::uint8_t*, std::size_t) {}
void ignore_free(void*) {}
// Hands back the same pointer as its own clone. That needs no reference count here because the
// matching free callback does nothing.
void* same(void* object) {
    return object;
}

// Registration has to come before the handle is created: a handle made with no table registered is
// null, and core_ffi_new refuses it. The table and the object are static, so the pointers in the
// handle remain valid after this function returns.
CoreHandle* new_core() {
    static const CoreShellCallbacks callbacks{ignore_free, same, ignore_effects};
    static int shell_object = 0;
    core_shell_callback_register(&callbacks);
    return core_ffi_new(core_shell_callback_create(&shell_object));
}

// Sends a 43-byte frame: the count 39, then the event index 0, the environment index 0, the 8-byte
// length 3 with "abc", and five 4-byte values (4 + 4 + 8 + 3 + 20 = 39). By the time update
// returns, requests 0 to 4 have been issued.
void start(CoreHandle* core) {
    const std::vector<std::uint8_t> start{39, 0, 0, 0, 0, 0,   0,   0,   0, 0, 0, 0, 3, 0, 0,
                                          0,  0, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 5, 0, 0,
                                          0,  0, 0, 0, 0, 1,   0,   0,   0, 0, 0, 0, 0};
    core_buffer_free(core_ffi_update(core, start.data(), start.size()));
}

// The fatal paths of the byte interface, each in a child process.
class ByteInterfaceDeathTest : public ::testing::Test {
  protected:
    // Called inside the EXPECT_DEATH statements, so the core and its threads come to life in the
    // child process and not in the test runner.
    static CoreHandle* started_core() {
        CoreHandle* core = new_core();
        start(core);
        return core;
    }

    void SetUp() override {
        // The threadsafe style runs the test binary again for the child instead of continuing in a
        // bare fork, which would carry over only the calling thread.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Set before the child is started so that it inherits the variable. EXPECT_DEATH matches
        // its pattern against the child's standard error, so the panic text has to arrive there.
        setenv("ORVELLA_LOG_STDERR", "1", 1);
    }
};

// The first answer uses up request 0, so the second finds no such identifier. The bytes are well
// formed both times (a 16-byte payload, case 0, 1 second), which leaves the identifier as the one
// reason to stop.
TEST_F(ByteInterfaceDeathTest, AnsweringAOneAnswerRequestTwiceIsFatal) {
    const std::vector<std::uint8_t> now{16, 0, 0, 0, 0, 0, 0, 0, 1, 0,
                                        0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_DEATH(
        {
            CoreHandle* core = started_core();
            // Request 0 of start-up asks for the current time.
            core_buffer_free(core_ffi_resolve(core, 0, now.data(), now.size()));
            core_buffer_free(core_ffi_resolve(core, 0, now.data(), now.size()));
        },
        "core panic: .*could not process response: Request with id 0 not found\\.");
}

// The frame is sound (4 bytes, all present), so unframing succeeds and decoding meets index 9,
// outside 0 to 4. A broken frame, by contrast, comes back as a failed buffer and the core carries
// on.
TEST_F(ByteInterfaceDeathTest, AnUndecodableEventIsFatal) {
    const std::vector<std::uint8_t> unknown_event{4, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_DEATH(
        {
            CoreHandle* core = started_core();
            core_buffer_free(core_ffi_update(core, unknown_event.data(), unknown_event.size()));
        },
        "core panic: .*could not deserialize event: .*variant index 0 <= i < 5");
}

// Request 1, the device context, is still open after start-up, so the identifier is found and the
// failure comes from decoding index 9 as its answer.
TEST_F(ByteInterfaceDeathTest, AnUndecodableAnswerIsFatal) {
    const std::vector<std::uint8_t> bad_answer{4, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_DEATH(
        {
            CoreHandle* core = started_core();
            core_buffer_free(core_ffi_resolve(core, 1, bad_answer.data(), bad_answer.size()));
        },
        "core panic: .*could not deserialize provided effect output: ");
}

// The view's segments read in order, as a shell reads them, then given back.
std::vector<std::uint8_t> read_segments(CoreBuffer table) {
    // The table is a count followed by that many CoreViewSegment records, with nothing after them.
    // It must come from a successful call, since the count is read without a null check.
    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
    std::memcpy(&count, table.data, sizeof count);
    EXPECT_EQ(table.length, sizeof count + count * sizeof(CoreViewSegment));
    for (std::size_t at = 0; at < count; ++at) {
        CoreViewSegment segment{};
        // Each record is copied out with memcpy because the table is a plain byte buffer; this way
        // the read doesn't depend on the record's alignment.
        std::memcpy(&segment, table.data + sizeof count + at * sizeof segment, sizeof segment);
        bytes.insert(bytes.end(), segment.data, segment.data + segment.length);
    }
    // Freed last: the segment records lie in the table, and the bytes they point to have been
    // copied into the result by now.
    core_buffer_free(table);
    return bytes;
}

// Skips the 4-byte frame count, so a 349-byte view yields 345 bytes. The view must have succeeded,
// as the pointer arithmetic is done unconditionally.
std::vector<std::uint8_t> view_payload(CoreHandle* core) {
    const CoreBuffer view = core_ffi_view(core);
    std::vector<std::uint8_t> payload(view.data + 4, view.data + view.length);
    core_buffer_free(view);
    return payload;
}

// Nothing is sent to the core between the two reads of a pair, so the joined segments and the
// framed view describe the same state, first of a fresh core and then of a started one.
TEST(ViewSegments, ReadInOrderAreTheViewsPayloadBeforeAndAfterTheStart) {
    const CoreBuffer failed = core_ffi_view_segments(nullptr);
    EXPECT_EQ(failed.data, nullptr);
    EXPECT_EQ(failed.length, 0U);
    EXPECT_STREQ(core_last_error_message(), "core: null class handle");

    CoreHandle* core = new_core();
    EXPECT_EQ(read_segments(core_ffi_view_segments(core)), view_payload(core));
    start(core);
    EXPECT_EQ(read_segments(core_ffi_view_segments(core)), view_payload(core));
    core_ffi_release(core);
}

// The two ways in: reading the caller's bytes where they lie, or copying them first.
struct Entries {
    const char* name;
    // Both ways in share these signatures, so one loop body can hold them to identical
    // expectations.
    CoreBuffer (*update)(CoreHandle*, const std::uint8_t*, std::size_t);
    CoreBuffer (*resolve)(CoreHandle*, std::uint32_t, const std::uint8_t*, std::size_t);
};

constexpr Entries entries[] = {
    {"reading the caller's bytes", core_ffi_update, core_ffi_resolve},
    {"copying them first", core_ffi_update_bytes, core_ffi_resolve_bytes},
};

// Each request batch the core hands the shell, as (identifier, effect index).
struct SentRequests {
    // Held while a batch is appended, so callbacks arriving on different threads cannot corrupt
    // the vector.
    std::mutex mutex;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> batches;
};

// Copies in the host's byte order, which equals the wire's little-endian order on a little-endian
// machine.
std::uint32_t read_u32(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A failed length check returns before anything is recorded, so a short batch also shows up later
// as a missing entry.
void record_effects(void* object, const std::uint8_t* data, std::size_t length) {
    auto& sent = *static_cast<SentRequests*>(object);
    // frame (4), count (8), then the one request's identifier (4) and effect index (4)
    ASSERT_GE(length, 20U);
    const std::lock_guard lock(sent.mutex);
    sent.batches.emplace_back(read_u32(data + 12), read_u32(data + 16));
}

// Registers its own table each time because new_core registers another one in the same process.
// The core is given a bare pointer to the caller's object and never frees it, so the object must
// outlive the core.
CoreHandle* recording_core(SentRequests& sent) {
    static const CoreShellCallbacks callbacks{ignore_free, same, record_effects};
    core_shell_callback_register(&callbacks);
    return core_ffi_new(core_shell_callback_create(&sent));
}

// Takes ownership of the reply and frees it after reading. Success is four zero bytes, which
// differs from a failed buffer with null data and length 0.
bool is_framed_empty(CoreBuffer reply) {
    const bool empty = reply.data != nullptr && reply.length == 4 && read_u32(reply.data) == 0;
    core_buffer_free(reply);
    return empty;
}

TEST(ByteEntries, EitherWayInTheStartAndTheTimeAnswerAskAndShowTheSame) {
    // The start event of `start` with one byte after its frame, which is not read.
    const std::vector<std::uint8_t> start_event{
        39,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b',
        'c', 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0,   0xFF};
    const std::vector<std::uint8_t> now{16, 0, 0, 0, 0, 0, 0, 0, 0xE8, 3,
                                        0,  0, 0, 0, 0, 0, 0, 0, 0,    0};
    // The current time (0), the device context (1), device.toml (2), a render (3) and
    // current-session.toml (4); the time answer renders (5).
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> asked{{0, 2}, {1, 4}, {2, 6},
                                                                     {3, 0}, {4, 6}, {5, 0}};
    // Holds one final view for each way in. They are compared with each other, not with fixed
    // bytes, so a change to the view's content does not disturb this test.
    std::vector<std::vector<std::uint8_t>> views;
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        SentRequests sent;
        CoreHandle* core = recording_core(sent);
        ASSERT_NE(core, nullptr);
        EXPECT_TRUE(is_framed_empty(entry.update(core, start_event.data(), start_event.size())));
        // Checked before the answer is given: start-up must have asked all five questions by the
        // time update returns, and the answer then adds only the render (5, 0).
        EXPECT_EQ(sent.batches.size(), 5U);
        EXPECT_TRUE(is_framed_empty(entry.resolve(core, 0, now.data(), now.size())));
        EXPECT_EQ(sent.batches, asked);
        views.push_back(view_payload(core));
        core_ffi_release(core);
    }
    EXPECT_EQ(views.front(), views.back());
}

// The buffer is freed even though it failed, so core_buffer_free must also accept null data.
void expect_failed(CoreBuffer failed, const char* reason) {
    EXPECT_EQ(failed.data, nullptr);
    EXPECT_EQ(failed.length, 0U);
    EXPECT_EQ(failed.capacity, 0U);
    EXPECT_STREQ(core_last_error_message(), reason);
    core_buffer_free(failed);
}

TEST(ByteEntries, EitherWayInBadInputFailsWithTheSameReasonAndLeavesTheCoreUntouched) {
    const std::uint8_t short_input[3] = {0, 0, 0};
    const std::uint8_t claims_more[6] = {5, 0, 0, 0, 2, 0};
    struct Case {
        const char* name;
        bool null_core;
        const std::uint8_t* data;
        std::size_t length;
        const char* reason;
    };
    // The first case is wrong twice, with no core and too few bytes, and expects the handle's
    // reason, so the handle is checked first. In the third, the count asks for 5 bytes and 2
    // follow; the reason reports the whole input, 6.
    const Case cases[] = {
        {"no core", true, short_input, 3, "core: null class handle"},
        {"shorter than a frame", false, short_input, 3,
         "data: wire decode failed: BufferTooSmall (buf_len=3)"},
        {"a frame claiming more than is given", false, claims_more, 6,
         "data: wire decode failed: BufferTooSmall (buf_len=6)"},
        {"no bytes but a length", false, nullptr, 7,
         "data: null pointer with non-zero length (buf_len=7)"},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        SentRequests sent;
        CoreHandle* core = recording_core(sent);
        for (const auto& bad : cases) {
            SCOPED_TRACE(bad.name);
            CoreHandle* receiver = bad.null_core ? nullptr : core;
            expect_failed(entry.update(receiver, bad.data, bad.length), bad.reason);
            // This core was never started, so request 0 does not exist. The bytes must be refused
            // before the identifier is looked up, since an unknown identifier is fatal.
            expect_failed(entry.resolve(receiver, 0, bad.data, bad.length), bad.reason);
        }
        EXPECT_TRUE(sent.batches.empty());
        core_ffi_release(core);
    }
}

struct LoggerCalls {
    int freed = 0;
};

void count_free(void* object) {
    ++static_cast<LoggerCalls*>(object)->freed;
}
void* same_logger(void* object) {
    return object;
}
void ignore_log(void*, const std::uint8_t*, std::size_t, const std::uint8_t*, std::size_t,
                const std::uint8_t*, std::size_t) {}

// A null handle is refused without taking the place, so the logger connected next still counts as
// the first. The second also gets status 0 although it is dropped; only its free count shows that
// it was not kept.
TEST(ApplicationLogger, TheFirstLoggerStaysAndASecondIsReleasedAtOnce) {
    EXPECT_EQ(connect_application_logger(CallbackHandle{nullptr, nullptr}),
              std::uint32_t{CORE_STATUS_NULL_HANDLE});
    EXPECT_STREQ(core_last_error_message(), "logger: null callback handle");

    static const ApplicationLoggerCallbacks table{count_free, same_logger, ignore_log};
    application_logger_callback_register(&table);
    // Static because the first logger stays connected after the test ends, so its object must live
    // as long as the process.
    static LoggerCalls first;
    static LoggerCalls second;
    EXPECT_EQ(connect_application_logger(application_logger_callback_create(&first)), 0U);
    EXPECT_EQ(connect_application_logger(application_logger_callback_create(&second)), 0U);
    EXPECT_EQ(first.freed, 0);
    EXPECT_EQ(second.freed, 1);
}

}  // namespace
