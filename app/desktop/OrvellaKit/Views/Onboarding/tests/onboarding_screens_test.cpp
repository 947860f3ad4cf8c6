// The onboarding steps' screens: one screen per step, what each draws and identifies, and which
// of the user's actions send the events their view models carry (continue only while enabled).
// Once a people sheet closes the keyboard is back where the person goes on, never on Back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QTest>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/contact/contact_workflow_view_model.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_page_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_step_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/people_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/review_screen_view.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/tests/onboarding_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Onboarding/user_screen_view.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifier_builders.hpp"
#include "app/desktop/OrvellaWireMirror/onboarding/onboarding_event.hpp"

namespace orvella::kit::onboarding {
namespace {

using account::testing::through_bridge;
using capabilities::testing::run_for;
using capabilities::testing::run_until;
using capabilities::testing::visible_child;
using view::components::command::Command;
using namespace testing;

using Step = onboard::OnboardingStepViewModel;

// The kit's views carry no meta-object of their own, so findChildren<View*> would match every
// widget: pick them out by their C++ type.
template <class View>
std::vector<View*> children_of(const QWidget& root) {
    // Searches all descendants but not the root itself. Because isVisible is also false under a
    // hidden parent, the list stays empty until the window has been shown. The pointers are
    // borrowed and last no longer than the widgets.
    std::vector<View*> found;
    for (auto* child : root.findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<View*>(child); view != nullptr && child->isVisible()) {
            found.push_back(view);
        }
    }
    return found;
}

// Holds what each screen test needs: a sink that records events, and helpers that build and show
// screens. No core answers the events, so a screen's model changes only when the test applies
// another one.
class OnboardingScreensTest : public ::testing::Test {
  protected:
    // Qt needs its application object before the first widget is constructed, and this runs before
    // each test body.
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    // Shown in a window of its own, active, so focus and keys behave as on a desktop.
    template <class Screen>
    std::unique_ptr<Screen> shown() {
        // The screen is built and sized here but not yet made visible. Tests apply their first
        // model and then call show(), so the first thing drawn already has its content. The fixed
        // size keeps the layout independent of size hints.
        auto screen = std::make_unique<Screen>(front);
        screen->resize(900, 700);
        return screen;
    }
    // Keyboard focus belongs to the active window, so the helper waits for activation before a
    // test looks at focus or sends keys. A timeout is recorded as a failure but does not stop the
    // test.
    static void show(QWidget& screen) {
        screen.show();
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
    }

    // New rows and panels of a shown screen show on the loop's next turn.
    static void settle() { QCoreApplication::processEvents(); }

    // The result is dereferenced without a check, so this is for commands that yield an event.
    static app::Event event_of(const Command& command) { return *command_event(command); }
    static app::Event onboarding(app::OnboardingEvent event) { return into(event); }

    // Return, Ctrl+Return and a click, each once, on the continue button and its field.
    void press_every_way(QWidget& field, QAbstractButton& button) {
        // Plain Return goes to the window and not to the text field, where it would be input for
        // the editor. With Continue enabled the three actions give three equal events; with it
        // disabled they give none.
        QTest::keyClick(&field, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(button.window(), Qt::Key_Return);
        QTest::mouseClick(&button, Qt::LeftButton);
    }

    // Declared before the updater that writes to it, so it is constructed first and destroyed
    // last. Events are kept in the order they were sent, and tests compare whole vectors to catch
    // repeated or extra ones.
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

// Walks one step view through all four steps and back to the first, applying each model twice: the
// first time must swap the screen, the second must leave it alone.
TEST_F(OnboardingScreensTest, EachStepShowsItsOneScreenAndAnotherStepReplacesIt) {
    OnboardingStepView step(front);
    step.resize(900, 700);
    // The last case returns to the user step, which shows that the replacement also works
    // backwards and not just along the usual order.
    const struct {
        const char* name;
        Step model;
        const char* heading;
    } cases[] = {
        {"user", Step{Step::User{user_screen(false)}}, "onboarding.user.heading.text"},
        {"goal", Step{Step::Goal{goal_screen(3)}}, "onboarding.goal.heading.text"},
        {"people", Step{Step::People{people_screen({})}}, "onboarding.people.heading.text"},
        {"review", Step{Step::Review{review_screen(false)}}, "onboarding.review.heading.text"},
        {"user again", Step{Step::User{user_screen(false)}}, "onboarding.user.heading.text"},
    };
    show(step);
    QWidget* previous = nullptr;
    for (const auto& [name, model, heading] : cases) {
        SCOPED_TRACE(name);
        step.apply(through_bridge(model));
        ASSERT_NE(step.screen(), nullptr);
        // The earlier pointer is used for its address alone, since the screen it named may be gone
        // by now. In the first round it is null, so any screen passes.
        EXPECT_NE(step.screen(), previous) << "a new step makes a new screen";
        EXPECT_NE(visible_child(step, heading), nullptr);
        // Counting the visible stages catches an old screen left showing beside the new one, which
        // finding the heading alone would miss.
        EXPECT_EQ(children_of<OnboardingStageView>(step).size(), 1U);
        previous = step.screen();
        const auto* kept = step.screen();
        step.apply(through_bridge(model));
        EXPECT_EQ(step.screen(), kept) << "the same step keeps its screen";
    }
    EXPECT_EQ(step.objectName(), "onboarding.step");
}

// Covers what the user step draws, where the keyboard starts, and that typing is reported with the
// full text.
TEST_F(OnboardingScreensTest, UserScreenShowsTheContextFieldAloneFocusedAndSendsEveryEdit) {
    auto screen = shown<UserScreenView>();
    screen->apply(through_bridge(user_screen(false)));
    show(*screen);
    auto* field = visible_child<QPlainTextEdit>(*screen, "onboarding.user.context.input");
    ASSERT_NE(field, nullptr);
    // Focus may arrive after show() has returned, so it is polled for instead of being read once.
    EXPECT_TRUE(run_until([&] { return field->hasFocus(); })) << "the field takes the focus";
    EXPECT_EQ(field->toPlainText(), "Grow the studio");
    // This search also finds hidden widgets, so the name fields must not exist at all; hiding them
    // would not be enough, although the model carries both names.
    EXPECT_EQ(screen->findChildren<QLineEdit*>().size(), 0) << "no name fields";
    EXPECT_EQ(screen->findChildren<QPlainTextEdit*>().size(), 1);
    EXPECT_EQ(field->height(), 160);
    account::testing::save_screenshot(*screen, "onboarding-user");

    // Ctrl+End puts the cursor after the existing text, so the exclamation mark lands at the end
    // whatever the cursor's starting place was.
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(field, "!");
    // The edit may be sent after the key press has been handled, so the test waits for the first
    // event before it compares.
    ASSERT_TRUE(run_until([&] { return !sent.empty(); }));
    using UserEvent = workspace_activity::onboard::user::UserScreenEvent;
    // One key gives exactly one event, holding the whole new text and not the difference. Its
    // source has turned from System, as the fixture set it, to User.
    EXPECT_EQ(sent, std::vector<app::Event>{onboarding({app::OnboardingEvent::User{
                        {UserEvent::EditContext{{"Grow the studio!", ContentSource::User}}}}})});
}

TEST_F(OnboardingScreensTest, ALongQuestionWrapsAboveItsFieldInsteadOfBeingCut) {
    auto screen = shown<UserScreenView>();
    auto model = user_screen(false);
    // A long first name makes the question wider than the content column.
    const std::string question =
        "Maximiliana-Theodora, where do you want to be in 3-5 years, and what's standing in your "
        "way?";
    model.context.label = question;
    // Narrower than the question's one line.
    screen->resize(520, 700);
    // The width is set before the model and before showing, so the caption is wrapped for the
    // narrow window from its first layout.
    screen->apply(through_bridge(model));
    show(*screen);
    settle();
    auto* field = visible_child<QPlainTextEdit>(*screen, "onboarding.user.context.input");
    ASSERT_NE(field, nullptr);
    // The caption is found by its text among the visible labels. If none shows the question in
    // full, for example because it was shortened, this stays null and the test stops below.
    const QLabel* caption = nullptr;
    for (const auto* label : screen->findChildren<QLabel*>()) {
        caption = label->isVisible() && label->text().toStdString() == question ? label : caption;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_LE(caption->width(), field->width()) << "as wide as its field at most";
    // heightForWidth gives the height the wrapped text needs at the width the label really has; a
    // lower label would cut off its last lines.
    EXPECT_GE(caption->height(), caption->heightForWidth(caption->width())) << "every line shows";
    auto* scroll = screen->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The field's place is translated into the viewport's coordinates, because its own position is
    // relative to its parent. Containing the whole rectangle means that no edge is clipped or
    // scrolled out of view.
    const QRect field_place(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(field_place))
        << "the field's borders show: " << field_place.right() << " in "
        << scroll->viewport()->width();
}

// Presses Continue in the same three ways twice, first with the command disabled and then enabled,
// on one screen whose widgets must survive the second model.
TEST_F(OnboardingScreensTest, ContinueSendsOnlyWhileEnabledWhicheverWayItIsPressed) {
    auto screen = shown<UserScreenView>();
    screen->apply(through_bridge(user_screen(false)));
    show(*screen);
    auto* field = visible_child<QPlainTextEdit>(*screen, "onboarding.user.context.input");
    auto* button = visible_child<QPushButton>(*screen, "onboarding.user.continue.button");
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    press_every_way(*field, *button);
    // There is no event to wait for when nothing should happen, so a short fixed wait gives a late
    // one time to show up.
    run_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(sent.empty());

    const auto model = through_bridge(user_screen(true));
    screen->apply(model);
    EXPECT_TRUE(button->isEnabled());
    press_every_way(*field, *button);
    // Comparing the whole vector also proves that Ctrl+Return added no edit event from the text
    // field. The expected event is taken from the model after its trip through the bridge, as the
    // screen received it.
    EXPECT_EQ(sent, std::vector<app::Event>(3, event_of(model.continue_command)));
}

TEST_F(OnboardingScreensTest, GoalCardsSendTheirSelectionAndShowTheCoresChoice) {
    auto screen = shown<GoalScreenView>();
    // Four pages give g0 to g3 four different events, one for each group, so each click can be
    // traced to its card. Page g2 is the selected one.
    const auto model = through_bridge(goal_screen(4, 2));
    screen->apply(model);
    show(*screen);
    for (std::size_t index = 0; index < model.pages.size(); ++index) {
        const auto name = identifiers::onboarding_goal::page(model.pages[index].id);
        auto* card = screen->findChild<QAbstractButton*>(QString::fromStdString(name));
        ASSERT_NE(card, nullptr) << name;
        EXPECT_EQ(card->isChecked(), index == 2) << name;
        EXPECT_EQ(card->accessibleName().toStdString(), model.pages[index].label);
    }
    auto* selected = screen->findChild<QAbstractButton*>("onboarding.goal.page.g2");
    auto* other = screen->findChild<QAbstractButton*>("onboarding.goal.page.g3");
    // The shelf may need the loop to run before it reaches the card, so its position is polled.
    EXPECT_TRUE(run_until([&] { return screen->shelf().position() == "g2"; }))
        << "the shelf first rests on the selected card";
    account::testing::save_screenshot(*screen, "onboarding-goal");
    // The card already selected is clicked as well: it must send its event again and must not
    // uncheck itself as an ordinary toggle would.
    QTest::mouseClick(selected, Qt::LeftButton);
    QTest::mouseClick(other, Qt::LeftButton);
    // g2 answers with Guide's event and g3 with Network's, in the order of the clicks.
    EXPECT_EQ(sent, (std::vector<app::Event>{root_event(model.pages[2].select).value(),
                                             root_event(model.pages[3].select).value()}));
    // The sink only records, so no new model arrived after the clicks and the checked states must
    // still be those of the applied one.
    EXPECT_TRUE(selected->isChecked()) << "only the core changes the selection";
    EXPECT_FALSE(other->isChecked());
    EXPECT_TRUE(run_until([&] { return screen->shelf().position() == "g2"; }))
        << "a later selection does not move the shelf";
}

TEST_F(OnboardingScreensTest, GoalContinueAnswersReturnOnlyWhileEnabledAndBackFollowsItsOwn) {
    auto screen = shown<GoalScreenView>();
    // With no pages and Continue disabled, Back must still work, which shows that it does not
    // depend on the state of the choice.
    screen->apply(through_bridge(goal_screen(0)));
    show(*screen);
    auto* back = visible_child<QPushButton>(*screen, "onboarding.goal.back.button");
    auto* go_on = visible_child<QPushButton>(*screen, "onboarding.goal.continue.button");
    ASSERT_NE(back, nullptr);
    ASSERT_NE(go_on, nullptr);
    EXPECT_TRUE(back->isEnabled());
    // The key goes to the screen itself, so the answer does not depend on which child has the
    // focus.
    QTest::keyClick(screen.get(), Qt::Key_Return);
    EXPECT_TRUE(sent.empty());
    const auto model = through_bridge(goal_screen(6, 0, true));
    screen->apply(model);
    QTest::keyClick(screen.get(), Qt::Key_Return);
    QTest::mouseClick(back, Qt::LeftButton);
    // Return gives Continue's event and the click gives Back's. Exactly two events also shows that
    // the earlier Return, pressed while disabled, was not kept for later.
    EXPECT_EQ(sent,
              (std::vector<app::Event>{event_of(model.continue_command), event_of(model.back)}));
}

// Follows one add button from the empty state to a filled one: it has to move to its new place,
// not be made a second time.
TEST_F(OnboardingScreensTest, PeopleScreenPutsTheAddButtonInTheEmptyPanelElseAfterTheGroups) {
    auto screen = shown<PeopleScreenView>();
    screen->apply(through_bridge(people_screen({})));
    show(*screen);
    auto* add = visible_child<QPushButton>(*screen, "onboarding.people.add.button");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), "Add First Contact");
    auto* go_on = visible_child<QPushButton>(*screen, "onboarding.people.continue.button");
    EXPECT_FALSE(go_on->isEnabled());
    // The panel is remembered through the button's parent now, because the button gets another
    // parent once there are groups.
    auto* empty_panel = add->parentWidget();
    EXPECT_TRUE(children_of<PeopleGroupSection>(*screen).empty());

    // c2 and c3 share a name but not an id, and c2 alone cannot be deleted, so a view that mixed
    // up contacts by name would enable or press the wrong button.
    const auto model = through_bridge(
        people_screen({{ContactGroup::Align, "Mentors", {contact("c1", "Grace Hopper")}},
                       {ContactGroup::Guide,
                        "Guides",
                        {contact("c2", "Alan Turing", false), contact("c3", "Alan Turing")}}}));
    screen->apply(model);
    // The new rows and sections become visible when the loop runs, so the checks on visibility
    // must come after this.
    settle();
    EXPECT_FALSE(empty_panel->isVisible());
    // This counts hidden buttons too, so a second copy left behind in the empty panel would fail
    // here.
    ASSERT_EQ(screen->findChildren<QPushButton*>("onboarding.people.add.button").size(), 1);
    EXPECT_TRUE(add->isVisible());
    EXPECT_EQ(children_of<PeopleGroupSection>(*screen).size(), 2U);
    for (auto* section : children_of<PeopleGroupSection>(*screen)) {
        // The button belongs after the groups, so neither section may contain it at any depth.
        EXPECT_FALSE(section->isAncestorOf(add));
    }
    EXPECT_TRUE(go_on->isEnabled());
    account::testing::save_screenshot(*screen, "onboarding-people");
    // A row's identifier holds both the group and the contact, while the contact's name and
    // context are identified by the contact's id alone.
    for (const auto* name :
         {"onboarding.people.group.align.name", "onboarding.people.group.guide.name",
          "onboarding.people.group.align.contact.c1.row",
          "onboarding.people.group.guide.contact.c2.row",
          "onboarding.people.group.guide.contact.c3.row", "onboarding.people.contact.c3.name",
          "onboarding.people.contact.c3.context"}) {
        EXPECT_NE(visible_child(*screen, name), nullptr) << name;
    }
    auto* disabled =
        visible_child<QPushButton>(*screen, "onboarding.people.contact.c2.delete.button");
    ASSERT_NE(disabled, nullptr);
    EXPECT_FALSE(disabled->isEnabled());
    // The tooltip is the contact's delete confirmation, and it has to be there even while the
    // button is disabled.
    EXPECT_EQ(disabled->toolTip(), "Delete Alan Turing");
    // c3 is the second contact of the second group and c1 the first of the first. Delete, edit and
    // add are built from Network, Guide and Align, so the three events differ and their order can
    // be checked.
    QTest::mouseClick(visible_child(*screen, "onboarding.people.contact.c3.delete.button"),
                      Qt::LeftButton);
    QTest::mouseClick(visible_child(*screen, "onboarding.people.contact.c1.edit.button"),
                      Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(sent, (std::vector<app::Event>{event_of(model.groups[1].contacts[1].delete_command),
                                             event_of(model.groups[0].contacts[0].edit),
                                             event_of(model.add_contact)}));
}

// A picture the disk refused is told on its contact's row, under the context, until it is stored.
TEST_F(OnboardingScreensTest, AContactsRowSaysWhyItsPictureIsNotSavedWhileItIsNot) {
    auto screen = shown<PeopleScreenView>();
    auto refused = contact("c1", "Grace Hopper");
    // One contact of the two in the group gets a refusal; the other shows that the message stays
    // on its own row.
    refused.picture_refusal = "Not saved. The disk is full.";
    screen->apply(through_bridge(people_screen(
        {{ContactGroup::Align, "Mentors", {refused, contact("c2", "Alan Turing")}}})));
    show(*screen);
    settle();
    const auto* told = visible_child<QLabel>(*screen, "onboarding.people.contact.c1.picture.error");
    ASSERT_NE(told, nullptr) << "the row does not say why";
    EXPECT_EQ(told->text(), "Not saved. The disk is full.");
    EXPECT_EQ(told->accessibleName(), told->text());
    const auto* context = visible_child(*screen, "onboarding.people.contact.c1.context");
    ASSERT_NE(context, nullptr);
    // Both positions are mapped to the screen, since heights measured in different parents could
    // not be compared.
    EXPECT_GT(told->mapTo(screen.get(), QPoint()).y(), context->mapTo(screen.get(), QPoint()).y())
        << "told under the context";
    EXPECT_EQ(visible_child(*screen, "onboarding.people.contact.c2.picture.error"), nullptr);

    // The same contact is applied again without its refusal, so the row has to drop a message it
    // has already shown, not merely leave it out when first built.
    refused.picture_refusal.reset();
    screen->apply(through_bridge(people_screen(
        {{ContactGroup::Align, "Mentors", {refused, contact("c2", "Alan Turing")}}})));
    settle();
    EXPECT_EQ(visible_child(*screen, "onboarding.people.contact.c1.picture.error"), nullptr)
        << "still told once stored";
}

// Starts with finishing forbidden and completion pending, then applies a model with both reversed,
// so the Return key and the progress bar are each checked in two states.
TEST_F(OnboardingScreensTest, ReviewSendsEachGroupsContextAndFinishesOnlyWhileAllowed) {
    auto screen = shown<ReviewScreenView>();
    screen->apply(through_bridge(review_screen(false, true)));
    show(*screen);
    account::testing::save_screenshot(*screen, "onboarding-review");
    // Found without regard to visibility, so the same pointer can still be asked after the second
    // model has hidden the bar.
    auto* progress = screen->findChild<QProgressBar*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    for (const auto* name :
         {"onboarding.review.content", "onboarding.review.user.context",
          "onboarding.review.user.edit.button", "onboarding.review.group.align",
          "onboarding.review.group.guide", "onboarding.review.contact.c1.name",
          "onboarding.review.contact.c2.name", "onboarding.review.checkin.date.menu"}) {
        EXPECT_NE(visible_child(*screen, name), nullptr) << name;
    }
    auto* guide =
        visible_child<QPlainTextEdit>(*screen, "onboarding.review.group.guide.context.input");
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->height(), 160);
    QTest::keyClicks(guide, "Learn");
    ASSERT_TRUE(run_until([&] { return !sent.empty(); }));
    using ReviewEvent = workspace_activity::onboard::review::ReviewScreenEvent;
    // Only the last event is compared, so typing that is reported in several steps passes as long
    // as the final one has the whole text. The group shows that the edit came from the Guide panel
    // and not from Align's.
    EXPECT_EQ(sent.back(), onboarding({app::OnboardingEvent::Review{{ReviewEvent::EditGroupContext{
                               ContactGroup::Guide, {"Learn", ContentSource::User}}}}}));
    // The edits are dropped here so that the checks below see nothing but what Return sends.
    sent.clear();

    QTest::keyClick(screen.get(), Qt::Key_Return);
    EXPECT_TRUE(sent.empty());
    const auto model = through_bridge(review_screen(true));
    screen->apply(model);
    EXPECT_FALSE(progress->isVisible());
    QTest::keyClick(screen.get(), Qt::Key_Return);
    EXPECT_EQ(sent, std::vector<app::Event>{event_of(model.lets_go)});
}

// First takes the contact form through opening, Escape and closing, then the delete sheet through
// its three states. The rule for the form is that Escape asks for the close and the next model
// performs it.
TEST_F(OnboardingScreensTest, SheetsFollowTheCoreAndDismissingSendsTheirCloseOnce) {
    namespace confirmation = view::components::confirmation;
    namespace removal = view::authenticated::active::ready::workspace_activity::active;
    using Delete = removal::ContactDeleteWorkflowViewModel;
    auto screen = shown<PeopleScreenView>();
    auto model = people_screen({});
    view::authenticated::active::ready::workspace_activity::contact::ContactWorkflowViewModel form;
    form.title = "Add Contact";
    form.save = opens(ContactGroup::Align, "Save", false);
    form.cancel = opens(ContactGroup::Partner, "Cancel");
    // The workflow is optional in the model: setting it opens the sheet, and resetting it closes
    // the sheet.
    model.workflow = form;
    screen->apply(through_bridge(model));
    show(*screen);
    auto* sheet = visible_child<QDialog>(*screen, "onboarding.people.contact.workflow.sheet");
    ASSERT_NE(sheet, nullptr) << "the form opens while the core holds it";
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_EQ(sent, std::vector<app::Event>{event_of(form.cancel)});
    EXPECT_TRUE(sheet->isVisible()) << "only the core closes it";
    model.workflow.reset();
    screen->apply(through_bridge(model));
    EXPECT_FALSE(sheet->isVisible());
    // The sheet has to outlive the model that closed it, because it is rejected once more through
    // the old pointer. That late dismissal must not send a second cancel, so the count stays at
    // one.
    sheet->reject();
    EXPECT_EQ(sent.size(), 1U) << "a form already gone sends nothing";

    // Cancel while under review and the notice's command use different groups, and Delete uses a
    // third, so the recorded event tells which command Escape really triggered.
    const auto review = opens(ContactGroup::Guide, "Keep");
    const auto notice = opens(ContactGroup::Network, "Done");
    confirmation::ConfirmationReviewViewModel reviewing;
    reviewing.title = "Delete contact?";
    reviewing.confirm = opens(ContactGroup::Align, "Delete");
    reviewing.cancel = review;
    reviewing.role = confirmation::ConfirmationCommandRole::Destructive;
    // Each state is paired with the events Escape should send. While the deletion is under way
    // there is no command to close with, so the list is empty.
    const struct {
        const char* name;
        confirmation::ConfirmationViewModel shown;
        std::vector<app::Event> closes;
    } cases[] = {
        {"under review",
         {confirmation::ConfirmationViewModel::Review{reviewing}},
         {event_of(review)}},
        {"no longer possible",
         {confirmation::ConfirmationViewModel::Unavailable{
             confirmation::ConfirmationUnavailableViewModel{"Delete contact?", "Gone.", notice}}},
         {event_of(notice)}},
        {"under way", {confirmation::ConfirmationViewModel::Submitting{"Deleting", "…"}}, {}},
    };
    for (const auto& [name, shown_confirmation, closes] : cases) {
        SCOPED_TRACE(name);
        sent.clear();
        // The states replace each other on one screen without a closed phase in between, so the
        // sheet is looked up again each time and not kept from the previous case.
        model.delete_workflow =
            Delete{Delete::Confirmation{removal::ContactDeleteConfirmationViewModel{
                shown_confirmation, {"c1", "Grace Hopper", {}}, {}}}};
        screen->apply(through_bridge(model));
        auto* confirm = visible_child<QDialog>(*screen, "onboarding.people.delete.sheet");
        ASSERT_NE(confirm, nullptr);
        QTest::keyClick(confirm, Qt::Key_Escape);
        // Comparing the whole list shows that a dismissal sends its event once and that nothing of
        // the confirming command slips in.
        EXPECT_EQ(sent, closes);
    }
    model.delete_workflow.reset();
    screen->apply(through_bridge(model));
    EXPECT_EQ(visible_child<QDialog>(*screen, "onboarding.people.delete.sheet"), nullptr);
}

// Plays a whole round for each case: press the opener, let the sheet open, then apply the model
// that closes it and look at where the focus went.
TEST_F(OnboardingScreensTest, OnceASheetClosesTheKeyboardIsWhereThePersonGoesOn) {
    namespace removal = view::authenticated::active::ready::workspace_activity::active;
    using Delete = removal::ContactDeleteWorkflowViewModel;
    using Groups = std::vector<onboard::people::PeopleContactGroupViewModel>;
    const Groups grace{{ContactGroup::Align, "Mentors", {contact("c1", "Grace Hopper")}}};
    const Groups grace_and_alan{{ContactGroup::Align,
                                 "Mentors",
                                 {contact("c1", "Grace Hopper"), contact("c3", "Alan Turing")}}};
    view::authenticated::active::ready::workspace_activity::contact::ContactWorkflowViewModel form;
    form.title = "Add Contact";
    form.save = opens(ContactGroup::Align, "Save");
    form.cancel = opens(ContactGroup::Partner, "Cancel");
    view::components::confirmation::ConfirmationReviewViewModel reviewing;
    reviewing.title = "Delete contact?";
    reviewing.confirm = opens(ContactGroup::Align, "Delete");
    reviewing.cancel = opens(ContactGroup::Guide, "Keep");
    // The confirmation is about c3, the contact that is present before the deletion and absent
    // after it.
    const auto deleting = Delete{Delete::Confirmation{removal::ContactDeleteConfirmationViewModel{
        {view::components::confirmation::ConfirmationViewModel::Review{reviewing}},
        {"c3", "Alan Turing", {}},
        {}}}};
    // A case gives the groups before and after, the button that opens the sheet, whether that is
    // the delete sheet or the form, and the object name that should hold the focus at the end.
    // After a deletion the opener is gone, so the add button takes over.
    const struct {
        const char* name;
        Groups before;
        const char* opener;
        bool deletes;
        Groups after;
        const char* focused;
    } cases[] = {
        // The add command leaves the empty panel for its place after the first group.
        {"first contact saved",
         {},
         "onboarding.people.add.button",
         false,
         grace,
         "onboarding.people.add.button"},
        {"contact edited", grace, "onboarding.people.contact.c1.edit.button", false, grace,
         "onboarding.people.contact.c1.edit.button"},
        {"contact deleted", grace_and_alan, "onboarding.people.contact.c3.delete.button", true,
         grace, "onboarding.people.add.button"},
    };
    for (const auto& [name, before, opener, deletes, after, focused] : cases) {
        SCOPED_TRACE(name);
        // A fresh screen for each case keeps the focus of one from helping the next to pass.
        auto screen = shown<PeopleScreenView>();
        auto model = people_screen(before);
        screen->apply(through_bridge(model));
        show(*screen);
        settle();
        auto* button = visible_child<QPushButton>(*screen, opener);
        ASSERT_NE(button, nullptr);
        // The opener is focused and pressed by keyboard, so there is a real starting place for the
        // focus to return to. The press only records an event; the model applied next plays the
        // core's answer.
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
        if (deletes) {
            model.delete_workflow = deleting;
        } else {
            model.workflow = form;
        }
        screen->apply(through_bridge(model));
        // Waits until the sheet is really open and modal. Closing it earlier would leave the focus
        // where it was and prove nothing.
        ASSERT_TRUE(run_until([&] { return QApplication::activeModalWidget() != nullptr; }));
        // The new model has no workflow and may have other groups, so the sheet closes and the
        // rows change in the same apply. The focus must be right even when the opener has moved or
        // disappeared.
        auto closed = people_screen(after);
        screen->apply(through_bridge(closed));
        // The window keeps its keyboard there for when the window manager makes it active again.
        EXPECT_TRUE(run_until([&] {
            // This asks the window for its own remembered focus widget, not the application, which
            // has none while no window of it is active.
            return screen->focusWidget() != nullptr &&
                   screen->focusWidget()->objectName() == focused;
        })) << "focus on "
            << (screen->focusWidget() != nullptr ? screen->focusWidget()->objectName().toStdString()
                                                 : "nothing");
    }
}

TEST_F(OnboardingScreensTest, TileTextsKeepToTheirLinesEndingInAnEllipsisWhenLonger) {
    const QString longer = QStringLiteral(
        "Show the people who could hire me how I can help, and keep them posted as it grows");
    const struct {
        QString text;
        bool cut;
    } cases[] = {{"Grow my broader community.", false}, {longer, true}, {"", false}};
    // The label is limited to three lines. Only its width is changed below, so the height stays
    // the one it chose for that limit.
    LineLimitedLabel label(QApplication::font(), 3);
    label.resize(120, label.height());
    for (const auto& [text, cut] : cases) {
        SCOPED_TRACE(text.toStdString());
        label.set_full_text(text);
        // A text that fits must be shown unchanged, and a longer one must differ and end in the
        // single ellipsis character, not in three dots.
        EXPECT_EQ(label.text() != text, cut);
        EXPECT_EQ(label.text().endsWith(QChar(0x2026)), cut);
        EXPECT_EQ(label.accessibleName(), text) << "assistive technology reads it whole";
        // Measures the text as displayed, wrapped at the same width of 120 and with ample height,
        // so the result is what the shown lines need. It may not exceed the label's own height.
        const QRect needed = QFontMetrics(label.font())
                                 .boundingRect(QRect(0, 0, 120, 10000),
                                               Qt::TextWordWrap | Qt::AlignLeft, label.text());
        EXPECT_LE(needed.height(), label.height());
    }
}

// A plain test without the fixture, as the builders only put strings together and need no
// application or window.
TEST(OnboardingIdentifiers, PlaceEachArgumentWhereItBelongs) {
    namespace people = identifiers::onboarding_people;
    namespace review = identifiers::onboarding_review;
    const struct {
        std::string built;
        const char* expected;
    } cases[] = {
        {identifiers::onboarding_goal::page("find_a_job"), "onboarding.goal.page.find_a_job"},
        {people::contact_row("c7", "guide"), "onboarding.people.group.guide.contact.c7.row"},
        {people::group_name("network"), "onboarding.people.group.network.name"},
        {people::contact_name("c7"), "onboarding.people.contact.c7.name"},
        {people::contact_context("c7"), "onboarding.people.contact.c7.context"},
        {people::contact_edit_button("c7"), "onboarding.people.contact.c7.edit.button"},
        {people::contact_delete_button(""), "onboarding.people.contact..delete.button"},
        {review::group("partner"), "onboarding.review.group.partner"},
        {review::group_context_input("align"), "onboarding.review.group.align.context.input"},
        {review::contact_name("c7"), "onboarding.review.contact.c7.name"},
    };
    for (const auto& [built, expected] : cases) {
        // The left side is a std::string, so this compares the characters and not two addresses.
        EXPECT_EQ(built, expected);
    }
}

}  // namespace
}  // namespace orvella::kit::onboarding
