// One account on two devices, in the real application against the local server: the first
// onboards with one contact, the second signs in and is admitted from the first and lists that
// contact, and a contact added from either sidebar appears in the other's within ten seconds,
// without a restart. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using TwoDevices = AppSession;

TEST_F(TwoDevices, EachSidebarListsWhatTheOtherAdds) {
    auto first = launch("first");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*first, "first-onboarding");
    {
        const Within on_first(windows_of(*first));
        ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
        ASSERT_TRUE(lists("Grace Hopper", 20s)) << "the first sidebar lists the contact";
        screenshot(*visible_widget("sidebar.contacts.list"), "first-device-onboarded");
    }

    auto second = launch("second", "7b3e2a10-4c5d-4e6f-8a9b-0c1d2e3f4a5b");
    {
        const Within on_second(windows_of(*second));
        // A new code for the address may be asked for only some time after the last one.
        server_.advance(devserver::Policy{}.code_interval);
        verify_email("auth.email.submit.button", "sign-in");
        ASSERT_NE(wait_for("admission.waiting", 60s), nullptr)
            << "the second device waits for admission";
    }
    {
        const Within on_first(windows_of(*first));
        auto* approve =
            wait_for(QRegularExpression(R"(^admission\.client\..+\.admit\.button$)"), 60s);
        ASSERT_NE(approve, nullptr) << "the first device reviews the request";
        click(approve->objectName());
        ASSERT_NE(wait_for("admission.completion.button", 60s), nullptr);
        click("admission.completion.button");
        ASSERT_TRUE(run_until([] {
            return visible_widget("admission.completion.button") == nullptr;
        })) << "the sheet closes";
        expect_flow_ended();
    }
    {
        const Within on_second(windows_of(*second));
        ASSERT_NE(wait_for("workspace.active.root", 60s), nullptr)
            << "the admitted device opens the onboarded workspace";
        ASSERT_TRUE(lists("Grace Hopper", 20s)) << "the second sidebar lists the same contact";
        screenshot(*visible_widget("sidebar.contacts.list"), "second-device-admitted");
        ASSERT_NO_FATAL_FAILURE(add_from_sidebar(
            {"Alan", "Turing", "Introduced by a colleague.", "guide", std::nullopt},
            "second-device-contact-form"));
        EXPECT_TRUE(lists("Alan Turing", 5s)) << "the adding device lists its contact";
    }
    {
        const Within on_first(windows_of(*first));
        EXPECT_TRUE(lists("Alan Turing", 10s)) << "the first device lists it within ten seconds";
        screenshot(*visible_widget("sidebar.contacts.list"), "first-device-synced");
        ASSERT_NO_FATAL_FAILURE(
            add_from_sidebar({"Ada", "Byron", "Introduced by a colleague.", "guide", std::nullopt},
                             "first-device-contact-form"));
    }
    const Within on_second(windows_of(*second));
    EXPECT_TRUE(lists("Ada Byron", 10s)) << "the second device lists it within ten seconds";
    screenshot(*visible_widget("sidebar.contacts.list"), "second-device-synced");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
