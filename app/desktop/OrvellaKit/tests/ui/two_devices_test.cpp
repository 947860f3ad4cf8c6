// One account on two devices, each its own application process, against one local server: the
// first onboards with one contact; the second, this test program started again on its own
// scenario with a data folder of its own, signs in and is admitted from the first and lists that
// contact; and a contact added from either sidebar appears in the other's within ten seconds,
// without a restart. The two processes take turns through notes in a shared folder: the first
// hands over the sign-in code its server sent, each says when its step is done. Run through
// tests/support/private_desktop_session.sh, whose display, session bus and Secret Service both
// processes share.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/peer_process.hpp"
#include "app/desktop/OrvellaKit/tests/ui/second_device_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using TwoDevices = AppSession;

const QString second_device_scenario = QStringLiteral("TwoDevices.SecondDeviceProcess");

// The notes the devices leave each other.
const QString second_added = QStringLiteral("second-added-a-contact");
const QString first_added = QStringLiteral("first-added-a-contact");

TEST_F(TwoDevices, EachSidebarListsWhatTheOtherAdds) {
    const auto mailbox = QString::fromStdString((root_ / "mailbox").string());
    auto first = launch("first");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*first, "first-onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    ASSERT_TRUE(lists("Grace Hopper", 20s)) << "the first sidebar lists the contact";
    screenshot("first-device-onboarded");

    // A new code for the address may be asked for only some time after the last one.
    server_.advance(devserver::Policy{}.code_interval);
    PeerProcess second(second_device_scenario, mailbox, server_.base_url());
    ASSERT_NO_FATAL_FAILURE(admit_second_device(second, mailbox, [this] {
        return QString::fromStdString(server_.code("sign-in", email));
    }));

    ASSERT_TRUE(second.wait_for_note(second_added, 120s))
        << "the second device lists the first's contact and adds one";
    EXPECT_TRUE(lists("Alan Turing", 10s)) << "the first device lists it within ten seconds";
    screenshot("first-device-synced");
    ASSERT_NO_FATAL_FAILURE(
        add_from_sidebar({"Ada", "Byron", "Introduced by a colleague.", "guide", std::nullopt},
                         "first-device-contact-form"));
    ASSERT_NO_FATAL_FAILURE(post_note(mailbox, first_added));
    EXPECT_EQ(second.wait_finished(60s), 0) << "the second device's steps all pass";
}

// The second device's side of the scenario above, in the process that scenario starts.
TEST_F(TwoDevices, SecondDeviceProcess) {
    const auto peer = peer_setting();
    if (!peer) {
        GTEST_SKIP() << "the second device of TwoDevices.EachSidebarListsWhatTheOtherAdds";
    }
    server_url_ = peer->server_url;
    auto second = launch("second");
    ASSERT_NO_FATAL_FAILURE(ask_for_code("auth.email.submit.button", "sign-in"));
    ASSERT_NO_FATAL_FAILURE(wait_for_admission(*peer));
    ASSERT_TRUE(lists("Grace Hopper", 20s)) << "the second sidebar lists the same contact";
    screenshot("second-device-admitted");
    ASSERT_NO_FATAL_FAILURE(
        add_from_sidebar({"Alan", "Turing", "Introduced by a colleague.", "guide", std::nullopt},
                         "second-device-contact-form"));
    EXPECT_TRUE(lists("Alan Turing", 5s)) << "the adding device lists its contact";
    ASSERT_NO_FATAL_FAILURE(post_note(peer->mailbox, second_added));

    ASSERT_TRUE(wait_for_note(peer->mailbox, first_added, 120s))
        << "the first device adds a contact";
    EXPECT_TRUE(lists("Ada Byron", 10s)) << "the second device lists it within ten seconds";
    screenshot("second-device-synced");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
