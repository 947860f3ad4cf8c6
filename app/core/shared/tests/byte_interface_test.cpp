// The byte interface through the core's shared library alone, as a shell uses it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/core/shared/include/orvella_core.h"

namespace {

void ignore_effects(void*, const std::uint8_t*, std::size_t) {}
void ignore_free(void*) {}
void* same(void* object) {
    return object;
}

CoreHandle* new_core() {
    static const CoreShellCallbacks callbacks{ignore_free, same, ignore_effects};
    static int shell_object = 0;
    core_shell_callback_register(&callbacks);
    return core_ffi_new(core_shell_callback_create(&shell_object));
}

void start(CoreHandle* core) {
    const std::vector<std::uint8_t> start{39, 0, 0, 0, 0, 0,   0,   0,   0, 0, 0, 0, 3, 0, 0,
                                          0,  0, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0, 5, 0, 0,
                                          0,  0, 0, 0, 0, 1,   0,   0,   0, 0, 0, 0, 0};
    core_buffer_free(core_ffi_update(core, start.data(), start.size()));
}

// The fatal paths of the byte interface, each in a child process.
class ByteInterfaceDeathTest : public ::testing::Test {
  protected:
    static CoreHandle* started_core() {
        CoreHandle* core = new_core();
        start(core);
        return core;
    }

    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        setenv("ORVELLA_LOG_STDERR", "1", 1);
    }
};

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

TEST_F(ByteInterfaceDeathTest, AnUndecodableEventIsFatal) {
    const std::vector<std::uint8_t> unknown_event{4, 0, 0, 0, 9, 0, 0, 0};
    EXPECT_DEATH(
        {
            CoreHandle* core = started_core();
            core_buffer_free(core_ffi_update(core, unknown_event.data(), unknown_event.size()));
        },
        "core panic: .*could not deserialize event: .*variant index 0 <= i < 5");
}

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
    std::vector<std::uint8_t> bytes;
    std::size_t count = 0;
    std::memcpy(&count, table.data, sizeof count);
    EXPECT_EQ(table.length, sizeof count + count * sizeof(CoreViewSegment));
    for (std::size_t at = 0; at < count; ++at) {
        CoreViewSegment segment{};
        std::memcpy(&segment, table.data + sizeof count + at * sizeof segment, sizeof segment);
        bytes.insert(bytes.end(), segment.data, segment.data + segment.length);
    }
    core_buffer_free(table);
    return bytes;
}

std::vector<std::uint8_t> view_payload(CoreHandle* core) {
    const CoreBuffer view = core_ffi_view(core);
    std::vector<std::uint8_t> payload(view.data + 4, view.data + view.length);
    core_buffer_free(view);
    return payload;
}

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

TEST(ApplicationLogger, TheFirstLoggerStaysAndASecondIsReleasedAtOnce) {
    EXPECT_EQ(connect_application_logger(CallbackHandle{nullptr, nullptr}),
              std::uint32_t{CORE_STATUS_NULL_HANDLE});
    EXPECT_STREQ(core_last_error_message(), "logger: null callback handle");

    static const ApplicationLoggerCallbacks table{count_free, same_logger, ignore_log};
    application_logger_callback_register(&table);
    static LoggerCalls first;
    static LoggerCalls second;
    EXPECT_EQ(connect_application_logger(application_logger_callback_create(&first)), 0U);
    EXPECT_EQ(connect_application_logger(application_logger_callback_create(&second)), 0U);
    EXPECT_EQ(first.freed, 0);
    EXPECT_EQ(second.freed, 1);
}

}  // namespace
