// The choice controls send the chosen option's own event once and show only what the core
// selected: the row of segments (with its keyboard and its fall-back menu) and the pop-up menu.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Components/picker_choice_view.hpp"
#include "app/desktop/OrvellaKit/Components/segmented_choice_view.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"

namespace orvella::kit {
namespace {

using Behavior = workspace_activity::selection::DefaultSelectionBehavior;

// Three distinct events, one per option.
wire::Boxed<model::Event> option_event(int which) {
    // Index 0 gives TimeChanged, 1 gives Automatic and 2 gives UserDirected. Every other index
    // also gives UserDirected, so the events stay distinct only for 0 to 2.
    if (which == 0) {
        return model::Event{model::Event::TimeChanged{}};
    }
    return model::Event{model::Event::DefaultSelectionBehaviorChanged{
        which == 1 ? Behavior::Automatic : Behavior::UserDirected}};
}

// The expected value goes through root_event just as a view's model event must before it reaches
// the updater. The result is dereferenced unchecked, so root_event has to yield a value for each
// index used here.
app::Event sent_for(int which) {
    return *root_event(option_event(which));
}

// "a" selected, "b" choosable, "c" without an event.
std::vector<ChoiceOption> options(int selected = 0) {
    std::vector<ChoiceOption> made;
    // Index 0 becomes label "A" with identifier "a", and so on to "C". A selected value outside 0
    // to 2 matches no index and leaves nothing selected.
    for (int which = 0; which < 3; ++which) {
        ChoiceOption option;
        option.label = std::string(1, static_cast<char>('A' + which));
        option.identifier = std::string(1, static_cast<char>('a' + which));
        option.selected = which == selected;
        // Index 2 keeps the defaults of select and enabled, which gives the tests an option that
        // cannot be chosen.
        if (which < 2) {
            option.select = option_event(which);
            option.enabled = true;
        }
        made.push_back(option);
    }
    // Only "b" has help text, so a test can tell a tooltip that was set from one that stays empty.
    made[1].help = "The second";
    return made;
}

class ChoiceViewsTest : public ::testing::Test {
  protected:
    // Widgets need an application object first. Fixture members are built before SetUp runs, so
    // views belong in the test bodies and not among the members.
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    // Declared before front, whose callback appends here, so it is built first and destroyed last.
    // Each test gets a new fixture and starts with an empty list.
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(ChoiceViewsTest, SegmentsSendTheOptionsEventOnceAndFollowTheCore) {
    SegmentedChoiceView view(front, "field", true);
    view.apply("Kind", options());
    view.resize(400, 80);
    view.show();
    // Segments are found by object name, which is the view's name, a dot and the option's
    // identifier.
    auto* a = view.findChild<QToolButton*>("field.a");
    auto* b = view.findChild<QToolButton*>("field.b");
    auto* c = view.findChild<QToolButton*>("field.c");
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(view.shows_menu());
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(b->toolTip(), "The second");
    EXPECT_EQ(a->toolTip(), "");
    EXPECT_FALSE(c->isEnabled()) << "no event: the segment cannot be chosen";

    // The click alone must not move the check mark. Only the next apply, carrying the core's new
    // selection, does that.
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<app::Event>{sent_for(1)});
    EXPECT_TRUE(a->isChecked()) << "the highlight waits for the core";
    EXPECT_FALSE(b->isChecked());

    view.apply("Kind", options(1));
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());

    // Having no selection is a valid state. An exclusive Qt button group does not let its checked
    // button be unchecked, so clearing the last highlight is checked separately.
    auto none = options();
    none[0].selected = false;
    view.apply("Kind", none);
    EXPECT_FALSE(a->isChecked() || b->isChecked() || c->isChecked());
}

TEST_F(ChoiceViewsTest, OnlyTheChosenSegmentTakesItsColourAndEveryOneFollowsATheme) {
    QWidget form;
    // The form owns the view and passes its palette down to it, which the theme change below
    // depends on.
    auto& view = *new SegmentedChoiceView(front, "field", false, &form);
    auto coloured = [](int selected) {
        auto made = options(selected);
        made[0].color = view::color::AppColor::Partner;
        made[1].color = view::color::AppColor::Align;
        return made;
    };
    view.apply("Kind", coloured(0));
    view.resize(400, 80);
    form.show();
    auto* a = view.findChild<QToolButton*>("field.a");
    auto* b = view.findChild<QToolButton*>("field.b");
    ASSERT_TRUE(a && b);
    const auto button = [](const QToolButton* segment) {
        return segment->palette().color(QPalette::Button);
    };
    EXPECT_EQ(button(a), style::color(view::color::AppColor::Partner, form.palette()));

    // Chosen elsewhere, then the desktop switches to a dark theme.
    view.apply("Kind", coloured(1));
    // No apply follows the palette change, so the view has to recolour its segments itself. "a"
    // was coloured earlier and must now show the plain dark button colour, while "b" takes its
    // colour worked out for the dark palette.
    const auto dark = capabilities::testing::dark_palette();
    form.setPalette(dark);
    EXPECT_EQ(button(a), dark.color(QPalette::Button)) << "no colour of its own is left behind";
    EXPECT_EQ(button(b), style::color(view::color::AppColor::Align, dark));
}

TEST_F(ChoiceViewsTest, ArrowsMoveTheFocusOverChoosableSegmentsAndSpaceChooses) {
    SegmentedChoiceView view(front, "field", false);
    auto choices = options();
    // The fourth option copies "b", its event included, and so is choosable. The row is now a, b,
    // c (disabled), d, which puts a gap between two segments that can take the focus.
    choices.push_back(choices[1]);
    choices[3].identifier = "d";
    choices[3].label = "D";
    view.apply("Kind", choices);
    view.resize(400, 80);
    view.show();
    view.activateWindow();
    // Qt reports keyboard focus only in the active window, so the test stops here if activation
    // fails, before the focus checks could mislead.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* a = view.findChild<QToolButton*>("field.a");
    auto* b = view.findChild<QToolButton*>("field.b");
    auto* d = view.findChild<QToolButton*>("field.d");
    ASSERT_TRUE(a && b && d);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Right);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Right);
    EXPECT_TRUE(d->hasFocus()) << "the disabled segment is skipped";
    QTest::keyClick(d, Qt::Key_Right);
    EXPECT_TRUE(d->hasFocus()) << "the last segment keeps the focus";
    QTest::keyClick(d, Qt::Key_Left);
    EXPECT_TRUE(b->hasFocus());
    EXPECT_TRUE(sent.empty()) << "moving the focus chooses nothing";
    // Nothing has been sent up to this point, so the single recorded event can come only from the
    // space key.
    QTest::keyClick(b, Qt::Key_Space);
    EXPECT_EQ(sent, std::vector<app::Event>{sent_for(1)});
}

TEST_F(ChoiceViewsTest, SegmentsTooWideForTheRoomBecomeAMenuWithTheSameOptions) {
    QWidget window;
    // As a child outside any layout, the view takes exactly the width it is given. A top-level
    // window could be kept wider than 10 pixels by the window system.
    auto& view = *new SegmentedChoiceView(front, "field", false, &window);
    view.apply("Kind", options());
    window.show();
    view.resize(10, 80);
    EXPECT_TRUE(view.shows_menu());
    auto* menu = view.findChild<QComboBox*>("field.menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->currentText(), "A");
    // The switch works both ways: with room again the segments return, and the menu found above
    // still exists but is hidden.
    view.resize(400, 80);
    EXPECT_FALSE(view.shows_menu());
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(ChoiceViewsTest, TheMenuSendsOnlyChoosableEntriesAndShowsTheCoresChoice) {
    PickerChoiceView view(front, "owner", false);
    view.apply("Owner", options());
    // The combo box carries the bare name "owner", while its entries hold their full identifiers,
    // such as "owner.c", in a data role.
    auto* menu = view.findChild<QComboBox*>("owner");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->accessibleName(), "Owner");
    const auto* items = qobject_cast<QStandardItemModel*>(menu->model());
    EXPECT_EQ(items->item(2)->data(PickerChoiceView::entry_identifier_role).toString(), "owner.c");
    EXPECT_FALSE(items->item(2)->isEnabled());
    EXPECT_EQ(menu->currentIndex(), 0);

    struct Case {
        int chosen;
        std::vector<app::Event> expected;
    };
    // Entry 1 sends its event, entry 2 has none to send, entry 0 sends although it is already
    // selected, and 7 lies beyond the three entries and must be ignored.
    for (const auto& [chosen, expected] :
         {Case{1, {sent_for(1)}}, Case{2, {}}, Case{0, {sent_for(0)}}, Case{7, {}}}) {
        SCOPED_TRACE(chosen);
        sent.clear();
        // Emitting the signal directly bypasses the popup, which would not let a disabled row be
        // picked. The view itself therefore has to reject entries 2 and 7.
        emit menu->activated(chosen);
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(menu->currentIndex(), 0) << "the menu shows the core's choice";
    }

    auto none = options();
    none[0].selected = false;
    view.apply("Owner", none);
    // Qt uses -1 for a combo box without a current entry, so the menu must not fall back to the
    // first one.
    EXPECT_EQ(menu->currentIndex(), -1);
    view.apply("Owner", {});
    EXPECT_FALSE(menu->isEnabled()) << "nothing to choose";
    EXPECT_EQ(menu->count(), 0);
}

TEST_F(ChoiceViewsTest, AMenuAsksRoomForAShortEntryAndShortensALongOneWithTheWholeOnHover) {
    auto entries = options();
    // 150 + 1 + 149 makes 300 characters of wide letters, far more than 320 pixels can show.
    const auto long_name = std::string(150, 'M') + " " + std::string(149, 'W');
    entries[0].label = long_name;
    QWidget window;
    auto* view = new PickerChoiceView(front, "target", true, &window);
    view->apply("Who is this for?", entries);
    view->setGeometry(0, 0, 320, view->sizeHint().height());
    window.resize(320, 80);
    window.show();
    // Lets pending layout and resize events run before any geometry is read.
    QCoreApplication::processEvents();
    auto* menu = view->findChild<QComboBox*>("target");
    ASSERT_NE(menu, nullptr);
    EXPECT_LE(menu->sizeHint().width(), 320) << "the longest entry does not size the menu";
    // QRect::right is the last pixel inside the rectangle, so in a view 320 wide the menu may
    // reach 319 at most.
    EXPECT_LE(menu->geometry().right(), view->width() - 1);
    EXPECT_EQ(menu->currentText().toStdString(), long_name) << "read out whole as its value";
    EXPECT_EQ(menu->toolTip().toStdString(), long_name) << "the whole entry on hover";

    // The same menu now shows "B". Its tooltip must drop the long name and return to the picker's
    // label, even though this option has help text of its own.
    entries[0].selected = false;
    entries[1].selected = true;
    view->apply("Who is this for?", entries);
    EXPECT_EQ(menu->toolTip(), "Who is this for?") << "a short entry shows whole";
}

}  // namespace
}  // namespace orvella::kit
