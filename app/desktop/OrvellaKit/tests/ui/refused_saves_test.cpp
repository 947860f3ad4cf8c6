// A save the disk refuses, in the real application against the local server: the data folder
// stops taking writes (the process may grow no file, which holds for every user, root included).
// During onboarding, a contact added on the people step stays and the finish is refused on the
// review step with the reason; once the folder takes writes, the finish goes through with both
// contacts. Then a journal entry's observations and reaction stay with the reason under the text;
// Add Contact saved then opens again with what was typed and the reason above it. Once the folder
// takes writes again, the contact is saved from its form and the journal text is stored by
// itself. A task deferred while the folder refuses is said on the tasks screen not to be saved,
// and is deferred again by itself once the folder takes writes; started again, all of it is read
// back. Screenshots of the refusals and of what follows. Run through
// tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <csignal>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/contact_form_steps.hpp"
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
const QString not_saved = QStringLiteral("Not saved. ") + not_writable;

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
    ASSERT_NO_FATAL_FAILURE(reach_people_step("Keep in touch with the people who matter."));
    ASSERT_NO_FATAL_FAILURE(add_onboarding_contact(
        {"Grace", "Hopper", "Met at the conference.", "partner", std::nullopt}, "grace"));
    ASSERT_NO_FATAL_FAILURE(
        fill_contact_form("onboarding.people.add.button", "onboarding.people.contact",
                          {"Alan", "Turing", "Reviews my drafts.", "guide", std::nullopt}));
    {
        const RefusedWrites refused;
        // The people step keeps the contact the refused save would have taken back, and the
        // finish, which it would take back with every step, is refused with the reason.
        click("onboarding.people.contact.save.button");
        EXPECT_TRUE(run_until([] {
            return visible_widget("onboarding.people.contact.workflow") == nullptr;
        })) << "the form closes once saved";
        ASSERT_NE(wait_for_enabled("onboarding.people.continue.button"), nullptr);
        click("onboarding.people.continue.button");
        ASSERT_NE(wait_for("onboarding.review.heading.text"), nullptr);
        choose_from_menu("onboarding.review.checkin.date.menu",
                         QRegularExpression(QStringLiteral(R"(\.option\.date\.[0-9-]+\.button$)")));
        ASSERT_NE(wait_for_enabled("onboarding.review.finish.button"), nullptr);
        click("onboarding.review.finish.button");
        EXPECT_TRUE(run_until([] { return shows_label(not_saved); }))
            << "the review step says the finish was not saved and why";
        EXPECT_NE(visible_widget("onboarding.review.heading.text"), nullptr)
            << "the finish left the review step";
    }
    screenshot("refused-finish");
    // The reason goes once the retry stored the steps; finished again, the workspace opens.
    EXPECT_TRUE(run_until([] { return !shows_label(not_saved); }, std::chrono::seconds(30)))
        << "still told as not saved once stored";
    ASSERT_NE(wait_for_enabled("onboarding.review.finish.button"), nullptr);
    click("onboarding.review.finish.button");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
    EXPECT_TRUE(run_until([] {
        return !listed_contact_id(QStringLiteral("Alan Turing")).isEmpty();
    })) << "the contact added while the folder refused is kept";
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
        ASSERT_NO_FATAL_FAILURE(fill_contact_form(
            "sidebar.add-contact.button", "workspace.contact",
            {"Mary", "Somerville", "Met at the computing lab", "partner", std::nullopt}));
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

    // The other check-in deferred from its date menu while the folder refuses: the tasks screen
    // says it was not saved and why, and the task is due again; deferred by itself once the
    // folder takes writes.
    QString other;
    for (const auto& row : listed_task_rows()) {
        if (row.section('.', 3, 3) != check_in.section('.', 3, 3)) {
            other = row.section('.', 3, 3);
        }
    }
    ASSERT_FALSE(other.isEmpty()) << "a second task to defer";
    // Its row, in whichever section its day puts it.
    const QRegularExpression other_row(QStringLiteral(R"(^tasks\.row\.[a-z]+\.)") +
                                       QRegularExpression::escape(other) + QStringLiteral(R"(\.)"));
    ASSERT_NO_FATAL_FAILURE(choose_task_row(task_row(other_row)));
    const auto planned_for = task_row_date(task_row(other_row));
    const auto picker = QStringLiteral("tasks.task.%1.date").arg(other);
    ASSERT_NE(wait_for_enabled(picker + ".menu"), nullptr) << "the defer command shows";
    {
        const RefusedWrites refused;
        choose_from_menu(
            picker + ".menu",
            QRegularExpression(QStringLiteral(R"(\.option\.offset\.in-2-days\.button$)")));
        EXPECT_TRUE(run_until([] { return shows_label(not_saved); }))
            << "the tasks screen says the deferral was not saved and why";
        EXPECT_TRUE(run_until([&] { return task_row_date(task_row(other_row)) == planned_for; }))
            << "the task is planned as before";
    }
    screenshot("refused-deferral");
    EXPECT_TRUE(run_until([&] { return task_row_date(task_row(other_row)) != planned_for; },
                          std::chrono::seconds(30)))
        << "the task is deferred again once the folder takes writes";
    EXPECT_TRUE(run_until([] { return !shows_label(not_saved); }))
        << "still told as not saved once stored";
    screenshot("deferred-again");

    application.reset();
    application = launch("device");
    ASSERT_NE(wait_for("workspace.active.root", std::chrono::seconds(60)), nullptr);
    EXPECT_TRUE(
        run_until([] { return !listed_contact_id(QStringLiteral("Mary Somerville")).isEmpty(); }));
    click("sidebar.tasks.tile");
    ASSERT_NE(wait_for("workspace.tasks.screen"), nullptr);
    ASSERT_TRUE(run_until([&] { return !task_row(due_row).isEmpty(); }));
    EXPECT_NE(task_row_date(task_row(other_row)), planned_for) << "the deferral is read back";
    ASSERT_NO_FATAL_FAILURE(choose_task_row(check_in));
    ASSERT_NE(wait_for(observations), nullptr);
    EXPECT_TRUE(run_until([] { return typed_in(observations) == "She liked the plan."; }))
        << "read back: " << typed_in(observations).toStdString();
    screenshot("restarted");
}

}  // namespace
}  // namespace orvella::kit::ui_testing
