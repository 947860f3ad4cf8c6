// The action form shows the core's refusal above the form, sends the typed name as the open
// case's form event, names its controls, and draws the custom recurrence editor: groups and cells
// named after their kind and choice, a choice's own event sent unchanged, the typed interval as
// an editor event, and the interval row only under the frequency.
#include "app/desktop/OrvellaKit/Views/Workflows/action_workflow_view.hpp"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/recurrence_editor_view.hpp"
#include "app/desktop/OrvellaKit/Views/Workflows/active_workspace_workflow_view.hpp"

namespace orvella::kit::workflows {
namespace {

using capabilities::testing::run_for;
using forms::forms::text::content::ContentSource;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::components::form::FormFieldId;
using workspace_activity::workflows::ActiveWorkspaceWorkflowEvent;
using workspace_activity::workflows::action::ActionFormEvent;
using workspace_activity::workflows::action::RecurrenceSectionEvent;
using workspace_activity::workflows::action::recurrence_editor::RecurrenceEditorEvent;
using FormField = view::components::form::FormFieldViewModel;
using Kind = recurrence_model::RecurrenceEditorGroupKind;
using namespace std::chrono_literals;

// One event shared by the choices and commands of these models. A test can compare what was sent
// with it, but cannot tell from it which control was used.
const wire::Boxed<model::Event> pick_event = model::Event{model::Event::TimeChanged{}};

// Serves both as the route given to the view and as the way to build expected events, so the two
// sides of a comparison have the same nesting.
app::Event edit_form(ActionFormEvent event) {
    using Edit = workspace_activity::workflows::action_edit::EditActionWorkflowEvent;
    return active_workspace_event(
        {ActiveWorkspaceWorkflowEvent::EditAction{Edit{Edit::Form{std::move(event)}}}});
}

// Each choice uses its id as its label too, and is selected only if the id is "tuesday". Of
// "monday" and "tuesday" the second starts checked, and of "day" and "week" neither does.
recurrence_model::RecurrenceEditorGroupViewModel group(Kind kind, bool multiple,
                                                       std::vector<std::string> ids) {
    recurrence_model::RecurrenceEditorGroupViewModel view{kind, "Group", multiple, {}};
    for (auto& id : ids) {
        view.choices.push_back({id, id, id == "tuesday", pick_event});
    }
    return view;
}

// The flag changes only the failure. The name comes in the first section and the recurrence in the
// second, an order that the lookups of sections[1] depend on.
ActionWorkflowModel action_form(bool failed) {
    ActionWorkflowModel model;
    model.title = "Edit action";
    if (failed) {
        model.failure = {{"Action already exists.", std::nullopt}};
    }
    view::components::form::FormTextFieldViewModel name;
    name.id = FormFieldId::ActionName;
    name.input.label = "Name";
    view::authenticated::active::ready::workspace_activity::active::RecurrenceSectionViewModel
        recurrence;
    recurrence.label = "Repeats";
    // The editor starts with the interval "1" and two groups, frequency first and weekdays second.
    // The last test step on the interval row removes the frequency by that position.
    recurrence.expression = {
        {recurrence_model::RecurrenceEditorViewModel{
             {"Every", "Weekly", {"1", ContentSource::User}},
             "week",
             {group(Kind::Frequency, false, {"day", "week"}),
              group(Kind::Weekdays, true, {"monday", "tuesday"})}},
         {},
         Command{"Save action", std::nullopt, CommandAction::SaveAction, pick_event, true},
         Command{"Cancel", std::nullopt, CommandAction::Cancel, pick_event, true}}};
    model.form.schema = view::components::form::FormViewModel::fields({{FormField::Text{name}}});
    model.form.schema.sections.push_back(
        {std::nullopt, std::nullopt, {{FormField::Recurrence{recurrence}}}});
    // The final false makes saving not allowed, which is what lets a test press Return and expect
    // nothing to be sent.
    model.save = Command{"Save action", std::nullopt, CommandAction::SaveAction, pick_event, false};
    model.cancel = Command{"Cancel", std::nullopt, CommandAction::Cancel, pick_event, true};
    return model;
}

// The form with a recurrence editor of four month-day groups: taller than any screen.
ActionWorkflowModel tall_action_form(bool failed) {
    auto model = action_form(failed);
    // A reference into the model itself, so the groups added below are part of what is returned.
    auto& editor =
        *orvella::get<FormField::Recurrence>(model.form.schema.sections[1].fields[0].value)
             .field.expression->editor;
    std::vector<std::string> days;
    for (int day = 1; day <= 31; ++day) {
        days.push_back(std::to_string(day));
    }
    // Four groups of 31 days add 124 cells to those of the plain form.
    for (int repeat = 0; repeat < 4; ++repeat) {
        editor.groups.push_back(group(Kind::MonthDays, true, days));
    }
    return model;
}

// Members are initialised in the order declared, so Qt is set up first and sent exists before the
// updater whose callback fills it. The comma expression only turns the setup call into an
// initialiser.
class ActionWorkflowViewTest : public ::testing::Test {
  protected:
    bool application = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(ActionWorkflowViewTest, TheRefusalStandsAboveTheFormWhoseNameGoesOutOnTheOpenCase) {
    ActionWorkflowView view(front, edit_form);
    view.apply(action_form(true));
    view.show();
    EXPECT_EQ(view.objectName(), "workspace.action.workflow");
    EXPECT_EQ(view.title(), "Edit action");
    auto* failure = view.findChild<QLabel*>("workspace.action.failure");
    ASSERT_NE(failure, nullptr);
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->text(), "Action already exists.");
    auto* name = view.findChild<QLineEdit*>("workspace.action.title.input");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, "Tea");
    QTest::keyClick(name, Qt::Key_Return);
    run_for(30ms);
    // Comparing the whole list checks two things: the three key clicks arrive as one edit holding
    // "Tea", not as "T", "Te" and "Tea", and Return adds no event after it.
    EXPECT_EQ(sent, std::vector<app::Event>{edit_form(
                        {ActionFormEvent::EditTitle{{"Tea", ContentSource::User}}})})
        << "Return while saving is not allowed sends nothing more";

    // The label found earlier is used again after this second apply, so the view has to hide its
    // failure label and not delete it.
    view.apply(action_form(false));
    EXPECT_FALSE(failure->isVisible());
}

TEST_F(ActionWorkflowViewTest, AFormTallerThanTheScreenScrollsInsteadOfLeavingItsButtonsOffScreen) {
    ActionWorkflowView view(front, edit_form);
    view.apply(tall_action_form(false));
    view.show();
    run_for(30ms);
    const int screen = view.screen()->availableGeometry().height();
    // The size hint is what a surrounding sheet would follow, so it has to stay below the screen
    // height even though the form's content is taller.
    EXPECT_LT(view.sizeHint().height(), screen);
    auto* save = view.findChild<QPushButton*>("workspace.action.save.button");
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(save->isVisible());
    EXPECT_NE(view.findChild<QScrollArea*>(), nullptr);
}

// A sheet bounded by its window, whose form scrolls, stays inside the window when a refusal
// appears under its buttons: the form gives the refusal's line back.
TEST_F(ActionWorkflowViewTest, ARefusalUnderTheButtonsKeepsABoundedSheetInsideItsWindow) {
    // Smaller than the screen, so the window is what bounds the sheet.
    QWidget window;
    const auto room = window.screen()->availableGeometry();
    // Three quarters of the available height leaves screen below the window, so a sheet that grew
    // too tall could pass the window's edge and be noticed.
    window.setGeometry(room.left(), room.top(), room.width() * 3 / 4, room.height() * 3 / 4);
    window.show();
    QDialog sheet(&window, Qt::Dialog);
    auto* layout = new QVBoxLayout(&sheet);
    // The dialog is held at its layout's size hint, so a view that asks for more height after the
    // refusal makes the sheet itself taller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* view = new ActionWorkflowView(front, edit_form);
    layout->addWidget(view);
    view->apply(tall_action_form(false));
    sheet.move(room.left() + 40, room.top() + 40);
    sheet.show();
    run_for(50ms);
    ASSERT_NE(view->findChild<QScrollArea*>(), nullptr);
    ASSERT_LE(sheet.frameGeometry().bottom(), window.frameGeometry().bottom())
        << "the sheet starts inside its window";
    // Together with the check above, this puts the sheet's bottom in the window's last 40 pixels.
    // With the window ending at 700, it must lie from 661 to 700. A sheet ending much higher could
    // take in the refusal's line without the form giving way, and the test would prove nothing.
    ASSERT_GT(sheet.frameGeometry().bottom(), window.frameGeometry().bottom() - 40)
        << "the form is bounded by the window";

    view->apply(tall_action_form(true));
    // Waits for the refusal to be visible before measuring, since a sheet measured without it
    // would pass for the wrong reason.
    ASSERT_TRUE(capabilities::testing::run_until([&] {
        auto* failure = view->findChild<QLabel*>("workspace.action.failure");
        return failure != nullptr && failure->isVisible();
    }));
    // Gives the layout time to settle after the label appears, so the final size is measured and
    // not one in between.
    run_for(50ms);
    EXPECT_LE(sheet.frameGeometry().bottom(), window.frameGeometry().bottom())
        << "the refusal pushed the sheet past its window";
}

TEST_F(ActionWorkflowViewTest, TheRecurrenceEditorSendsItsChoicesAndTheTypedInterval) {
    ActionWorkflowView view(front, edit_form);
    view.apply(action_form(false));
    view.show();
    run_for(30ms);
    // Cells are named by this base, the group's kind and the choice's id, while the interval and
    // cancel controls hang directly under the base.
    const QString base = QStringLiteral("workspace.action.recurrence.choice");
    auto* tuesday = view.findChild<QPushButton*>(base + ".weekdays.tuesday");
    auto* monday = view.findChild<QPushButton*>(base + ".weekdays.monday");
    ASSERT_TRUE(tuesday != nullptr && monday != nullptr);
    EXPECT_TRUE(tuesday->isChecked());
    EXPECT_FALSE(monday->isChecked());
    EXPECT_NE(view.findChild<QWidget*>(base + ".frequency"), nullptr);
    EXPECT_NE(view.findChild<QPushButton*>(base + ".cancel"), nullptr);

    // A tap sends the choice's event; the highlight waits for the core. The test screen is short,
    // so the form scrolls there first, as a person would.
    auto* scroll = view.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    scroll->ensureWidgetVisible(monday);
    QTest::mouseClick(monday, Qt::LeftButton);
    // No new model was applied after the click, so the cell has to keep showing the old selection.
    EXPECT_FALSE(monday->isChecked());
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(pick_event)});

    // Drops the click's event so that sent.front() below can only be something sent from here on.
    sent.clear();
    auto* interval = view.findChild<QLineEdit*>(base + ".interval");
    ASSERT_NE(interval, nullptr);
    EXPECT_TRUE(interval->isVisible());
    // Selecting the existing "1" makes the typed "2" replace it. Otherwise the two digits would
    // stand together and the expected interval would not match.
    interval->selectAll();
    QTest::keyClicks(interval, "2");
    run_for(30ms);
    // A second event follows the typing, so the check on sent.front() also demands that the
    // interval edit was delivered ahead of it.
    front(*root_event(pick_event));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), edit_form({ActionFormEvent::Recurrence{RecurrenceSectionEvent{
                                RecurrenceSectionEvent::EditCustom{RecurrenceEditorEvent{
                                    RecurrenceEditorEvent::Interval{"2"}}}}}}));

    // Without a frequency group there is no interval row.
    auto model = action_form(false);
    auto& section =
        orvella::get<FormField::Recurrence>(model.form.schema.sections[1].fields[0].value);
    // Removes the first group, which action_form makes the frequency, and leaves the weekdays in
    // place.
    section.field.expression->editor->groups.erase(
        section.field.expression->editor->groups.begin());
    view.apply(model);
    // The interval field is expected to survive hidden, as the old pointer is still read, whereas
    // the frequency group must be gone as soon as apply returns.
    EXPECT_FALSE(interval->isVisible());
    EXPECT_EQ(view.findChild<QWidget*>(base + ".frequency"), nullptr);
}

TEST_F(ActionWorkflowViewTest, RecurrenceCellsWriteInTheTextColourOfATheDesktopSwitchesTo) {
    QWidget window;
    // The window is the view's parent and deletes it. Being its child also lets the view inherit
    // the palette set on the window later.
    auto& view = *new ActionWorkflowView(front, edit_form, &window);
    view.apply(action_form(false));
    window.resize(600, 800);
    // The view sits in the window without a layout, so it needs its own size.
    view.resize(600, 800);
    window.show();
    auto* monday = view.findChild<QPushButton*>(
        QStringLiteral("workspace.action.recurrence.choice.weekdays.monday"));
    ASSERT_NE(monday, nullptr);
    // Whether some pixel of the cell is within a few steps of the colour: its text's.
    const auto draws = [monday](const QColor& color) {
        // Grabbing renders the cell at that moment, so the check does not wait for a paint event.
        const auto image = monday->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const auto pixel = image.pixelColor(x, y);
                // The three channel differences are added up and must stay below 24. A pixel off
                // by 5 in each channel gives 15 and counts, while one off by 10 in each gives 30
                // and does not. This tolerates slight blending at the edges of letters.
                if (std::abs(pixel.red() - color.red()) + std::abs(pixel.green() - color.green()) +
                        std::abs(pixel.blue() - color.blue()) <
                    24) {
                    return true;
                }
            }
        }
        return false;
    };
    // Checks the starting palette first, which shows that the pixel search finds the text before
    // the colours change.
    EXPECT_TRUE(draws(window.palette().color(QPalette::ButtonText)));
    const auto dark = capabilities::testing::dark_palette();
    // Only the window's palette is changed, so the cell has to pick up the new text colour through
    // inheritance, without another apply.
    window.setPalette(dark);
    EXPECT_TRUE(draws(dark.color(QPalette::ButtonText))) << "light text on the dark theme";
}

}  // namespace
}  // namespace orvella::kit::workflows
