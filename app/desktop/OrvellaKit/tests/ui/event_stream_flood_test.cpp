// Half a million pokes down the event stream in one burst, then a stream that keeps poking, against
// the whole application with its window open: the window keeps answering within 100 ms
// throughout, pokes collapse into at most a poll a second, memory stays where it was and the
// log keeps to a few lines a poll. Once the main thread ran at full load for minutes, a poll went
// out per poke, memory grew by gigabytes and the log took a million lines. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/flood_proxy.hpp"
#include "app/desktop/OrvellaKit/tests/ui/loop_latency.hpp"
#include "app/desktop/OrvellaKit/tests/ui/process_memory.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"
#include "tests/support/sanitized_build.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_for;
using capabilities::testing::run_until;
using namespace std::chrono_literals;
using EventStreamFlood = AppSession;

// What the process writes to its standard error while the capture lasts: the log, which the test
// sends there.
class StandardErrorCapture {
  public:
    StandardErrorCapture() : file_(std::tmpfile()), saved_(::dup(STDERR_FILENO)) {
        std::fflush(stderr);
        ::dup2(::fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture() {
        end();
        std::fclose(file_);
    }
    StandardErrorCapture(const StandardErrorCapture&) = delete;
    StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

    // Ends the capture and counts the lines written meanwhile.
    std::size_t lines() {
        end();
        std::rewind(file_);
        std::size_t count = 0;
        for (int c = std::fgetc(file_); c != EOF; c = std::fgetc(file_)) {
            count += c == '\n' ? 1 : 0;
        }
        return count;
    }

  private:
    void end() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
            saved_ = -1;
        }
    }

    std::FILE* file_;
    int saved_;
};

// One way the server floods the stream, and what it may cost.
struct Flood {
    std::string name;
    // Pokes sent every `every`, `times` times.
    std::size_t pokes;
    std::chrono::milliseconds every;
    int times;
    std::size_t most_polls;
};

TEST_F(EventStreamFlood, BurstsAndAStreamThatKeepsPokingLeaveTheWindowAnswering) {
    constexpr std::size_t largest = 500'000;
    FloodProxy proxy(server_.base_url(), largest);
    server_url_ = proxy.base_url();
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "ready");
    ASSERT_TRUE(run_until([&] { return proxy.open_streams() == 1; }, 30s));
    // Settled: the polls of the start are done.
    run_for(2s);

    // A poll a second at most while pokes arrive, and one for the last of them; a poll a poke
    // would be half a million each. Bursts a fifth of a second apart took two polls each once:
    // thirty for the third case, which takes four, or five when its last burst comes late.
    const Flood floods[] = {
        {"half a million at once", largest, 0ms, 1, 50},
        {"five thousand every 50 ms for 5 s", 5'000, 50ms, 100, 300},
        {"a thousand every 200 ms for 3 s", 1'000, 200ms, 15, 5},
    };
    for (const auto& flood : floods) {
        SCOPED_TRACE(flood.name);
        const auto polls_before = proxy.client_polls();
        const auto memory_before = anonymous_resident_kib();
        StandardErrorCapture written;
        LoopLatency latency;
        long memory_most = memory_before;
        for (int time = 0; time < flood.times; ++time) {
            proxy.flood(flood.pokes);
            run_for(flood.every);
        }
        // The owed poll a second after the last.
        for (int sample = 0; sample < 30; ++sample) {
            run_for(100ms);
            memory_most = std::max(memory_most, anonymous_resident_kib());
        }
        const auto memory_after = anonymous_resident_kib();
        const auto polls = proxy.client_polls() - polls_before;
        const auto logged = written.lines();
        std::cout << flood.name << ": worst loop latency " << latency.worst().count()
                  << " ms, client polls " << polls << ", anonymous memory " << memory_before
                  << " KiB -> most " << memory_most << " KiB -> after " << memory_after
                  << " KiB, log lines " << logged << '\n';
        EXPECT_LE(polls, flood.most_polls);
        if (!orvella::testing::support::sanitized_build) {
            EXPECT_LT(latency.worst(), 100ms);
            // 1 to 2 MB for the burst, 8 to 10 MB for a hundred polls here; gigabytes once.
            EXPECT_LT(memory_most - memory_before, 64 * 1024) << "KiB grown at most";
            EXPECT_LT(memory_after - memory_before, 32 * 1024) << "KiB kept";
        }
        // Some six lines a poll.
        EXPECT_LE(logged, 10 * flood.most_polls);
        EXPECT_EQ(proxy.open_streams(), 1U) << "the stream stays open";
    }
    screenshot("after-the-floods");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
