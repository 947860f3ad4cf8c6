// One account on two devices, in the real application against the local server: the first
// onboards with one contact, the second signs in and is admitted from the first and lists that
// contact, and a contact added from either sidebar appears in the other's within ten seconds,
// without a restart. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QRegularExpression>
#include <QStringList>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using namespace std::chrono_literals;
using TwoDevices = AppSession;

// The names of the contacts the shown sidebar lists, top to bottom, as assistive technology reads
// them: a contact's row is described by its group and state, a section's header is not.
QStringList listed_contacts() {
    auto* list = qobject_cast<QAbstractItemView*>(visible_widget("sidebar.contacts.list"));
    QStringList names;
    if (list == nullptr) {
        return names;
    }
    const auto* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const auto index = model->index(row, 0);
        if (!index.data(Qt::AccessibleDescriptionRole).toString().isEmpty()) {
            names << index.data(Qt::AccessibleTextRole).toString();
        }
    }
    return names;
}

bool lists(const QString& name, std::chrono::milliseconds limit) {
    return run_until([&name] { return listed_contacts().contains(name); }, limit);
}

// Adds a contact from the sidebar's toolbar through the workspace's contact form.
void add_from_sidebar(const QString& first, const QString& last, const std::string& screen) {
    click("sidebar.add-contact.button");
    auto* field = wait_for("workspace.contact.first.input");
    ASSERT_NE(field, nullptr) << "the contact form opens";
    type_into("workspace.contact.first.input", first);
    type_into("workspace.contact.last.input", last);
    type_into("workspace.contact.context.input", "Introduced by a colleague.");
    // Opened from the toolbar, the form has no group chosen yet.
    click("workspace.contact.group.choice.guide");
    click("workspace.contact.nextaction.choice.deferred");
    screenshot(*field, screen);
    ASSERT_NE(wait_for_enabled("workspace.contact.save.button"), nullptr)
        << "the filled form can be saved";
    click("workspace.contact.save.button");
    EXPECT_TRUE(run_until([] { return visible_widget("workspace.contact.workflow") == nullptr; }))
        << "the form closes once saved";
    expect_flow_ended();
}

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
        ASSERT_NO_FATAL_FAILURE(add_from_sidebar("Alan", "Turing", "second-device-contact-form"));
        EXPECT_TRUE(lists("Alan Turing", 5s)) << "the adding device lists its contact";
    }
    {
        const Within on_first(windows_of(*first));
        EXPECT_TRUE(lists("Alan Turing", 10s)) << "the first device lists it within ten seconds";
        screenshot(*visible_widget("sidebar.contacts.list"), "first-device-synced");
        ASSERT_NO_FATAL_FAILURE(add_from_sidebar("Ada", "Byron", "first-device-contact-form"));
    }
    const Within on_second(windows_of(*second));
    EXPECT_TRUE(lists("Ada Byron", 10s)) << "the second device lists it within ten seconds";
    screenshot(*visible_widget("sidebar.contacts.list"), "second-device-synced");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
