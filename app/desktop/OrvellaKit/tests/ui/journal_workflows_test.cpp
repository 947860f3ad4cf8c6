// Writing the journal outside a planned task, in the real application against the local server:
// on an onboarded account the tasks screen's Record Interaction records an unplanned lunch with a
// contact, its reaction and comments (its Complete naming the comments while only they are
// missing), and the tasks screen lists it among the completed entries;
// its Edit corrects the entry's observations and reaction, and the completed entry reads the
// correction, again after a restart. A screenshot of both forms. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QLabel>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using JournalWorkflows = AppSession;

const QString capture = QStringLiteral("workspace.entry.capture");

// The completed entry's texts as the tasks screen reads them: observations, then the reaction's
// words.
QString completed_observations() {
    auto* label = qobject_cast<QLabel*>(visible_widget("tasks.journal.completed.observations"));
    return label != nullptr ? label->text() : QString();
}

QString completed_reaction() {
    auto* reaction = visible_widget("tasks.journal.completed.sentiment");
    if (reaction == nullptr) {
        return {};
    }
    QStringList words;
    for (const auto* label : reaction->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            words << label->text();
        }
    }
    return words.join(' ');
}

// Shows the completed entries and opens the one named `name`.
void open_completed_entry(const QString& name) {
    choose_filter("tasks.task.filter.status.completed.button");
    ASSERT_TRUE(run_until([&] { return !task_row_named(name).isEmpty(); }))
        << "completed: " << listed_task_rows().join(' ').toStdString();
    ASSERT_NO_FATAL_FAILURE(choose_task_row(task_row_named(name)));
    ASSERT_NE(wait_for("tasks.journal.completed.observations"), nullptr)
        << "the completed entry shows";
}

TEST_F(JournalWorkflows, RecordsAnUnplannedInteractionAndCorrectsItsEntry) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);

    // An unplanned lunch with Grace, today, with what happened and how it went.
    click("workspace.entry.capture.add.button");
    ASSERT_NE(wait_for(capture), nullptr) << "Record Interaction opens its form";
    ASSERT_NO_FATAL_FAILURE(
        choose_in_picker("workspace.action.target.choice.capture", "Grace Hopper"));
    type_into("workspace.action.title.input.capture", "Lunch with Grace");
    type_into("workspace.entry.capture.observations", "She liked the draft.");
    click("workspace.entry.capture.sentiment.positive");
    // All but the comments: the refused Complete names them, on hover and under the form.
    auto* complete = wait_for("workspace.entry.capture.save");
    ASSERT_NE(complete, nullptr);
    EXPECT_TRUE(run_until([complete] { return complete->toolTip() == "Comments"; }))
        << "Complete says what it waits for: " << complete->toolTip().toStdString();
    EXPECT_FALSE(complete->isEnabled());
    auto* missing = qobject_cast<QLabel*>(visible_widget("app.form.missing.label"));
    ASSERT_NE(missing, nullptr) << "the changed form names what is missing";
    EXPECT_EQ(missing->text(), "Comments");
    screenshot("interaction-without-comments");
    type_into("workspace.entry.capture.comments", "Glad we met.");
    ASSERT_NE(wait_for_enabled("workspace.entry.capture.save"), nullptr)
        << "the interaction can be recorded";
    screenshot("interaction-form");
    click("workspace.entry.capture.save");
    expect_flow_ended();

    ASSERT_NO_FATAL_FAILURE(open_completed_entry("Lunch with Grace"));
    EXPECT_EQ(completed_observations(), "She liked the draft.");
    EXPECT_TRUE(completed_reaction().contains("Positive")) << completed_reaction().toStdString();
    screenshot("interaction-recorded");

    // Its Edit corrects the text and the reaction.
    click("tasks.journal.edit.button");
    ASSERT_NE(wait_for("workspace.entry.correction.save"), nullptr) << "Edit opens the correction";
    EXPECT_EQ(visible_widget("workspace.entry.correction.save")->isEnabled(), false)
        << "nothing changed yet";
    type_into("tasks.journal.observations.input", "She wants a second draft.");
    click("tasks.journal.sentiment.choice.negative");
    ASSERT_NE(wait_for_enabled("workspace.entry.correction.save"), nullptr)
        << "the correction can be saved";
    screenshot("correction-form");
    click("workspace.entry.correction.save");
    expect_flow_ended();
    EXPECT_TRUE(run_until([] { return completed_observations() == "She wants a second draft."; }))
        << completed_observations().toStdString();
    EXPECT_TRUE(completed_reaction().contains("Negative")) << completed_reaction().toStdString();
    screenshot("entry-corrected");

    // Started again, the entry keeps its correction.
    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    ASSERT_NO_FATAL_FAILURE(open_completed_entry("Lunch with Grace"));
    EXPECT_EQ(completed_observations(), "She wants a second draft.");
    EXPECT_TRUE(completed_reaction().contains("Negative")) << completed_reaction().toStdString();
    screenshot("restarted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
