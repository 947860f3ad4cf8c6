// Forms nobody has touched are not marked wrong, in the real application against the local server:
// on an account onboarded with Grace, with the main window at 1200×720 and at its smallest
// (943×560), her untouched "Schedule next action" form, an untouched contact form and the untouched
// entry of a coffee with her show no red line under them, while their refused command names what
// is missing on hover and to a screen reader from the start; the line appears once the person
// changes a field, naming what is still missing. A whole-screen screenshot of every step. Run
// through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using UntouchedForms = AppSession;

const QString missing_line = QStringLiteral("app.form.missing.label");

// The shown line under the open form, or none.
QLabel* shown_line() {
    return qobject_cast<QLabel*>(visible_widget(missing_line));
}

// The form is untouched: no line, while its refused command says what is missing.
void expect_untouched(const QString& button, const QString& missing) {
    auto* refused = wait_for(button);
    ASSERT_NE(refused, nullptr) << button.toStdString();
    EXPECT_TRUE(run_until([refused, &missing] { return refused->toolTip() == missing; }))
        << "the refused command names what is missing from the start: "
        << refused->toolTip().toStdString();
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_EQ(refused->accessibleDescription(), missing);
    // A moment for a line that would come late.
    QTest::qWait(300);
    EXPECT_EQ(shown_line(), nullptr) << "no red line on a form nobody has touched";
}

// A field changed: the line names what is still missing, as the command does.
void expect_line(const QString& button, const QString& missing) {
    QString shown;
    EXPECT_TRUE(run_until([&] {
        auto* line = shown_line();
        shown = line != nullptr ? line->text() : QString();
        return shown == missing;
    })) << "the line names what is still missing: "
        << shown.toStdString();
    auto* refused = visible_widget(button);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->toolTip(), missing);
}

// The contact form, opened untouched, then with its first name typed; closed again.
void contact_form_at(const std::string& size) {
    click("sidebar.add-contact.button");
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr) << "the contact form opens";
    ASSERT_NO_FATAL_FAILURE(expect_untouched(
        "workspace.contact.save.button",
        QStringLiteral("First name, Last name, Context, Relationship group, Next action")));
    screenshot("contact-form-untouched-" + size);
    type_into("workspace.contact.first.input", "Alan");
    ASSERT_NO_FATAL_FAILURE(
        expect_line("workspace.contact.save.button",
                    QStringLiteral("Last name, Context, Relationship group, Next action")));
    screenshot("contact-form-changed-" + size);
    click("workspace.contact.cancel.button");
    expect_flow_ended();
}

TEST_F(UntouchedForms, ShowTheirMissingFieldsOnceThePersonChangesOne) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));

    const std::string wide = "1200x720";
    ASSERT_NO_FATAL_FAILURE(size_main_window({1200, 720}));
    // Grace's next step: its form untouched, then named.
    ASSERT_NO_FATAL_FAILURE(open_next_step_of(QStringLiteral("Grace")));
    ASSERT_NO_FATAL_FAILURE(
        expect_untouched("tasks.schedule.complete.button", QStringLiteral("Name, Date")));
    screenshot("schedule-untouched-" + wide);
    type_into("tasks.schedule.action.title.input", "Coffee");
    ASSERT_NO_FATAL_FAILURE(expect_line("tasks.schedule.complete.button", QStringLiteral("Date")));
    screenshot("schedule-changed-" + wide);
    ASSERT_NO_FATAL_FAILURE(contact_form_at(wide));

    // At the smallest size: the contact form, then the coffee's entry, each untouched first.
    const std::string smallest = "943x560";
    ASSERT_NO_FATAL_FAILURE(size_main_window({943, 560}));
    ASSERT_NO_FATAL_FAILURE(contact_form_at(smallest));
    QString coffee;
    ASSERT_NO_FATAL_FAILURE(plan_coffee_with_grace(coffee));
    auto* complete = wait_for("tasks.journal.complete.button");
    ASSERT_NE(complete, nullptr);
    QString missing;
    EXPECT_TRUE(run_until([complete, &missing] {
        missing = complete->toolTip();
        return missing.startsWith(QStringLiteral("Observations, Reaction, Comments"));
    })) << "Complete names what the entry lacks: "
        << missing.toStdString();
    ASSERT_NO_FATAL_FAILURE(expect_untouched("tasks.journal.complete.button", missing));
    screenshot("entry-untouched-" + smallest);
    type_into("tasks.journal.observations.input", "We met at the conference.");
    QString still;
    EXPECT_TRUE(run_until([complete, &still] {
        still = complete->toolTip();
        return still.startsWith(QStringLiteral("Reaction, Comments"));
    })) << "what happened written, the rest is missing: "
        << still.toStdString();
    ASSERT_NO_FATAL_FAILURE(expect_line("tasks.journal.complete.button", still));
    screenshot("entry-changed-" + smallest);
}

}  // namespace
}  // namespace orvella::kit::ui_testing
