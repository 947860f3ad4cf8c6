// A push answered with a chunked body of a hundred megabytes or of a gigabyte, and a line of the
// event stream that runs on for a gigabyte in chunks, against the whole application with its
// window open: each is refused at its bound, the change still reaches the server, and memory
// grows by a few megabytes and is given back. Qt's own HTTP layer read such a body far past the
// bound before the shell saw it (in the field 270 MB for the hundred megabytes, over a gigabyte
// for the endless one). Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/resident_memory.hpp"
#include "app/desktop/OrvellaApp/application.hpp"
#include "app/desktop/OrvellaKit/tests/ui/flood_proxy.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"
#include "tests/support/sanitized_build.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::PeakResident;
using capabilities::testing::resident_bytes;
using capabilities::testing::run_for;
using capabilities::testing::run_until;
using namespace std::chrono_literals;
using ChunkedAnswers = AppSession;

struct Answer {
    std::string name;
    std::uint64_t bytes;
    bool to_push;
};

TEST_F(ChunkedAnswers, AHugeChunkedAnswerIsRefusedAtItsBoundWithoutItsBytesHeld) {
    FloodProxy proxy(server_.base_url(), 1);
    server_url_ = proxy.base_url();
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    ASSERT_TRUE(run_until([&] { return proxy.open_streams() == 1; }, 30s));
    // Settled: the pushes and polls of the start are done.
    run_for(3s);

    const Answer answers[] = {{"a push answered with 100 MB", 100'000'000, true},
                              {"a push answered with 1 GB", 1'000'000'000, true},
                              {"an event line of 1 GB", 1'000'000'000, false}};
    int added = 0;
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        const auto ended = proxy.hostile_answers_ended();
        const auto pushes = proxy.pushes_passed();
        const auto before = resident_bytes();
        const PeakResident resident;
        if (answer.to_push) {
            proxy.answer_next_push_with(answer.bytes);
            const auto run = client({QStringLiteral("add-contact"), QStringLiteral("--first-name"),
                                     QStringLiteral("Added"), QStringLiteral("--last-name"),
                                     QString::number(++added), QStringLiteral("--group"),
                                     QStringLiteral("align"), QStringLiteral("--context"),
                                     QStringLiteral("Met while the server misbehaved."),
                                     QStringLiteral("--next-date"), days_ahead(3)});
            ASSERT_EQ(run.exit_code, 0) << run.errors.toStdString();
            // Refused, then pushed again once the server answers sanely.
            ASSERT_TRUE(run_until([&] { return proxy.pushes_passed() > pushes; }, 90s));
        } else {
            proxy.send_endless_line(answer.bytes);
            // Refused: the device hung up.
            ASSERT_TRUE(run_until([&] { return proxy.hostile_answers_ended() > ended; }, 90s));
        }
        EXPECT_GT(proxy.hostile_answers_ended(), ended);
        const auto grown = resident.peak() - before;
        const auto kept = resident_bytes() - before;
        std::cout << answer.name << ": resident " << before / 1'000'000 << " MB, at most +"
                  << grown / 1'000'000 << " MB, after " << kept / 1'000'000 << " MB\n";
        // 4 to 7 MB here; Qt's own layer took 40 to 48 MB and kept 10 to 18 MB of them.
        if (!orvella::testing::support::sanitized_build) {
            EXPECT_LT(grown, std::int64_t{24} << 20);
            EXPECT_LT(kept, std::int64_t{8} << 20);
        }
    }
    EXPECT_NE(wait_for("workspace.active.root", 1s), nullptr) << "the workspace stays open";
}

}  // namespace
}  // namespace orvella::kit::ui_testing
