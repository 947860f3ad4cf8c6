// A save the disk refuses, in the real application against the local server: on an account
// onboarded with two contacts, the data folder stops taking writes (the process may grow no file,
// which holds for every user, root included). A journal entry's observations and reaction stay
// with the reason under the text; Add Contact saved then opens again with what was typed and the
// reason above it. Once the folder takes writes again, the contact is saved from its form and the
// journal text is stored by itself; started again, both are read back. Screenshots of the refusal
// and of what follows. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <csignal>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using RefusedSaves = AppSession;

const QString not_writable = QStringLiteral(
    "Orvella couldn’t save this change because its data folder can’t be written to.");
const QString observations = QStringLiteral("tasks.journal.observations.input");

// While it lives, no file of this process may grow: every write of the data folder is refused.
class RefusedWrites {
  public:
    RefusedWrites() {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~RefusedWrites() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

  private:
    rlimit previous_{};
};

// Whether the front window shows a label reading `text`.
bool shows_label(const QString& text) {
    auto* window = front_window();
    if (window == nullptr) {
        return false;
    }
    for (auto* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == text) {
            return true;
        }
    }
    return false;
}

QString typed_in(const QString& field) {
    auto* text = qobject_cast<QPlainTextEdit*>(visible_widget(field));
    if (text != nullptr) {
        return text->toPlainText();
    }
    auto* line = qobject_cast<QLineEdit*>(visible_widget(field));
    return line != nullptr ? line->text() : QString();
}

TEST_F(RefusedSaves, AFormAndAJournalTextTheDiskRefusedStayAndAreSavedOnceItTakesWrites) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_two_contacts());
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    const QRegularExpression due_row(QStringLiteral(R"(^tasks\.row\.due\.)"));
    ASSERT_TRUE(run_until([&] { return !task_row(due_row).isEmpty(); }));
    const auto check_in = task_row(due_row);
    ASSERT_NO_FATAL_FAILURE(choose_task_row(check_in));
    ASSERT_NE(wait_for(observations), nullptr) << "the entry form shows";
    // Everything so far stored: the refusal below meets only what follows.
    ASSERT_TRUE(run_until([] { return shows_label(QStringLiteral("Synced")); }));

    {
        const RefusedWrites refused;
        // The journal: typed and picked, then taken back by the refused save, kept with why.
        type_into(observations, QStringLiteral("She liked the plan."));
        click("tasks.journal.sentiment.choice.positive");
        EXPECT_TRUE(run_until([] { return shows_label(not_writable); }))
            << "the refusal shows under the text";
        EXPECT_EQ(typed_in(observations), QStringLiteral("She liked the plan."));
        EXPECT_TRUE(shows_label(QStringLiteral("Folder not writable – changes not saved")))
            << "the footer names the cause";

        // Add Contact: saved, then open again with what was typed and why.
        click("sidebar.add-contact.button");
        ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr);
        type_into("workspace.contact.first.input", QStringLiteral("Mary"));
        type_into("workspace.contact.last.input", QStringLiteral("Somerville"));
        type_into("workspace.contact.context.input", QStringLiteral("Met at the computing lab"));
        click("workspace.contact.group.choice.partner");
        click("workspace.contact.nextaction.choice.deferred");
        ASSERT_NE(wait_for_enabled("workspace.contact.save.button"), nullptr);
        click("workspace.contact.save.button");
        EXPECT_TRUE(run_until([] {
            auto* reason =
                qobject_cast<QLabel*>(visible_widget("workspace.activity.workflow.save_refusal"));
            return reason != nullptr && reason->text() == not_writable;
        })) << "the form opens again and says why";
        EXPECT_EQ(typed_in("workspace.contact.first.input"), QStringLiteral("Mary"));
        EXPECT_EQ(typed_in("workspace.contact.context.input"),
                  QStringLiteral("Met at the computing lab"));
        EXPECT_TRUE(listed_contact_id(QStringLiteral("Mary Somerville")).isEmpty());
    }
    // Taken as soon as the screenshot can be written, before the next retry stores anything.
    screenshot("refused-form-and-journal");

    click("workspace.contact.save.button");
    expect_flow_ended();
    EXPECT_TRUE(run_until([] {
        return !listed_contact_id(QStringLiteral("Mary Somerville")).isEmpty();
    })) << "the contact is saved once the folder takes writes";
    EXPECT_TRUE(run_until([] { return !shows_label(not_writable); }))
        << "the journal text is stored by itself";
    EXPECT_EQ(typed_in(observations), QStringLiteral("She liked the plan."));
    screenshot("stored-again");

    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
    EXPECT_TRUE(
        run_until([] { return !listed_contact_id(QStringLiteral("Mary Somerville")).isEmpty(); }));
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    ASSERT_TRUE(run_until([&] { return !task_row(due_row).isEmpty(); }));
    ASSERT_NO_FATAL_FAILURE(choose_task_row(check_in));
    ASSERT_NE(wait_for(observations), nullptr);
    EXPECT_TRUE(run_until([] { return typed_in(observations) == "She liked the plan."; }))
        << "read back: " << typed_in(observations).toStdString();
    screenshot("restarted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
