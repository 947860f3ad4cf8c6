// Contacts added one after another through orvella-cli while the window shows the workspace: the
// application's memory grows with what it holds, not with the adds. Each add once left the
// tasks filter's old submenus behind, an action a person, and memory grew by 2.5 to 3 MB an add
// at a thousand contacts.
#include <gtest/gtest.h>

#include <QString>
#include <chrono>
#include <string>

#include "app/desktop/OrvellaApp/application.hpp"
#include "app/desktop/OrvellaKit/tests/ui/intents_client_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/process_memory.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"
#include "tests/support/sanitized_build.hpp"

namespace orvella::kit::ui_testing {
namespace {

using namespace std::chrono_literals;
using BusMemory = AppSession;

void add_contacts(int first, int last) {
    for (int n = first; n <= last; ++n) {
        const auto run = client(
            {QStringLiteral("add-contact"), QStringLiteral("--first-name"), QStringLiteral("Added"),
             QStringLiteral("--last-name"), QString::number(n), QStringLiteral("--group"),
             QStringLiteral("align"), QStringLiteral("--context"),
             QStringLiteral("Met through the bus."), QStringLiteral("--next-date"), days_ahead(3)});
        ASSERT_EQ(run.exit_code, 0) << run.errors.toStdString();
    }
}

TEST_F(BusMemory, ContactsAddedThroughTheBusGrowMemoryOnlyByWhatTheyHold) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr);
    ASSERT_NO_FATAL_FAILURE(add_contacts(1, 50));
    const auto before = anonymous_resident_kib();
    ASSERT_NO_FATAL_FAILURE(add_contacts(51, 300));
    const auto grown = anonymous_resident_kib() - before;
    // About 70 KiB an add is the contacts' own (17 MiB here); the kept submenus took 130 MiB.
    if (!orvella::testing::support::sanitized_build) {
        EXPECT_LT(grown, 40 * 1024) << "KiB grown over 250 adds";
    }
    screenshot("three-hundred-contacts");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
