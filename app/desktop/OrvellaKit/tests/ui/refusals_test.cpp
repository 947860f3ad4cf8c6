// A refused command says why, in the real application against the local server: on an account
// onboarded with Grace, the contact form with only the names typed names the context, the group
// and the next action under it and on its refused Save, and less as they are given; the action form
// with only its name names the date; a coffee's entry with nothing written names the observations,
// the reaction and the comments on its refused Complete, and no line until it is changed. Once the
// entry is completed Grace has history, and her screen's refused Delete says so when the pointer
// rests on it. For a contact made inactive, Record Interaction and Add action stay open and say
// why, Edit Contact says why a name is refused, and Lock that the confirmation differs. A
// recording the workspace refuses when it is stored keeps its form and words. A screenshot of
// every refusal. Run through tests/support/private_desktop_session.sh.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/tests/ui/action_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/onboarding_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/real_pointer.hpp"
#include "app/desktop/OrvellaKit/tests/ui/sidebar_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/tasks_steps.hpp"
#include "app/desktop/OrvellaKit/tests/ui/ui_session.hpp"

namespace orvella::kit::ui_testing {
namespace {

using capabilities::testing::run_until;
using Refusals = AppSession;

const QString missing_line = QStringLiteral("app.form.missing.label");

// Waits until the visible label `line` reads `expected`; what it read last otherwise.
QString wait_for_label(const QString& line, const QString& expected) {
    QString shown;
    run_until([&] {
        auto* label = qobject_cast<QLabel*>(visible_widget(line));
        shown = label != nullptr ? label->text() : QString();
        return shown == expected;
    });
    return shown;
}

// Waits until the sidebar lists `name`, and gives its row's identifier.
void wait_for_listed(const QString& name, QString& id) {
    ASSERT_TRUE(run_until([&] {
        id = listed_contact_id(name);
        return !id.isEmpty();
    })) << "the sidebar lists "
        << name.toStdString();
}

// Waits until the line under the open form reads `expected`, and the refused button says the
// same on hover and to a screen reader.
void expect_missing(const QString& button, const QString& expected) {
    const auto shown = wait_for_label(missing_line, expected);
    EXPECT_EQ(shown, expected) << "the form names what is missing";
    auto* refused = visible_widget(button);
    ASSERT_NE(refused, nullptr);
    EXPECT_FALSE(refused->isEnabled());
    EXPECT_EQ(refused->toolTip(), expected);
    EXPECT_EQ(refused->accessibleDescription(), expected);
}

TEST_F(Refusals, EachRefusedCommandSaysWhatIsMissingOrWhy) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));

    // A new contact with only the names: the context, the group and the next action are missing.
    click("sidebar.add-contact.button");
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr) << "the contact form opens";
    type_into("workspace.contact.first.input", "Alan");
    type_into("workspace.contact.last.input", "Turing");
    ASSERT_NO_FATAL_FAILURE(
        expect_missing("workspace.contact.save.button",
                       QStringLiteral("Context, Relationship group, Next action")));
    screenshot("contact-form-refused");
    type_into("workspace.contact.context.input", "Met at the conference.");
    click("workspace.contact.group.choice.guide");
    ASSERT_NO_FATAL_FAILURE(
        expect_missing("workspace.contact.save.button", QStringLiteral("Next action")));
    click("workspace.contact.cancel.button");
    expect_flow_ended();

    // An action with its name alone: it has no date yet.
    QString grace;
    ASSERT_NO_FATAL_FAILURE(wait_for_listed(QStringLiteral("Grace Hopper"), grace));
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    click("workspace.action.add.button");
    ASSERT_NE(wait_for("workspace.action.title.input"), nullptr) << "the action form opens";
    type_into("workspace.action.title.input", "Quarterly review");
    ASSERT_NO_FATAL_FAILURE(expect_missing("workspace.action.save.button", QStringLiteral("Date")));
    screenshot("action-form-refused");
    click("workspace.action.cancel.button");
    expect_flow_ended();

    // Today's coffee with Grace, its entry not written: Complete names all three on hover and to
    // a screen reader; the line under the form waits for the person's first change.
    QString coffee;
    ASSERT_NO_FATAL_FAILURE(plan_coffee_with_grace(coffee));
    auto* complete = wait_for("tasks.journal.complete.button");
    ASSERT_NE(complete, nullptr);
    QString shown;
    EXPECT_TRUE(run_until([complete, &shown] {
        shown = complete->toolTip();
        return shown.startsWith(QStringLiteral("Observations, Reaction, Comments"));
    })) << "the entry names what is missing: "
        << shown.toStdString();
    EXPECT_FALSE(complete->isEnabled());
    EXPECT_EQ(complete->accessibleDescription(), shown);
    EXPECT_EQ(visible_widget(missing_line), nullptr);
    screenshot("entry-refused");
    ASSERT_NO_FATAL_FAILURE(complete_entry(coffee));

    // Grace has history now: her Delete is refused and says why when the pointer rests on it.
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    auto* remove = qobject_cast<QAbstractButton*>(wait_for("profile.contact.delete.button"));
    ASSERT_NE(remove, nullptr);
    const QString why =
        QStringLiteral("Completed history exists. Make this contact inactive instead.");
    EXPECT_TRUE(run_until([remove, &why] { return remove->toolTip() == why; }))
        << "the refusal's words, not its title: " << remove->toolTip().toStdString();
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(remove->accessibleDescription(), why);
    ASSERT_NO_FATAL_FAILURE(expect_tooltip_on_hover(*remove, why));
    screenshot("delete-refused");
}

// Waits until the failure line above the open form reads `expected`.
void expect_failure(const QString& line, const QString& expected) {
    EXPECT_EQ(wait_for_label(line, expected), expected) << "the open form says why";
}

// From the contact's screen, Record Interaction filled in as `title` and completed: the form
// stays open with every word typed and says `why`.
void record_refused_interaction(const QString& title, const QString& why) {
    click("workspace.entry.capture.add.button");
    ASSERT_NE(wait_for("workspace.entry.capture"), nullptr) << "Record Interaction opens";
    type_into("workspace.action.title.input.capture", title);
    type_into("workspace.entry.capture.observations", "She liked the draft.");
    click("workspace.entry.capture.sentiment.positive");
    type_into("workspace.entry.capture.comments", "Glad we met.");
    ASSERT_NE(wait_for_enabled("workspace.entry.capture.save"), nullptr);
    click("workspace.entry.capture.save");
    ASSERT_NO_FATAL_FAILURE(expect_failure("workspace.entry.capture.failure", why));
    for (const auto& [field, typed] :
         {std::pair{"workspace.entry.capture.observations", "She liked the draft."},
          std::pair{"workspace.entry.capture.comments", "Glad we met."}}) {
        auto* text = qobject_cast<QPlainTextEdit*>(visible_widget(field));
        ASSERT_NE(text, nullptr) << "the refused Complete left the form open";
        EXPECT_EQ(text->toPlainText(), typed);
    }
}

// Grace made inactive: Record Interaction filled in and completed keeps its form, its words and
// says why; Add action opens and says the same instead of vanishing.
TEST_F(Refusals, AnInactiveContactsFormsStayOpenAndSayWhy) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    QString grace;
    ASSERT_NO_FATAL_FAILURE(wait_for_listed(QStringLiteral("Grace Hopper"), grace));
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));
    ASSERT_NE(wait_for_enabled("profile.contact.lifecycle.button"), nullptr);
    click("profile.contact.lifecycle.button");
    ASSERT_NE(wait_for_enabled("workspace.confirmation.confirm.button"), nullptr);
    click("workspace.confirmation.confirm.button");
    expect_flow_ended();
    ASSERT_TRUE(run_until([] {
        auto* header = visible_widget("profile.individual.screen");
        return header != nullptr && header->accessibleDescription() == "Inactive";
    })) << "her screen reads her inactive";
    const QString inactive = QStringLiteral("This contact is inactive. Make it active first.");

    ASSERT_NO_FATAL_FAILURE(
        record_refused_interaction(QStringLiteral("Lunch with Grace"), inactive));
    screenshot("interaction-refused-inactive");
    click("workspace.entry.capture.cancel");
    expect_flow_ended();

    click("workspace.action.add.button");
    ASSERT_NE(wait_for("workspace.action.title.input"), nullptr) << "Add action opens";
    ASSERT_NO_FATAL_FAILURE(expect_failure("workspace.action.failure", inactive));
    type_into("workspace.action.title.input", "Send the photos");
    screenshot("action-refused-inactive");
    click("workspace.action.cancel.button");
    expect_flow_ended();

    // Her first name given a direction override: Save greys and the field says why.
    click("app.screen.command.primary.toolbar.button");
    ASSERT_NE(wait_for("workspace.contact.first.input"), nullptr) << "Edit Contact opens";
    type_into("workspace.contact.first.input", QStringLiteral("Gr"));
    // The override comes as an input method gives it: one key carrying the character.
    QTest::sendKeyEvent(QTest::Click, visible_widget("workspace.contact.first.input"),
                        Qt::Key_unknown, QString(QChar(0x202E)), Qt::NoModifier);
    const QString hidden =
        QStringLiteral("Contains a hidden or control character that can’t be saved. Remove it.");
    EXPECT_TRUE(run_until([&] { return shown_text_starting(hidden) == hidden; }))
        << "the first name says why it cannot be saved";
    auto* save = visible_widget("workspace.contact.save.button");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());
    screenshot("contact-name-refused");
    click("workspace.contact.cancel.button");
    expect_flow_ended();

    // A confirmation left short of the passphrase greys Lock and says they differ.
    auto* window = front_window();
    ASSERT_NE(window, nullptr);
    choose_menu_item(*window, "app.application.menu", "app.privacy.lock.menu.button");
    ASSERT_NE(wait_for("auth.lock.passphrase.input"), nullptr) << "the lock sheet opens";
    ASSERT_NO_FATAL_FAILURE(type_into_focus(QStringLiteral("correct horse")));
    type_into("auth.lock.confirmation.input", QStringLiteral("correct hor"));
    const QString differ = QStringLiteral("The passphrases do not match.");
    EXPECT_TRUE(run_until([&] { return shown_text_starting(differ) == differ; }))
        << "the lock sheet says the passphrases differ";
    auto* lock = visible_widget("auth.lock.submit.button");
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->isEnabled());
    screenshot("lock-confirmation-differs");
    click("auth.lock.dismiss.button");
    expect_flow_ended();
}

// A recording the workspace refuses once it is stored (an open coffee with Grace today already
// has its name and day) keeps Record Interaction open with every word typed, and says why.
TEST_F(Refusals, ARecordingRefusedWhenStoredKeepsItsFormAndWords) {
    auto application = launch("device");
    ASSERT_FALSE(sign_up().isEmpty());
    expect_ready(*application, "onboarding");
    ASSERT_NO_FATAL_FAILURE(onboard_with_one_contact("Grace", "Hopper", "partner"));
    QString coffee;
    ASSERT_NO_FATAL_FAILURE(plan_coffee_with_grace(coffee));
    QString grace;
    ASSERT_NO_FATAL_FAILURE(wait_for_listed(QStringLiteral("Grace Hopper"), grace));
    ASSERT_NO_FATAL_FAILURE(choose_contact_row(grace));

    ASSERT_NO_FATAL_FAILURE(record_refused_interaction(
        QStringLiteral("Coffee"),
        QStringLiteral("Not saved. An open action with the same individual, name, date, and "
                       "schedule already exists.")));
    // The reason and the kept words at the smaller common sizes.
    for (const auto size : {QSize(1366, 768), QSize(1200, 720)}) {
        give_size(application->scene().active(), size);
        screenshot("interaction-refused-duplicate-" + std::to_string(size.width()) + "x" +
                   std::to_string(size.height()));
    }
    click("workspace.entry.capture.cancel");
    expect_flow_ended();
}

}  // namespace
}  // namespace orvella::kit::ui_testing
