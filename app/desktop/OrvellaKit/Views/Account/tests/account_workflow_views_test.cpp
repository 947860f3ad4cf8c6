// The account workflows drawn from decoded view models in their sheet: typing and Return reach the
// core as the workflow's events, each stage shows its own buttons and takes the keyboard, a new
// view model keeps the caret, Escape and the close button take each stage's way out, and only the
// core closes the sheet.
#include "app/desktop/OrvellaKit/Views/Account/account_workflow_views.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticated/active/ready/root_event.hpp"
#include "app/core/view/authenticated/active/ready/workflow/rotate/rotate.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/long_words.hpp"
#include "app/desktop/OrvellaKit/Core/event_conversions.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Views/Account/ready_workflow_sheet.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"

namespace orvella::kit::account {
namespace {

using namespace std::chrono_literals;
using forms::forms::text::content::ContentSource;
using testing::command;
using testing::through_bridge;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::components::text::TextInputDisplay;
using view::components::text::TextInputViewModel;
namespace workflow = model::initialized::authenticated::active::ready::workflow;
namespace workflow_view = view::authenticated::active::ready::workflow;
using Sheet = workflow_view::ReadyWorkflowViewModel;

// A single-line field with hidden characters. By default it is empty and its content comes from
// the system; the tests pass User as the source where the text stands for something the person
// typed.
TextInputViewModel masked(std::string label, std::string text = {},
                          ContentSource source = ContentSource::System) {
    return {std::move(label),
            std::nullopt,
            {std::move(text), source},
            view::components::text::TextInputKind::SingleLine,
            TextInputDisplay::Masked};
}

// Builds a command whose event is a real workflow event wrapped as a root event, so a test can
// compare what a button sends with the command it was drawn from.
Command workflow_command(std::string label, CommandAction action,
                         workflow::ReadyWorkflowEvent event, bool enabled = true) {
    return {std::move(label), std::nullopt, action,
            view::authenticated::active::ready::workflow_root_event(std::move(event)), enabled};
}

// The lock workflow at its form, with no error, no retry and Not Now as the way out. The caller
// chooses the first field and whether submit is enabled; the repeat field stays empty.
workflow_view::lock::LockWorkflowViewModel lock_form(TextInputViewModel passphrase,
                                                     bool submit_enabled) {
    using Stage = workflow_view::lock::LockStageViewModel;
    return {"Lock Orvella",
            {Stage::EnterPassphrase{
                {"Choose a passphrase to unlock Orvella with.", std::move(passphrase),
                 masked("Repeat passphrase"), std::nullopt,
                 workflow_command("Lock", CommandAction::LockWorkspace,
                                  {workflow::ReadyWorkflowEvent::Lock{
                                      {workflow::lock::LockWorkflowEvent::SubmitPassphrase{}}}},
                                  submit_enabled)}}},
            std::nullopt,
            workflow_command("Not Now", CommandAction::ReturnWithoutLocking,
                             {workflow::ReadyWorkflowEvent::Dismiss{}})};
}

Sheet lock_sheet(const workflow_view::lock::LockWorkflowViewModel& lock) {
    return Sheet{Sheet::Lock{lock}};
}

// A device's request under review, with nothing waiting behind it.
workflow_view::admit::AdmitClientViewModel laptop_request() {
    // The id is part of the button names, as in admission.client.c7.admit.button, so lookups
    // depend on it.
    return {"c7",
            "A new device asks to join.",
            "Laptop",
            "linux",
            "Asked Dec 30, 2026, 10:14 PM UTC",
            "Check that you started this sign-in yourself.",
            std::nullopt,
            std::nullopt,
            command("Admit", CommandAction::AdmitClient),
            command("Reject", CommandAction::RejectClient, true, true),
            command("Cancel", CommandAction::Cancel)};
}

class AccountWorkflowTest : public ::testing::Test {
  protected:
    // As the shell reads it.
    void show(const Sheet& model) {
        // The decoded model is a local that ends with this call and the sheet gets only a pointer
        // to it, so the sheet must take what it needs within apply.
        const auto decoded = through_bridge(model);
        sheet.apply(&decoded);
    }
    template <class Widget = QWidget>
    Widget* find(const char* identifier) {
        // Also returns widgets that are hidden or on another page; use shown where visibility
        // matters.
        return sheet.findChild<Widget*>(QString::fromLatin1(identifier));
    }
    template <class Widget = QWidget>
    Widget* shown(const char* identifier) {
        // Returns null for a widget that exists but is not visible, which is how the tests check
        // that a stage hides a button or field.
        return capabilities::testing::visible_child<Widget>(sheet, identifier);
    }

    // Comes first so that the application exists before the widgets below are built.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
    QWidget window;
    // Declared after its parent window, so it is destroyed first and takes itself off the window's
    // list of children. In the other order the window would delete a member that it does not own.
    ReadyWorkflowSheet sheet{updater, &window};
};

TEST_F(AccountWorkflowTest, LockTypingAndReturnReachTheCore) {
    window.show();
    // Kept as a variable because the expected submit event is read from it further down.
    const auto enabled = lock_form(masked("Passphrase"), true);
    show(lock_sheet(enabled));
    ASSERT_TRUE(sheet.isVisible());
    auto* passphrase = find<QLineEdit>("auth.lock.passphrase.input");
    ASSERT_NE(passphrase, nullptr);
    EXPECT_EQ(passphrase->echoMode(), QLineEdit::Password);
    testing::save_screenshot(sheet, "lock-form");

    // Five key presses are joined into one event: after the short run of the event loop exactly
    // one change carrying "horse" has been sent, marked as typed by the user.
    QTest::keyClicks(passphrase, "horse");
    capabilities::testing::run_for(30ms);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(
        sent.front(),
        into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::Lock{
            {workflow::lock::LockWorkflowEvent::Passphrase{{"horse", ContentSource::User}}}}}));

    // The core's echo keeps the field and its caret.
    passphrase->setCursorPosition(2);
    // The caret at 2 shows whether the field was rewritten: setting the text of a line edit anew
    // moves the caret to the end, here to 5.
    show(lock_sheet(lock_form(masked("Passphrase", "horse", ContentSource::User), true)));
    EXPECT_EQ(passphrase->text(), "horse");
    EXPECT_EQ(passphrase->cursorPosition(), 2);

    QTest::keyClick(passphrase, Qt::Key_Return);
    ASSERT_EQ(sent.size(), 2U);
    // The pointer leads into the model named enabled, which lives to the end of the test, so the
    // form reference stays valid.
    const auto& form = orvella::get_if<workflow_view::lock::LockStageViewModel::EnterPassphrase>(
                           &enabled.stage.value)
                           ->form;
    EXPECT_EQ(sent.back(), command_event(form.submit));

    // Only the enabled flag differs from the model before, so the count staying at 2 comes from
    // the disabled command and not from an empty field.
    show(lock_sheet(lock_form(masked("Passphrase", "horse", ContentSource::User), false)));
    QTest::keyClick(passphrase, Qt::Key_Return);
    EXPECT_EQ(sent.size(), 2U) << "a disabled submit sends nothing";
}

// A person opens the sheet and types the passphrase at once: a space must land in the field, not
// press the button that holds the focus.
TEST_F(AccountWorkflowTest, PassphraseSheetsGiveTheFocusToTheirFirstFieldWhenTheFormShows) {
    using Change = workflow_view::change_passphrase::ChangePassphraseStageViewModel;
    // The window is shown first, as the sheet's parent, before any stage is applied.
    window.show();
    const auto dismiss = workflow_command("Cancel", CommandAction::Cancel,
                                          {workflow::ReadyWorkflowEvent::Dismiss{}});
    // Takes the stage by value and moves it in, so one form can be used for several rows.
    const auto change_form = [&](Change stage) {
        const workflow_view::change_passphrase::ChangePassphraseWorkflowViewModel model{
            "Change Passphrase", std::move(stage), std::nullopt, dismiss};
        return Sheet{Sheet::ChangePassphrase{model}};
    };
    // Submit keeps the fixture's default state here; the test looks only at the focus and presses
    // nothing.
    const Change::EnterPassphrases form{{"Enter the current passphrase, then the new one twice.",
                                         masked("Current passphrase"), masked("New passphrase"),
                                         masked("Repeat new passphrase"), std::nullopt,
                                         command("Change", CommandAction::ChangePassphrase)}};
    struct Row {
        const char* name;
        std::vector<Sheet> stages;
        const char* focused;
    };
    // The third row leaves the form for a failure and comes back. The failure hides the field that
    // had the keyboard, so the focus has to be given again on return and not only when the sheet
    // first opens.
    const Row rows[] = {
        {"lock",
         {lock_sheet(lock_form(masked("Passphrase"), false))},
         "auth.lock.passphrase.input"},
        {"change", {change_form({form})}, "auth.change-passphrase.old.input"},
        {"change again after a failure",
         {change_form({form}), change_form({Change::Failed{"The keychain refused it."}}),
          change_form({form})},
         "auth.change-passphrase.old.input"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& stage : row.stages) {
            show(stage);
            // Lets queued events run after each stage, so that focus moves settle before the next
            // stage or the check.
            capabilities::testing::run_for(30ms);
        }
        ASSERT_NE(sheet.focusWidget(), nullptr);
        EXPECT_EQ(sheet.focusWidget()->objectName().toStdString(), row.focused);
        // Closes the sheet so that the next row starts from a closed one. Each row ends on a form,
        // which closes at once without the moment that follows a finished change.
        sheet.apply(nullptr);
    }
}

// Applies three stages in turn to one sheet, so a button left over from the stage before would be
// caught. The way out and retry are then pressed on the last stage.
TEST_F(AccountWorkflowTest, EachStageShowsItsOwnButtonsAndOnlyTheCoreCloses) {
    using Stage = workflow_view::change_passphrase::ChangePassphraseStageViewModel;
    window.show();
    const auto dismiss = workflow_command("Cancel", CommandAction::Cancel,
                                          {workflow::ReadyWorkflowEvent::Dismiss{}});
    const auto retry = workflow_command("Try Again", CommandAction::Retry,
                                        {workflow::ReadyWorkflowEvent::Retry{}});
    // Carries an error text, so the form is drawn with its warning in the screenshot.
    const workflow_view::change_passphrase::ChangePassphraseFormViewModel form{
        "Enter the current passphrase, then the new one twice.",
        masked("Current passphrase"),
        masked("New passphrase"),
        masked("Repeat new passphrase"),
        std::string("The new passphrases differ."),
        command("Change", CommandAction::ChangePassphrase)};
    struct Row {
        const char* name;
        workflow_view::change_passphrase::ChangePassphraseWorkflowViewModel model;
        std::vector<const char*> visible;
        std::vector<const char*> hidden;
    };
    // The order matters: the failed row must stay last, because the clicks after the loop use its
    // retry and dismiss buttons.
    const Row rows[] = {
        {"form",
         {"Change Passphrase", {Stage::EnterPassphrases{form}}, std::nullopt, dismiss},
         {"auth.change-passphrase.old.input", "auth.change-passphrase.new.input",
          "auth.change-passphrase.confirmation.input", "auth.change-passphrase.submit.button",
          "auth.change-passphrase.dismiss.button"},
         {"auth.change-passphrase.retry.button"}},
        {"changing",
         {"Change Passphrase",
          {Stage::Changing{"Changing the passphrase…"}},
          std::nullopt,
          std::nullopt},
         {},
         {"auth.change-passphrase.old.input", "auth.change-passphrase.submit.button",
          "auth.change-passphrase.dismiss.button", "auth.change-passphrase.retry.button"}},
        {"failed",
         {"Change Passphrase",
          {Stage::Failed{"The keychain refused the new passphrase."}},
          retry,
          dismiss},
         {"auth.change-passphrase.retry.button", "auth.change-passphrase.dismiss.button"},
         {"auth.change-passphrase.old.input", "auth.change-passphrase.submit.button"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        show((Sheet{Sheet::ChangePassphrase{row.model}}));
        EXPECT_NE(find("auth.change-passphrase.workflow"), nullptr);
        for (const char* identifier : row.visible) {
            EXPECT_NE(shown(identifier), nullptr) << identifier;
        }
        for (const char* identifier : row.hidden) {
            // A hidden button passes as well as one that does not exist; find would return the
            // hidden one and fail.
            EXPECT_EQ(shown(identifier), nullptr) << identifier;
        }
        testing::save_screenshot(sheet, std::string("change-passphrase-") + row.name);
    }
    // The sheet still shows the failed stage left by the loop.
    QTest::mouseClick(shown<QPushButton>("auth.change-passphrase.retry.button"), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(retry));

    // Forgets the retry, so the count of one below belongs to the close alone.
    sent.clear();
    // Closing a visible dialog ends in reject, which the sheet overrides to press the stage's way
    // out instead of hiding itself.
    sheet.close();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(dismiss)) << "the close button presses the way out";
    EXPECT_TRUE(sheet.isVisible()) << "only the core closes the sheet";
    // No workflow means the core has closed it. The stage before was a failure and not a change
    // under way, so the sheet goes at once.
    sheet.apply(nullptr);
    EXPECT_FALSE(sheet.isVisible());
}

// The title bar names the open workflow as its heading does, whichever workflow the sheet showed
// before; a later stage keeps the workflow's title.
TEST_F(AccountWorkflowTest, TheSheetIsTitledWithItsWorkflowsHeading) {
    using Passphrase = workflow_view::change_passphrase::ChangePassphraseStageViewModel;
    using Admit = workflow_view::admit::AdmitStageViewModel;
    using Delete = workflow_view::delete_account::DeleteAccountStageViewModel;
    using Rotate = workflow_view::rotate::RotateRecoveryKeyStageViewModel;
    // One sheet passes through all five workflows without closing in between, so each title has to
    // replace the one before it.
    window.show();
    const auto done = command("Done", CommandAction::Dismiss);
    // Each heading is written out a second time beside its model. The deletion row carries two
    // texts that differ only in case, "Delete Account" and "Delete account", and the title must be
    // the first.
    const struct {
        const char* heading;
        Sheet model;
    } rows[] = {
        {"Lock Orvella", lock_sheet(lock_form(masked("Passphrase"), false))},
        {"Change Passphrase",
         Sheet{Sheet::ChangePassphrase{
             workflow_view::change_passphrase::ChangePassphraseWorkflowViewModel{
                 "Change Passphrase",
                 {Passphrase::Changing{"Changing the passphrase…"}},
                 std::nullopt,
                 std::nullopt}}}},
        {"Approve a device",
         Sheet{Sheet::Admit{workflow_view::admit::AdmitClientsWorkflowViewModel{
             "Approve a device",
             {Admit::Completed{"Laptop is ready", "It can open the workspace now.", done}}}}}},
        {"Delete Account",
         Sheet{Sheet::DeleteAccount{workflow_view::delete_account::DeleteAccountWorkflowViewModel{
             "Delete Account",
             "Delete account",
             {Delete::RequestingVerification{"Sending a code…"}}}}}},
        {"New Recovery Key",
         Sheet{Sheet::RotateRecoveryKey{workflow_view::rotate::RotateRecoveryKeyWorkflowViewModel{
             "New Recovery Key", {Rotate::Complete{"Your new recovery key is saved.", done}}}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.heading);
        show(row.model);
        ASSERT_TRUE(sheet.isVisible());
        // The comparison is exact, including case.
        EXPECT_EQ(sheet.windowTitle(), QString::fromUtf8(row.heading));
    }
}

// No text says a passphrase change succeeded, so the close must not read as a cancel: a change
// that ends from its busy stage shows the finished mark in place of the wait for a moment, then
// the sheet closes; a form dismissed closes at once, and a workflow opened meanwhile keeps the
// sheet.
TEST_F(AccountWorkflowTest, AFinishedPassphraseChangeShowsItsMarkBeforeTheSheetCloses) {
    using Stage = workflow_view::change_passphrase::ChangePassphraseStageViewModel;
    window.show();
    const workflow_view::change_passphrase::ChangePassphraseFormViewModel form{
        "Enter the current passphrase, then the new one twice.",
        masked("Current passphrase"),
        masked("New passphrase"),
        masked("Repeat new passphrase"),
        std::nullopt,
        command("Change", CommandAction::ChangePassphrase)};
    using Model = workflow_view::change_passphrase::ChangePassphraseWorkflowViewModel;
    // Offers neither retry nor a way out; the test closes the sheet only by applying no workflow,
    // so none is needed.
    const Model entering_model{
        "Change Passphrase", {Stage::EnterPassphrases{form}}, std::nullopt, std::nullopt};
    const Model changing_model{"Change Passphrase",
                               {Stage::Changing{"Changing the passphrase…"}},
                               std::nullopt,
                               std::nullopt};
    const Sheet entering{Sheet::ChangePassphrase{entering_model}};
    const Sheet changing{Sheet::ChangePassphrase{changing_model}};
    // The pages not on show keep their progress bars, so only a visible bar counts as a wait. The
    // list is fetched on each call because applying a model may change the widgets.
    const auto waits_shown = [this] {
        const auto bars = sheet.findChildren<QProgressBar*>();
        return std::any_of(bars.begin(), bars.end(),
                           [](const QProgressBar* bar) { return bar->isVisible(); });
    };

    // The form alone, without a busy stage: taking the workflow away counts as a cancel, so no
    // mark is shown.
    show(entering);
    sheet.apply(nullptr);
    EXPECT_FALSE(sheet.isVisible()) << "a dismissed form closes at once";

    // The same form, now followed by the busy stage. That last stage is what makes the end count
    // as a finished change.
    show(entering);
    show(changing);
    EXPECT_TRUE(waits_shown());
    // The core has no workflow any more, but the sheet stays open by itself to show the mark.
    sheet.apply(nullptr);
    EXPECT_TRUE(sheet.isVisible()) << "the finished change shows before the sheet closes";
    EXPECT_FALSE(waits_shown()) << "no wait once the change is done";
    testing::save_screenshot(sheet, "change-passphrase-finished");
    // Waits until the sheet has closed, with 3 seconds as the limit, so the test does not depend
    // on the exact length of the moment.
    EXPECT_TRUE(capabilities::testing::run_until([this] { return !sheet.isVisible(); }, 3s));

    // Another workflow opened during the moment keeps the sheet, showing it.
    show(entering);
    show(changing);
    sheet.apply(nullptr);
    // Arrives while the sheet is waiting to close. The close still due must see that a workflow is
    // open and leave the sheet alone.
    show(lock_sheet(lock_form(masked("Passphrase"), false)));
    // This wait has to outlast the moment the mark is shown; a shorter one would pass before the
    // pending close had its turn.
    capabilities::testing::run_for(1500ms);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_NE(shown("auth.lock.workflow"), nullptr) << "the new workflow shows";
}

// Walks one sheet from an admission review through the deletion review to the deletion
// confirmation, and checks on each the buttons, colours and fonts that guard the choices that
// cannot be undone.
TEST_F(AccountWorkflowTest, AdmissionAndDeletionStages) {
    using Admit = workflow_view::admit::AdmitStageViewModel;
    using Delete = workflow_view::delete_account::DeleteAccountStageViewModel;
    window.show();
    // Differs from laptop_request in having a text for the requests waiting behind this one.
    const workflow_view::admit::AdmitClientViewModel client{
        "c7",
        "A new device asks to join.",
        "Laptop",
        "linux",
        "Asked Dec 30, 2026, 10:14 PM UTC",
        "Check that you started this sign-in yourself.",
        std::string("2 requests wait"),
        std::nullopt,
        command("Admit", CommandAction::AdmitClient),
        command("Reject", CommandAction::RejectClient, true, true),
        command("Cancel", CommandAction::Cancel)};
    show((Sheet{Sheet::Admit{workflow_view::admit::AdmitClientsWorkflowViewModel{
        "Admit a device", {Admit::Review{client}}}}}));
    testing::save_screenshot(sheet, "admit-review");
    ASSERT_NE(shown<QLabel>("admission.requested"), nullptr);
    EXPECT_EQ(shown<QLabel>("admission.requested")->text(), "Asked Dec 30, 2026, 10:14 PM UTC")
        << "when the device asked tells it from another of its name";
    // Reject sends its event on the first click, with no question in between.
    QTest::mouseClick(shown<QPushButton>("admission.client.c7.reject.button"), Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(), command_event(client.reject));
    EXPECT_FALSE(shown<QPushButton>("admission.client.c7.admit.button")->isDefault())
        << "admitting a device takes a click, never Return";

    const workflow_view::delete_account::DeleteAccountReviewViewModel review{
        "We send a code to your e-mail address before deleting.", std::nullopt,
        command("Continue", CommandAction::ContinueAccountDeletion),
        command("Cancel", CommandAction::Cancel, true, true)};
    show((Sheet{Sheet::DeleteAccount{workflow_view::delete_account::DeleteAccountWorkflowViewModel{
        "Delete Account", "Delete account", {Delete::Review{review}}}}}));
    testing::save_screenshot(sheet, "delete-review");
    // The destructive look is on Continue, although this step deletes nothing yet.
    const auto* continuing = shown<QPushButton>("account.delete.continue.button");
    ASSERT_NE(continuing, nullptr);
    // The expected colour is worked out from the button's own palette, so the check holds for
    // light and dark palettes alike.
    EXPECT_EQ(continuing->palette().color(QPalette::Active, QPalette::ButtonText),
              style::error_color(continuing->palette()))
        << "continuing toward deletion is the destructive choice";
    // The code field belongs to a later stage and must not show during the review.
    EXPECT_EQ(shown("account.delete.code.input"), nullptr);

    namespace confirmation = view::components::confirmation;
    // Not const, because the confirm command and the role are changed further down to try both
    // kinds of confirmation.
    confirmation::ConfirmationReviewViewModel question{
        "Delete your account?",
        {confirmation::ConfirmationSubjectViewModel::Account{"ada@example.com"}},
        "Every device loses its data.",
        "3 devices, 12 contacts",
        {confirmation::ConfirmationInputViewModel::AccountDeletionPhrase{
            "DELETE MY ACCOUNT", {"Type the phrase", std::nullopt, {"", ContentSource::System}}}},
        std::nullopt,
        command("Delete Account", CommandAction::ConfirmAccountDeletion, false),
        command("Cancel", CommandAction::Cancel, true, true),
        confirmation::ConfirmationCommandRole::Destructive};
    // Captures the question by reference, so each call builds a sheet from its present state and
    // later changes to it take effect.
    const auto confirming = [&question] {
        return Sheet{
            Sheet::DeleteAccount{workflow_view::delete_account::DeleteAccountWorkflowViewModel{
                "Delete Account",
                "Delete account",
                {Delete::Confirming{{confirmation::ConfirmationViewModel{
                    confirmation::ConfirmationViewModel::Review{question}}}}}}}};
    };
    show(confirming());
    testing::save_screenshot(sheet, "delete-confirmation");
    auto* phrase = shown<QLineEdit>("account.delete.phrase.input");
    ASSERT_NE(phrase, nullptr);
    const auto* waiting = shown<QPushButton>("account.delete.confirm.button");
    EXPECT_FALSE(waiting->isEnabled());
    // Compares the two colour groups of one palette: a destructive colour set for both would make
    // the disabled button look ready to press.
    EXPECT_NE(waiting->palette().color(QPalette::Disabled, QPalette::ButtonText),
              waiting->palette().color(QPalette::Active, QPalette::ButtonText))
        << "a disabled destructive button is dimmed, not drawn in the warning colour";
    EXPECT_EQ(shown("account.delete.continue.button"), nullptr);

    // The phrase to copy and its field are monospaced, so the two read alike character by
    // character; the field keeps its caption.
    const auto labels = sheet.findChildren<QLabel*>();
    // Looks only at visible labels, because pages not on show may hold labels of their own. The
    // list is taken after the confirmation is shown and returns null when nothing matches.
    const auto label_showing = [&labels](const QString& text) -> const QLabel* {
        const auto found = std::find_if(labels.begin(), labels.end(), [&text](const QLabel* label) {
            return label->isVisible() && label->text() == text;
        });
        return found != labels.end() ? *found : nullptr;
    };
    const auto* required = label_showing("DELETE MY ACCOUNT");
    ASSERT_NE(required, nullptr);
    // QFontInfo describes the font really in use, while the font itself would only tell what was
    // asked for.
    EXPECT_TRUE(QFontInfo(required->font()).fixedPitch());
    EXPECT_TRUE(QFontInfo(phrase->font()).fixedPitch());
    const auto* caption = label_showing("Type the phrase");
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(QFontInfo(caption->font()).fixedPitch());

    // Typing goes to the core as one coalesced phrase change.
    sent.clear();
    // Six key presses, one event: the field sends the whole text "DELETE" and not each letter.
    QTest::keyClicks(phrase, "DELETE");
    capabilities::testing::run_for(30ms);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.back(),
              into(workflow::ReadyWorkflowEvent{workflow::ReadyWorkflowEvent::DeleteAccount{
                  workflow::delete_account::DeleteAccountWorkflowEvent{
                      workflow::delete_account::DeleteAccountWorkflowEvent::PhraseChanged{
                          {"DELETE", ContentSource::User}}}}}));

    // Return confirms a plain confirmation, never a destructive one.
    question.confirm.enabled = true;
    sent.clear();
    // The destructive role comes first and must send nothing, the standard one second and must
    // send one event. The count is taken after both passes, so a Return that confirmed the
    // destructive question would make it 2.
    for (const auto role : {confirmation::ConfirmationCommandRole::Destructive,
                            confirmation::ConfirmationCommandRole::Standard}) {
        question.role = role;
        show(confirming());
        auto* confirm = shown<QPushButton>("account.delete.confirm.button");
        EXPECT_EQ(confirm->isDefault(), role == confirmation::ConfirmationCommandRole::Standard);
        // The field found before the loop is used again after two new models, so the confirmation
        // has to keep its field when it is applied again.
        QTest::keyClick(phrase, Qt::Key_Return);
    }
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(question.confirm));
}

// Follows a rotation from the prompt with a refused key to its end, and checks that the end page
// leaves neither the key field nor the retry button visible.
TEST_F(AccountWorkflowTest, RotationPromptsForTheCurrentKeyThenShowsTheEnd) {
    using Stage = workflow_view::rotate::RotateRecoveryKeyStageViewModel;
    window.show();
    // Starts with a warning already set, so the prompt is drawn with it from the first model.
    const workflow_view::rotate::RotateRecoveryKeyPromptViewModel prompt{
        "Enter your current recovery key.",
        std::string("That key does not open this account."),
        {"Recovery key", std::nullopt, {"", ContentSource::System}},
        command("Continue", CommandAction::SubmitRecoveryKey),
        command("Cancel", CommandAction::Cancel, true, true)};
    show(Sheet{Sheet::RotateRecoveryKey{workflow_view::rotate::RotateRecoveryKeyWorkflowViewModel{
        "New Recovery Key", {Stage::CurrentRecoveryKey{prompt}}}}});
    testing::save_screenshot(sheet, "rotate-current-key");
    ASSERT_NE(shown("auth.recovery.warning"), nullptr);
    auto* key = shown<QLineEdit>("auth.recovery.prompt.input");
    ASSERT_NE(key, nullptr);
    QTest::keyClicks(key, "AGE");
    capabilities::testing::run_for(30ms);
    ASSERT_EQ(sent.size(), 1U);
    // The rotation's own event is converted directly, without first being wrapped in the workflow
    // event as the lock and deletion changes are.
    EXPECT_EQ(sent.front(),
              into(workflow::rotate::RotateRecoveryKeyWorkflowEvent{
                  workflow::rotate::RotateRecoveryKeyWorkflowEvent::CurrentRecoveryKeyChanged{
                      {"AGE", ContentSource::User}}}));

    // The core decides which command ends the rotation; the button just sends the event it
    // carries.
    const auto acknowledge = command("Done", CommandAction::AcknowledgeAdmission, true, true);
    show(Sheet{Sheet::RotateRecoveryKey{workflow_view::rotate::RotateRecoveryKeyWorkflowViewModel{
        "New Recovery Key", {Stage::Complete{"Your new recovery key is saved.", acknowledge}}}}});
    EXPECT_EQ(shown("auth.recovery.prompt.input"), nullptr);
    EXPECT_EQ(shown("auth.recovery.rotate.retry.button"), nullptr);
    QTest::mouseClick(shown<QPushButton>("auth.recovery.rotate.acknowledge.button"),
                      Qt::LeftButton);
    // Nothing was cleared since the typing, so the events are the key change first and the
    // acknowledgement second.
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(sent.back(), command_event(acknowledge));
}

// The visible texts of the sheet, in no particular order.
QStringList visible_texts(const QWidget& sheet) {
    QStringList texts;
    for (const auto* label : sheet.findChildren<QLabel*>()) {
        // Labels without text are skipped, which leaves out those that only carry a picture, such
        // as the check mark.
        if (label->isVisible() && !label->text().isEmpty()) {
            texts << label->text();
        }
    }
    return texts;
}

template <class Widget>
std::size_t visible_count(const QList<Widget*>& widgets) {
    // count_if returns a signed number; the cast lets it be compared with unsigned counts without
    // a warning about mixed signs.
    return static_cast<std::size_t>(std::count_if(
        widgets.begin(), widgets.end(), [](const Widget* widget) { return widget->isVisible(); }));
}

// Runs through the five stages after a decision in one sheet. Four are waits with an indicator and
// no button; only the completed stage stops the indicator and offers one.
TEST_F(AccountWorkflowTest, AdmissionProgressNamesTheDeviceAndOnlyTheEndOffersItsButton) {
    using Admit = workflow_view::admit::AdmitStageViewModel;
    window.show();
    const auto done = command("Done", CommandAction::Dismiss);
    // The texts are those that must be visible, in any order; others may be there too. The last
    // two flags say whether an indicator runs and whether the final button shows.
    struct Case {
        const char* name;
        Admit stage;
        QStringList texts;
        bool busy;
        bool completion;
    };
    // The completed row has to stay last, because the checks after the loop look at its title,
    // mark and button. In the two rows after rekeying the device is named only inside the message,
    // so no separate name is expected.
    const Case cases[] = {
        {"approving",
         {Admit::Approving{"Laptop", "Approving the device…"}},
         {"Approving the device…", "Laptop"},
         true,
         false},
        {"rejecting",
         {Admit::Rejecting{"Laptop", "Rejecting the device…"}},
         {"Rejecting the device…", "Laptop"},
         true,
         false},
        {"rekeying",
         {Admit::Rekeying{"Laptop", "Securing the workspace…", "Re-encrypting 3 documents"}},
         {"Securing the workspace…", "Re-encrypting 3 documents", "Laptop"},
         true,
         false},
        {"approval-sent",
         {Admit::ApprovalSent{"Approval sent", "Laptop opens the workspace soon."}},
         {"Approval sent", "Laptop opens the workspace soon."},
         true,
         false},
        {"completed",
         {Admit::Completed{"Device admitted", "Laptop can open the workspace.", done}},
         {"Device admitted", "Laptop can open the workspace."},
         false,
         true},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.name);
        show(Sheet{Sheet::Admit{
            workflow_view::admit::AdmitClientsWorkflowViewModel{"Admit a device", step.stage}}});
        testing::save_screenshot(sheet, std::string("admit-") + step.name);
        const auto texts = visible_texts(sheet);
        for (const auto& text : step.texts) {
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        }
        EXPECT_FALSE(texts.contains("Admit a device")) << "the stage's own title replaces it";
        // Bars on hidden pages are left out of the count, so a stage that is not busy must have
        // none visible.
        EXPECT_EQ(visible_count(sheet.findChildren<QProgressBar*>()) > 0, step.busy);
        const auto buttons = sheet.findChildren<QPushButton*>();
        // Counts every visible push button in the sheet, so a stray button from an earlier stage
        // fails even if its name is not listed here.
        EXPECT_EQ(visible_count(buttons), step.completion ? 1U : 0U);
        EXPECT_EQ(shown("admission.completion.button") != nullptr, step.completion);
    }

    // The end's check mark stands at the leading edge of the column, as its title does.
    const QLabel* title = nullptr;
    const QLabel* mark = nullptr;
    for (const auto* label : sheet.findChildren<QLabel*>()) {
        // The brand has a picture of its own, which could otherwise be taken for the check mark.
        if (!label->isVisible() || label->parentWidget()->objectName() == "app.brand") {
            continue;
        }
        if (label->text() == "Device admitted") {
            title = label;
        } else if (label->text().isEmpty() && !label->pixmap().isNull()) {
            mark = label;
        }
    }
    ASSERT_NE(title, nullptr);
    ASSERT_NE(mark, nullptr);
    // Both are mapped to the sheet because they may sit in different parents, where their own x
    // values could not be compared.
    EXPECT_EQ(mark->mapTo(&sheet, QPoint()).x(), title->mapTo(&sheet, QPoint()).x());

    // The end's button takes a click; Return does not press it.
    auto* completion = shown<QPushButton>("admission.completion.button");
    ASSERT_NE(completion, nullptr);
    // The key is sent straight to the button, so this holds even when the button has the focus. No
    // earlier step sent anything either, so the list must still be empty.
    QTest::keyClick(completion, Qt::Key_Return);
    EXPECT_TRUE(sent.empty());
    QTest::mouseClick(completion, Qt::LeftButton);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent.front(), command_event(done));
}

// A device may call itself by a name of 300 characters, two words no space breaks: the review and
// the progress beside the busy indicator wrap and shorten it, whole on hover and when read out,
// and the sheet stays a sheet's width.
TEST_F(AccountWorkflowTest, ALongDeviceNameKeepsTheAdmissionSheetItsWidth) {
    using Admit = workflow_view::admit::AdmitStageViewModel;
    window.show();
    const auto long_name = std::string(149, 'W') + " " + std::string(150, 'm');
    auto request = laptop_request();
    request.device_name = long_name;
    // The review and the progress draw the name in different layouts, so each is checked, one
    // after the other in the same sheet.
    for (const auto& stage : {Admit{Admit::Review{request}},
                              Admit{Admit::Approving{long_name, "Approving the device…"}}}) {
        SCOPED_TRACE(stage.value.index());
        show(Sheet{Sheet::Admit{
            workflow_view::admit::AdmitClientsWorkflowViewModel{"Admit a device", stage}}});
        // A new text only posts a request to lay out again. Delivering it by hand makes the widths
        // below those of the settled sheet.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        testing::save_screenshot(sheet, "admit-long-name-" + std::to_string(stage.value.index()));
        EXPECT_LT(sheet.width(), 800) << "the name holds nothing wider";
        for (const auto* label : sheet.findChildren<QLabel*>()) {
            if (label->isVisible()) {
                // Checks each visible label and not only the name, because a long name could also
                // push its neighbours out over the edge.
                EXPECT_TRUE(
                    sheet.rect().contains(QRect(label->mapTo(&sheet, QPoint(0, 0)), label->size())))
                    << "\"" << label->text().left(20).toStdString() << "\" runs out of the sheet";
            }
        }
        const LongWordsLabel* name = nullptr;
        for (const auto* label : sheet.findChildren<LongWordsLabel*>()) {
            // The accessible name holds the whole text and so finds the label; the visible text is
            // cut short. Hidden pages may carry the same name, hence the test for visibility.
            if (label->isVisible() &&
                label->accessibleName() == QString::fromStdString(long_name)) {
                name = label;
            }
        }
        ASSERT_NE(name, nullptr) << "the name is read out whole";
        // U+2026 is the ellipsis that marks the cut.
        EXPECT_TRUE(name->text().contains(QChar(0x2026))) << "and shown shortened";
        EXPECT_EQ(name->toolTip(), QString::fromStdString(long_name));
    }
}

// While a deletion step is under way the person can only wait: the core's message and an indicator
// show, and no button of any kind.
TEST_F(AccountWorkflowTest, DeletionWaitsShowTheCoreMessageAndNoButton) {
    using Delete = workflow_view::delete_account::DeleteAccountStageViewModel;
    window.show();
    const auto sheet_with = [](Delete stage) {
        return Sheet{
            Sheet::DeleteAccount{workflow_view::delete_account::DeleteAccountWorkflowViewModel{
                "Delete Account", "Delete account", std::move(stage)}}};
    };
    namespace confirmation = view::components::confirmation;
    // Each stage stands beside the message it must show. Submitting is nested in the
    // confirmation's own model with a title before the message, and it is the message that is
    // looked for.
    const std::pair<Delete, QString> waits[] = {
        {{Delete::RequestingVerification{"Sending a code…"}}, "Sending a code…"},
        {{Delete::VerifyingCode{"Checking the code…"}}, "Checking the code…"},
        {{Delete::Submitting{{confirmation::ConfirmationViewModel::Submitting{
             "Deleting your account", "Removing every device…"}}}},
         "Removing every device…"},
    };
    for (const auto& [stage, message] : waits) {
        SCOPED_TRACE(message.toStdString());
        show(sheet_with(stage));
        EXPECT_TRUE(visible_texts(sheet).contains(message));
        EXPECT_GT(visible_count(sheet.findChildren<QProgressBar*>()), 0U);
        const auto buttons = sheet.findChildren<QPushButton*>();
        // No visible button also means that no way out is drawn, even though the stage before had
        // one.
        EXPECT_EQ(visible_count(buttons), 0U);
    }
    // Taken once, after the loop, so it shows the last wait.
    testing::save_screenshot(sheet, "delete-submitting");
}

// Covers Return when no text field takes it. The dialog then presses its visible default button,
// so which button a stage makes the default decides what a stray Return does.
TEST_F(AccountWorkflowTest, ReturnOutsideAFieldPressesOnlyTheStagesDefaultButton) {
    using ChangeStage = workflow_view::change_passphrase::ChangePassphraseStageViewModel;
    using Delete = workflow_view::delete_account::DeleteAccountStageViewModel;
    using Admit = workflow_view::admit::AdmitStageViewModel;
    window.show();
    const auto retry = workflow_command("Try Again", CommandAction::Retry,
                                        {workflow::ReadyWorkflowEvent::Retry{}});
    const auto dismiss = workflow_command("Cancel", CommandAction::Cancel,
                                          {workflow::ReadyWorkflowEvent::Dismiss{}});
    // Cancel is the expected answer to Return here, so a habit of pressing Return does not lead on
    // toward deletion.
    const workflow_view::delete_account::DeleteAccountReviewViewModel review{
        "We send a code to your e-mail address before deleting.", std::nullopt,
        command("Continue", CommandAction::ContinueAccountDeletion),
        command("Cancel", CommandAction::Cancel, true, true)};
    const auto client = laptop_request();
    struct Row {
        const char* name;
        Sheet model;
        // Empty when Return must send nothing.
        std::optional<app::Event> sent;
    };
    // The last row has three enabled commands on show, so sending nothing means that none of them
    // is the default.
    const Row rows[] = {
        {"a failed change retries",
         Sheet{Sheet::ChangePassphrase{
             workflow_view::change_passphrase::ChangePassphraseWorkflowViewModel{
                 "Change Passphrase",
                 {ChangeStage::Failed{"The keychain refused it."}},
                 retry,
                 dismiss}}},
         command_event(retry)},
        {"the deletion review cancels",
         Sheet{Sheet::DeleteAccount{workflow_view::delete_account::DeleteAccountWorkflowViewModel{
             "Delete Account", "Delete account", {Delete::Review{review}}}}},
         command_event(review.cancel)},
        {"an admission is never approved by Return",
         Sheet{Sheet::Admit{workflow_view::admit::AdmitClientsWorkflowViewModel{
             "Admit a device", {Admit::Review{client}}}}},
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row counts its own events only.
        sent.clear();
        show(row.model);
        // Sent to the sheet itself and not to a field or button, so that the dialog's own handling
        // of Return is what runs.
        QTest::keyClick(&sheet, Qt::Key_Return);
        ASSERT_EQ(sent.size(), row.sent ? 1U : 0U);
        if (row.sent) {
            EXPECT_EQ(sent.front(), *row.sent);
        }
    }
}

// Every step of every workflow as a person meets it: the keyboard is in the field they type next
// (a refused one selected, so typing replaces it), Return in it submits where the step has a submit
// and never leaves the step, and Escape and the title bar's close button press the step's own way
// out, where it has one, while only the core closes the sheet.
TEST_F(AccountWorkflowTest, EveryStepFocusesItsFieldSubmitsOnReturnAndLeavesOnEscapeOrClose) {
    using Change = workflow_view::change_passphrase::ChangePassphraseStageViewModel;
    using Rotate = workflow_view::rotate::RotateRecoveryKeyStageViewModel;
    using Delete = workflow_view::delete_account::DeleteAccountStageViewModel;
    using Admit = workflow_view::admit::AdmitStageViewModel;
    using Lock = workflow_view::lock::LockStageViewModel;
    namespace confirmation = view::components::confirmation;
    window.show();
    const auto cancel = command("Cancel", CommandAction::Cancel, true, true);
    const auto retry = command("Try Again", CommandAction::Retry);
    const auto submit = command("Change", CommandAction::SubmitPassphrase);
    // Without a way out the stage stands for a change that is under way, which Escape and the
    // close button must leave alone.
    const auto change = [&](Change stage, bool with_dismiss = true) {
        return Sheet{Sheet::ChangePassphrase{
            workflow_view::change_passphrase::ChangePassphraseWorkflowViewModel{
                "Change Passphrase", std::move(stage), std::nullopt,
                with_dismiss ? std::optional(cancel) : std::nullopt}}};
    };
    // The new passphrase fills both the new and the repeat field, so it is copied twice; the
    // source says whether the two count as typed by the person or set by the system.
    const auto change_form = [&](std::string old_text, std::string new_text,
                                 ContentSource kept_source, std::optional<std::string> error) {
        return change({Change::EnterPassphrases{
            {"Enter the current passphrase, then the new one twice.",
             masked("Current passphrase", std::move(old_text)),
             masked("New passphrase", new_text, kept_source),
             masked("Repeat new passphrase", new_text, kept_source), std::move(error), submit}}});
    };
    const auto lock = lock_form(masked("Passphrase"), true);
    // Reuses the form's Not Now command, so both lock rows expect the same event on leaving.
    const auto lock_failed = workflow_view::lock::LockWorkflowViewModel{
        "Lock Orvella", {Lock::Failed{"The keychain refused it."}}, retry, lock.dismiss};
    const auto rotate = [](Rotate stage) {
        return Sheet{
            Sheet::RotateRecoveryKey{workflow_view::rotate::RotateRecoveryKeyWorkflowViewModel{
                "New Recovery Key", std::move(stage)}}};
    };
    // Built by the core's own factory for the rotation, so its dismiss command carries the event
    // that this route really sends.
    const auto code = view::authenticating::verify::VerifyCodeScreenViewModel::make(
        localization::Locale::English, {"", ContentSource::System}, std::nullopt,
        view::authenticating::verify::VerifyCodeSource::EnterEmail,
        view::authenticating::verify::VerifyCodeEventRoute::RotateRecoveryKey);
    const auto key_submit = command("Continue", CommandAction::SubmitRecoveryKey);
    // The key text is the same in each prompt; only the source and the warning change. The
    // selection expected after a refusal therefore comes from the new warning and not from a new
    // text.
    const auto key_prompt = [&](ContentSource source, std::optional<std::string> warning) {
        return rotate({Rotate::CurrentRecoveryKey{
            {"Enter your current recovery key.",
             std::move(warning),
             {"Recovery key", std::nullopt, {"AGE-SECRET-KEY-1TYPO", source}},
             key_submit,
             cancel}}});
    };
    const auto acknowledge = command("Done", CommandAction::Close);
    const auto deletion = [](Delete stage) {
        return Sheet{
            Sheet::DeleteAccount{workflow_view::delete_account::DeleteAccountWorkflowViewModel{
                "Delete Account", "Delete account", std::move(stage)}}};
    };
    // A failure comes back with an empty code field, so the keyboard has to return to it but there
    // is nothing to select.
    const auto code_entry = [&](std::string typed, std::optional<std::string> failure) {
        return deletion({Delete::EnteringCode{
            {"Enter the code sent to your e-mail address.",
             TextInputViewModel::verification_code_for_locale(
                 localization::Locale::English, {std::move(typed), ContentSource::System}),
             std::move(failure), cancel, command("Resend code", CommandAction::ResendCode)}}});
    };
    const workflow_view::delete_account::DeleteAccountReviewViewModel review{
        "We send a code to your e-mail address before deleting.", std::nullopt,
        command("Continue", CommandAction::ContinueAccountDeletion), cancel};
    // Confirm is disabled and the phrase empty, so Return in the phrase field has nothing to send.
    const confirmation::ConfirmationReviewViewModel question{
        "Delete your account?",
        {confirmation::ConfirmationSubjectViewModel::Account{"ada@example.com"}},
        "Every device loses its data.",
        "",
        {confirmation::ConfirmationInputViewModel::AccountDeletionPhrase{
            "DELETE MY ACCOUNT", {"Type the phrase", std::nullopt, {"", ContentSource::System}}}},
        std::nullopt,
        command("Delete Account", CommandAction::ConfirmAccountDeletion, false),
        cancel,
        confirmation::ConfirmationCommandRole::Destructive};
    const auto client = laptop_request();
    // Admission steps have no text field, so their rows test only the ways out.
    const auto admit = [](Admit stage) {
        return Sheet{Sheet::Admit{workflow_view::admit::AdmitClientsWorkflowViewModel{
            "Admit a device", std::move(stage)}}};
    };
    struct Row {
        const char* name;
        // Shown in order; the step is the last.
        std::vector<Sheet> stages;
        // The field with the keyboard; empty for a step without one.
        QString focused;
        // True only where the whole text must be selected, so that typing replaces it.
        bool selected;
        // What Return in the focused field sends, and what Escape and the close button send.
        std::optional<app::Event> on_return;
        // Empty for a step that cannot be left; both ways of leaving must then send nothing.
        std::optional<app::Event> way_out;
    };
    // Rows with several stages reach their step as a person would. The refused change goes from
    // the form with "wrong" and "next", through a wait without a way out, back to the form with
    // the current passphrase emptied and "next" kept, where the keyboard must return to the first
    // field. The refused rotation key shows one prompt twice, the second time with a warning, and
    // expects the key to be selected.
    const Row rows[] = {
        {"lock form",
         {lock_sheet(lock)},
         "auth.lock.passphrase.input",
         false,
         command_event(orvella::get<Lock::EnterPassphrase>(lock.stage.value).form.submit),
         command_event(*lock.dismiss)},
        {"lock failed",
         {lock_sheet(lock), lock_sheet(lock_failed)},
         "",
         false,
         std::nullopt,
         command_event(*lock.dismiss)},
        {"change form",
         {change_form("", "", ContentSource::System, std::nullopt)},
         "auth.change-passphrase.old.input",
         false,
         command_event(submit),
         command_event(cancel)},
        {"change refused: the current passphrase again, the new ones kept",
         {change_form("wrong", "next", ContentSource::System, std::nullopt),
          change({Change::Changing{"Checking…"}}, false),
          change_form("", "next", ContentSource::User, "That is not the current passphrase.")},
         "auth.change-passphrase.old.input",
         false,
         command_event(submit),
         command_event(cancel)},
        {"change under way",
         {change({Change::Changing{"Checking…"}}, false)},
         "",
         false,
         std::nullopt,
         std::nullopt},
        {"change failed",
         {change({Change::Failed{"The keychain refused it."}})},
         "",
         false,
         std::nullopt,
         command_event(cancel)},
        {"rotation code",
         {rotate({Rotate::VerifyCode{code}})},
         "auth.verify.code.input",
         false,
         std::nullopt,
         command_event(code.dismiss)},
        {"rotation current key",
         {key_prompt(ContentSource::System, std::nullopt)},
         "auth.recovery.prompt.input",
         false,
         command_event(key_submit),
         command_event(cancel)},
        {"rotation key refused: kept and selected",
         {key_prompt(ContentSource::System, std::nullopt),
          key_prompt(ContentSource::User, "That is not a recovery key.")},
         "auth.recovery.prompt.input",
         true,
         command_event(key_submit),
         command_event(cancel)},
        {"rotation done",
         {rotate({Rotate::Complete{"Your new key is saved.", acknowledge}})},
         "",
         false,
         std::nullopt,
         command_event(acknowledge)},
        {"deletion review",
         {deletion({Delete::Review{review}})},
         "",
         false,
         std::nullopt,
         command_event(cancel)},
        {"deletion code",
         {deletion({Delete::Review{review}}), code_entry("", std::nullopt)},
         "account.delete.code.input",
         false,
         std::nullopt,
         command_event(cancel)},
        {"deletion code refused",
         {code_entry("123456", std::nullopt), deletion({Delete::VerifyingCode{"Checking…"}}),
          code_entry("", "That code is invalid or expired.")},
         "account.delete.code.input",
         false,
         std::nullopt,
         command_event(cancel)},
        {"deletion phrase",
         {code_entry("", std::nullopt),
          deletion({Delete::Confirming{{confirmation::ConfirmationViewModel{
              confirmation::ConfirmationViewModel::Review{question}}}}})},
         "account.delete.phrase.input",
         false,
         std::nullopt,
         command_event(cancel)},
        {"admission review: left undecided, never rejected",
         {admit({Admit::Review{client}})},
         "",
         false,
         std::nullopt,
         command_event(client.cancel)},
        {"admission done",
         {admit(
             {Admit::Completed{"Device admitted", "Laptop can open the workspace.", acknowledge}})},
         "",
         false,
         std::nullopt,
         command_event(acknowledge)},
    };
    // For each row the stages are played, then focus and Return are checked, then the two ways
    // out. This order needs the sheet to stay open and on its step throughout, because nothing
    // here plays the core's answer to the events.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const auto& stage : row.stages) {
            show(stage);
            capabilities::testing::run_for(30ms);
        }
        const auto* holder = sheet.focusWidget();
        // A hidden holder would swallow the next key press unseen; no holder at all is allowed for
        // steps without a field.
        EXPECT_TRUE(holder == nullptr || holder->isVisible()) << "the keyboard goes nowhere hidden";
        // Null when a button or nothing has the focus, which is what the steps without a field
        // expect.
        auto* focused = qobject_cast<QLineEdit*>(sheet.focusWidget());
        if (row.focused.isEmpty()) {
            EXPECT_EQ(focused, nullptr);
        } else {
            ASSERT_NE(focused, nullptr);
            EXPECT_EQ(focused->objectName(), row.focused);
            // An empty field has an empty selection equal to its text, so without the first
            // condition it would count as selected.
            EXPECT_EQ(!focused->text().isEmpty() && focused->selectedText() == focused->text(),
                      row.selected);
            sent.clear();
            QTest::keyClick(focused, Qt::Key_Return);
            ASSERT_EQ(sent.size(), row.on_return ? 1U : 0U);
            if (row.on_return) {
                EXPECT_EQ(sent.front(), *row.on_return);
            }
        }
        // Tied to the row's name, so renaming that row would skip this check without any failure.
        // It confirms that only the current passphrase was emptied.
        if (std::string(row.name).starts_with("change refused")) {
            EXPECT_EQ(shown<QLineEdit>("auth.change-passphrase.new.input")->text(), "next");
            EXPECT_EQ(shown<QLineEdit>("auth.change-passphrase.confirmation.input")->text(),
                      "next");
        }
        // Escape goes first and the close button second, on the same step. Since neither may close
        // the sheet, the second finds it as the first did.
        for (const auto& leave : std::vector<std::function<void()>>{
                 [&] {
                     // Goes to the focused field where there is one, to show that the field does
                     // not swallow Escape; otherwise to the sheet.
                     QTest::keyClick(focused != nullptr ? static_cast<QWidget*>(focused)
                                                        : static_cast<QWidget*>(&sheet),
                                     Qt::Key_Escape);
                 },
                 [&] { sheet.close(); }}) {
            sent.clear();
            leave();
            ASSERT_EQ(sent.size(), row.way_out ? 1U : 0U);
            if (row.way_out) {
                EXPECT_EQ(sent.front(), *row.way_out);
            }
            EXPECT_TRUE(sheet.isVisible()) << "only the core closes the sheet";
        }
        // Ends the row as the core would. After the change under way this starts the moment with
        // the finished mark instead of closing at once, and the next row may open during it.
        sheet.apply(nullptr);
        capabilities::testing::run_for(30ms);
    }
}

// Once the sheet has closed, the keyboard is back on what the person gave it to before the sheet
// opened, such as the button that opened the workflow, even though the page hid that button while
// the workflow was open and the window moved the focus on to the next one.
TEST_F(AccountWorkflowTest, TheFocusGoesBackToWhereItWasOnceTheSheetCloses) {
    // The window owns the layout and the buttons added to it, so the test deletes none of them.
    // The second button is there to catch the focus when the first is hidden.
    auto* layout = new QVBoxLayout(&window);
    auto* opener = new QPushButton("Change Passphrase");
    auto* other = new QPushButton("Sign Out");
    layout->addWidget(opener);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // A widget gets the real keyboard focus only in an active window, so the check of hasFocus
    // below needs this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    opener->setFocus();
    ASSERT_TRUE(opener->hasFocus());
    // Hidden before the sheet opens, as the page does it. Qt then hands the focus to the next
    // widget, so a sheet that noted the holder only on opening would remember the wrong one.
    opener->hide();
    show(lock_sheet(lock_form(masked("Passphrase"), true)));
    capabilities::testing::run_for(30ms);
    ASSERT_NE(sheet.focusWidget(), nullptr);
    EXPECT_EQ(sheet.focusWidget()->objectName(), "auth.lock.passphrase.input");
    // Comes back before the sheet closes, because a hidden widget cannot take the focus.
    opener->show();
    sheet.apply(nullptr);
    capabilities::testing::run_for(30ms);
    // Asks the window which child holds its focus, and that must be the first button and not the
    // second, to which hiding had moved it.
    EXPECT_EQ(window.focusWidget(), opener);
}

}  // namespace
}  // namespace orvella::kit::account
