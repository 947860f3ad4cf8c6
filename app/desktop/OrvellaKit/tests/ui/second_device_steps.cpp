/*
 * Runs the two halves of a device admission, one per process, kept in step by named notes passed
 * through a mailbox. The second device posts that it wants a code, the first answers with the code
 * itself, and the second posts again once its waiting screen shows. Only then does the first look
 * for the request and approve it. A failed fatal assertion returns from the helper alone, so a
 * caller has to check for it before going on.
 */
#include "app/desktop/OrvellaKit/tests/ui/second_device_steps.hpp"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_driver.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {

using capabilities::testing::run_until;
using namespace std::chrono_literals;

// The notes the devices leave each other.
namespace admission_notes {
const QString code_asked = QStringLiteral("code-asked");
const QString code = QStringLiteral("code");
const QString waiting = QStringLiteral("waiting-for-admission");
}  // namespace admission_notes

void admit_second_device(PeerProcess& second, const QString& mailbox,
                         const std::function<QString()>& code) {
    ASSERT_TRUE(second.wait_for_note(admission_notes::code_asked, 120s))
        << "the second device asks for a code";
    // The code is read only now, after the second device has asked; the bare code() is the
    // caller's function, the qualified one the note's name.
    ASSERT_NO_FATAL_FAILURE(post_note(mailbox, admission_notes::code, code()));
    ASSERT_TRUE(second.wait_for_note(admission_notes::waiting, 120s))
        << "the second device waits for admission";

    // The middle of the name varies by request, so the button is matched by pattern and then
    // clicked by the name found.
    auto* approve = wait_for(QRegularExpression(R"(^admission\.client\..+\.admit\.button$)"), 60s);
    ASSERT_NE(approve, nullptr) << "the first device reviews the request";
    screenshot("first-device-reviews-the-second");
    click(approve->objectName());
    ASSERT_NE(wait_for("admission.completion.button", 60s), nullptr);
    click("admission.completion.button");
    ASSERT_TRUE(run_until([] { return visible_widget("admission.completion.button") == nullptr; }))
        << "the sheet closes";
    expect_flow_ended();
}

void wait_for_admission(const PeerSetting& peer) {
    ASSERT_NO_FATAL_FAILURE(post_note(peer.mailbox, admission_notes::code_asked));
    const auto sent = wait_for_note(peer.mailbox, admission_notes::code, 60s);
    ASSERT_TRUE(sent) << "the first device hands over the code";
    type_into(code_input, *sent);
    ASSERT_NE(wait_for("admission.waiting", key_derivation_wait), nullptr)
        << "the second device waits for admission";
    screenshot("second-device-waits");
    ASSERT_NO_FATAL_FAILURE(post_note(peer.mailbox, admission_notes::waiting));
    // The first device's two 60s waits, for the review and completion buttons, can fall within
    // this one, hence 120s.
    ASSERT_NE(wait_for("workspace.active.root", 120s), nullptr)
        << "the admitted device opens the onboarded workspace";
}

}  // namespace orvella::kit::ui_testing
