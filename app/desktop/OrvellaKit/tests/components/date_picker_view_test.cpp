// The date picker sends each option's own event, opens the custom date editor while the core keeps
// its workflow open, sends every day picked there at once as the caller's custom date event, and
// sends the workflow's cancel when the editor is dismissed.
#include "app/desktop/OrvellaKit/Components/date_picker_view.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QMainWindow>
#include <QStyle>
#include <QTest>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"

namespace orvella::kit {
namespace {

using Behavior = workspace_activity::selection::DefaultSelectionBehavior;
using view::components::command::Command;
using view::components::command::CommandAction;
using view::components::date::CustomDateWorkflowViewModel;
using view::components::date::DatePickerViewModel;
using Name = model::initialized::authenticating::registration::enter_name::EnterNameEvent;
using forms::forms::text::content::ContentSource;

// The picker below uses 0 for "No date", 1 for both "Tomorrow" and "Done", and 2 for "Cancel".
wire::Boxed<model::Event> event(int which) {
    if (which == 0) {
        return model::Event{model::Event::TimeChanged{}};
    }
    return model::Event{model::Event::DefaultSelectionBehaviorChanged{
        which == 1 ? Behavior::Automatic : Behavior::UserDirected}};
}

// Stands in for a screen's custom date event.
app::Event custom_date(std::string text) {
    // The text is carried inside the event unchanged, so a test can compare the exact date string
    // that the view passed to its callback.
    return into(Name{Name::FirstName{{std::move(text), ContentSource::User}}});
}

// Without a custom value the workflow is closed. With one it is open, and the text is passed on as
// it is, so it need not be a valid date.
DatePickerViewModel picker(std::optional<std::string> custom_value = std::nullopt) {
    DatePickerViewModel model;
    model.label = "Date";
    // "Tomorrow" is the selected option. Its identifier contains a dot and appears unchanged in
    // the action's object name.
    model.options = {{"none", "No date", false, event(0)},
                     {"offset.1-day", "Tomorrow", true, event(1)}};
    if (custom_value) {
        model.custom = CustomDateWorkflowViewModel{
            "Choose a date", *custom_value,
            Command{"Done", std::nullopt, CommandAction::SelectDate, event(1), true},
            Command{"Cancel", std::nullopt, CommandAction::Cancel, event(2), true}};
    }
    return model;
}

class DatePickerViewTest : public ::testing::Test {
  protected:
    // Ensures the application exists before a test body creates its first widget.
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& sent_event) { sent.push_back(sent_event); }};
};

TEST_F(DatePickerViewTest, ShowsTheChoiceAndSendsTheChosenOptionsEvent) {
    DatePickerView view(front, "action.date", DatePickerPresentation::Control, custom_date);
    view.apply(picker());
    EXPECT_EQ(view.button()->objectName(), "action.date.menu");
    EXPECT_EQ(view.button()->text(), "Tomorrow");
    EXPECT_EQ(view.button()->accessibleName(), "Date");
    auto* none = view.findChild<QAction*>("action.date.option.none.button");
    auto* tomorrow = view.findChild<QAction*>("action.date.option.offset.1-day.button");
    ASSERT_TRUE(none && tomorrow);
    EXPECT_TRUE(tomorrow->isChecked());
    EXPECT_FALSE(none->isChecked());
    // Triggering the action stands for picking the menu entry. The event sent is the option's own,
    // not one made by the custom date callback.
    none->trigger();
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(event(0))});

    auto unselected = picker();
    unselected.options[1].selected = false;
    view.apply(unselected);
    EXPECT_EQ(view.button()->text(), "Date") << "no choice: the picker's label";

    DatePickerView menu(front, "filter.date", DatePickerPresentation::Menu, custom_date);
    // The label given to apply takes the place of the model's "Date". The button shows it even
    // though "Tomorrow" is selected.
    menu.apply(picker(), "From");
    EXPECT_EQ(menu.button()->text(), "From") << "a menu shows its own label";
}

TEST_F(DatePickerViewTest, EachPresentationShowsTheChoiceOrTheLabelAndTheIconWhereItBelongs) {
    using P = DatePickerPresentation;
    struct Case {
        P presentation;
        bool icon;
        const char* text;
        Qt::ToolButtonStyle style;
        bool caption;
    };
    // Form and Control show the chosen option, and the others show the label. Only Form adds a
    // caption, because its button text no longer says what the date is for.
    const Case cases[] = {
        {P::Form, true, "Tomorrow", Qt::ToolButtonTextOnly, true},
        {P::Control, true, "Tomorrow", Qt::ToolButtonTextOnly, false},
        {P::Menu, true, "Defer", Qt::ToolButtonTextBesideIcon, false},
        {P::ActionMenu, true, "Defer", Qt::ToolButtonTextBesideIcon, false},
        // In the toolbar, the main window's label style, with or without an icon.
        {P::Toolbar, true, "Defer", Qt::ToolButtonTextOnly, false},
        {P::Toolbar, false, "Defer", Qt::ToolButtonTextOnly, false},
    };
    for (const auto& c : cases) {
        QMainWindow window;
        // The window asks for text only, so the icon beside the text in Menu and ActionMenu shows
        // that these two set their own style, while Toolbar takes the window's.
        window.setToolButtonStyle(Qt::ToolButtonTextOnly);
        auto* view = new DatePickerView(front, "task.date", c.presentation, custom_date, &window);
        // A widget counts as visible only when its parents are shown, so without this the caption
        // check would fail for Form.
        window.show();
        view->apply(picker(), "Defer",
                    c.icon ? std::optional(view::icon::AppIcon::Reschedule) : std::nullopt);
        const auto where = testing::Message() << static_cast<int>(c.presentation) << c.icon;
        EXPECT_EQ(view->button()->text(), c.text) << where;
        EXPECT_EQ(view->button()->toolButtonStyle(), c.style) << where;
        EXPECT_EQ(view->button()->toolTip(), "Defer") << where;
        EXPECT_EQ(view->button()->accessibleName(), "Defer") << where;
        EXPECT_EQ(view->caption()->isVisible(), c.caption) << where;
        if (c.caption) {
            EXPECT_EQ(view->caption()->text(), "Defer");
        }
    }
}

TEST_F(DatePickerViewTest, ABorderedChoiceLeavesItsMenuArrowClearOfTheText) {
    for (const auto presentation :
         {DatePickerPresentation::Form, DatePickerPresentation::Control}) {
        QWidget window;
        auto* view = new DatePickerView(front, "task.date", presentation, custom_date, &window);
        auto model = picker();
        model.options[1].label = "In a week";
        view->apply(model);
        window.show();
        auto* button = view->button();
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        const int arrow =
            button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button);
        // The button must hold the text, the arrow and 4 pixels more. With text 60 wide and an
        // arrow of 12, it needs at least 76.
        EXPECT_GE(button->width(), text + arrow + 4) << static_cast<int>(presentation);
    }
}

TEST_F(DatePickerViewTest, TheEditorFollowsTheWorkflowAndSendsEveryPickedDay) {
    QWidget window;
    auto* view = new DatePickerView(front, "action.date", DatePickerPresentation::Control,
                                    custom_date, &window);
    window.show();
    view->apply(picker());
    // The editor can already be reached while the workflow is closed; it is just not visible.
    EXPECT_FALSE(view->editor()->isVisible());

    // Applying a model with an open workflow is what opens the editor; no click is involved.
    view->apply(picker("2025-03-07"));
    auto* editor = view->editor();
    ASSERT_TRUE(editor->isVisible());
    auto* calendar = editor->findChild<QCalendarWidget*>("action.date.custom.input");
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 3, 7));
    EXPECT_EQ(calendar->accessibleDescription(),
              QLocale().toString(QDate(2025, 3, 7), QLocale::ShortFormat));
    // QCalendarWidget signals a selection change for dates set in code too, so the view must keep
    // the core's own date from being sent back as a pick.
    EXPECT_TRUE(sent.empty()) << "showing the core's date sends nothing";

    // Setting the date here plays the user's part. No apply comes between the two picks, and each
    // must be sent at once without waiting for "Done".
    calendar->setSelectedDate(QDate(2025, 3, 9));
    calendar->setSelectedDate(QDate(2025, 3, 10));
    EXPECT_EQ(sent,
              (std::vector<app::Event>{custom_date("2025-03-09"), custom_date("2025-03-10")}));

    sent.clear();
    // "Done" sends only its own command's event, because the picked days have already gone out.
    QTest::mouseClick(editor->findChild<QPushButton*>("action.date.custom.submit.button"),
                      Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(event(1))});

    sent.clear();
    // Escape sends the workflow's cancel event. The editor's closing is checked further down, once
    // the core's model no longer has the workflow.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(event(2))}) << "dismissing cancels";

    sent.clear();
    view->apply(picker("next friday"));
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate()) << "not a date: today";
    // The empty list checked below covers both last steps: falling back to today is not sent as a
    // pick, and a close by the core is not reported as a cancel.
    view->apply(picker());
    EXPECT_FALSE(editor->isVisible()) << "the core closed the workflow";
    EXPECT_TRUE(sent.empty());
}

TEST(PersistedDateText, IsYearMonthDayAndReadsOnlyThat) {
    // Month and day are padded to two digits, so 9 March becomes "03-09".
    EXPECT_EQ(persisted_date_text(QDate(2025, 3, 9)), "2025-03-09");
    // 2024 is a leap year, so 29 February is a real day. The same day in 2023 is refused below.
    EXPECT_EQ(persisted_date(QStringLiteral("2024-02-29")), QDate(2024, 2, 29));
    // The refused texts include plain words, a day that does not exist, a one-digit month with a
    // stray letter at the end, and a date written in another order. Each gives no value instead of
    // a guessed date.
    for (const char* text : {"", "next friday", "2023-02-29", "2025-3-9x", "09/03/2025"}) {
        EXPECT_EQ(persisted_date(QString::fromLatin1(text)), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace orvella::kit
