// The profile's parts: the heat-map's cells, identifiers, keyboard and clicks; the sentiment ring's
// sectors; the profile section's headings, rows and columns; the recent entries' cards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Views/Account/tests/view_fixtures.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/sentiment_trend_view.hpp"
#include "app/desktop/OrvellaKit/Views/Profile/tests/profile_fixtures.hpp"

namespace orvella::kit::profile {
namespace {

using namespace testing;
using account::testing::through_bridge;

// Members are built in declaration order and the tests depend on it: `qt_ready` comes first so
// that the Qt application exists before any widget, and `sent` comes before `updater`, whose
// callback appends to it. A test sets up its view with `updater`, acts on it, then compares the
// whole of `sent`, so an extra or repeated event fails as surely as a missing one.
class ProfileViewsTest : public ::testing::Test {
  protected:
    // Searches the children at any depth, but never `root` itself. A miss is recorded as a failure
    // and returned as null: a function that returns a value cannot use ASSERT, so a caller that
    // would crash on null has to assert for itself.
    template <class Widget = QWidget>
    static Widget* find(QWidget& root, const char* identifier) {
        auto* found = root.findChild<Widget*>(QString::fromLatin1(identifier));
        EXPECT_NE(found, nullptr) << identifier;
        return found;
    }

    // The comma expression runs the set-up call for its effect and then yields true; the value
    // itself carries no information.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    std::vector<app::Event> sent;
    CoreUpdater updater{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(ProfileViewsTest, HeatmapDaysCarryTheirIdentifiersAndOnlyEnabledActiveDaysOpen) {
    auto grid = two_weeks();
    // Index 1 is the second week, so this replaces the inactive 11 March with a day that has an
    // entry but whose command is disabled. It is the case that separates "has an entry" from "can
    // be opened".
    grid.tuesdays[1] = active_day("2025-03-11", "e3", 3, false);
    HeatmapView heatmap(updater);
    heatmap.apply(through_bridge(populated(grid)));
    heatmap.show();
    ASSERT_NE(find(heatmap, "profile.heatmap"), nullptr);
    EXPECT_FALSE(find(heatmap, "profile.history.empty")->isVisible());
    const struct {
        const char* identifier;
        // `nullopt` means that a click must send nothing, whether the day's command is disabled or
        // the day has no entry.
        std::optional<app::Event> opens;
    } cases[] = {
        {"profile.history.day.2025-03-03.entry.e1", sent_event(1)},
        {"profile.history.day.2025-03-12.entry.e2", sent_event(2)},
        {"profile.history.day.2025-03-11.entry.e3", std::nullopt},
        {"profile.history.day.2025-03-04", std::nullopt},
    };
    for (const auto& [identifier, opens] : cases) {
        SCOPED_TRACE(identifier);
        // Events pile up in the fixture, so each case starts from an empty list; otherwise the
        // second cell would be compared with the first one's event as well.
        sent.clear();
        auto* cell = find(heatmap, identifier);
        // The click below needs a real widget, so a missing cell ends the test here.
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton);
        EXPECT_EQ(sent, opens ? std::vector{*opens} : std::vector<app::Event>{});
    }
    auto* day = find(heatmap, "profile.history.day.2025-03-03.entry.e1");
    EXPECT_EQ(day->toolTip(), "1 entry on 2025-03-03");
    EXPECT_EQ(day->accessibleName(), "1 entry on 2025-03-03");
    // The description is the day's intensity, 40 in `active_day`, and not its opacity, which is 80
    // there; the two differ so that a mix-up shows.
    EXPECT_EQ(day->accessibleDescription(), "40%");
    EXPECT_EQ(find(heatmap, "profile.history.day.2025-03-04")->toolTip(),
              "No entries on 2025-03-04");
}

TEST_F(ProfileViewsTest, HeatmapTakesOneTabStopOnTheLatestEntryAndMovesByArrows) {
    HeatmapView heatmap(updater);
    heatmap.apply(populated(two_weeks()));
    heatmap.show();
    // Qt gives keyboard focus only within the active window. Without this, `setFocus` would leave
    // `QApplication::focusWidget()` null and the key presses below would have no target.
    QApplication::setActiveWindow(&heatmap);
    std::vector<QWidget*> stops;
    for (auto* cell : heatmap.findChildren<HeatmapDayCell*>()) {
        // Focus policies are bit masks: a cell that takes focus by click alone lacks the Tab bit
        // and is not counted, though the arrows may still reach it.
        if (cell->focusPolicy() & Qt::TabFocus) {
            stops.push_back(cell);
        }
    }
    ASSERT_EQ(stops.size(), 1U);
    // Of the two days with entries, 3 and 12 March, the later one is the stop, even though days
    // without entries follow it in the grid.
    EXPECT_EQ(stops.front()->objectName(), "profile.history.day.2025-03-12.entry.e2");
    stops.front()->setFocus();
    // Left to the week before, up to Tuesday, Return opens nothing there; down twice to Thursday.
    const struct {
        Qt::Key key;
        const char* focused;
    } steps[] = {
        {Qt::Key_Left, "profile.history.day.2025-03-05"},
        {Qt::Key_Up, "profile.history.day.2025-03-04"},
        {Qt::Key_Up, "profile.history.day.2025-03-03.entry.e1"},
        // The Sunday before the range takes no focus: the focus stays.
        {Qt::Key_Up, "profile.history.day.2025-03-03.entry.e1"},
        {Qt::Key_Right, "profile.history.day.2025-03-10"},
    };
    // Left and Right move by a week along one weekday, Up by a day within the week. From Wednesday
    // the 12th, Left gives the 5th, Up the 4th, Up again the 3rd; the next Up stays there, and
    // Right gives Monday the 10th. Each key goes to whichever cell holds the focus by then, so one
    // wrong step throws off those after it.
    for (const auto& [key, focused] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), focused);
    }
    // Left goes back from the 10th to the 3rd, whose entry Return then opens. The single event
    // expected below also proves that none of the arrow keys sent anything.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(sent, std::vector{sent_event(1)});
    // The day last focused is the calendar's Tab stop from now on.
    EXPECT_TRUE(find(heatmap, "profile.history.day.2025-03-03.entry.e1")->focusPolicy() &
                Qt::TabFocus);
    // The former stop has to give up its Tab bit when another day gains it, or Tab would halt
    // twice inside the calendar.
    EXPECT_FALSE(find(heatmap, "profile.history.day.2025-03-12.entry.e2")->focusPolicy() &
                 Qt::TabFocus);
}

TEST_F(ProfileViewsTest, AWideCalendarScrollsAndShowsItsLatestWeeksFirst) {
    auto grid = two_weeks();
    grid.months = {{"2024", "Jan", 60}};
    for (auto* row : {&grid.sundays, &grid.mondays, &grid.tuesdays, &grid.wednesdays,
                      &grid.thursdays, &grid.fridays, &grid.saturdays}) {
        // Growing a row keeps its first two days and pads it with 58 copies of one inactive day.
        // The copies share a date and so are no use for a lookup; the test looks up only the entry
        // placed below, whose identifier is unique.
        row->resize(60, inactive_day("2024-01-01"));
    }
    // The last Friday lies in the sixtieth week, at the far end of the scroll range, so it is out
    // of view once the bar is set back to 0.
    grid.fridays.back() = active_day("2025-02-21", "e9", 9);
    HeatmapView heatmap(updater);
    heatmap.resize(400, 300);
    heatmap.apply(populated(grid));
    heatmap.show();
    // Lets pending layout and scroll work run before the bar is read; its maximum is only
    // meaningful once the content has its size.
    QCoreApplication::processEvents();
    auto* bar = heatmap.scroll().horizontalScrollBar();
    // With a maximum of 0 the next check would hold without any scrolling, hence the assertion
    // that there is something to scroll.
    ASSERT_GT(bar->maximum(), 0) << "sixty weeks do not fit in 400";
    EXPECT_EQ(bar->value(), bar->maximum());
    // The keyboard brings the day it reaches into view.
    auto* latest = find(heatmap, "profile.history.day.2025-02-21.entry.e9");
    QApplication::setActiveWindow(&heatmap);
    // `setFocus` on a widget that already has the focus causes no focus event. Clearing it first
    // makes sure the cell really receives focus after the bar has been moved to the start.
    latest->clearFocus();
    bar->setValue(0);
    latest->setFocus();
    EXPECT_GT(bar->value(), 0);
}

TEST_F(ProfileViewsTest, AnEmptyHistoryShowsOnlyTheMessage) {
    HeatmapView heatmap(updater);
    // The calendar is filled first, so the test covers the change from populated to empty and not
    // just a view that never had days.
    heatmap.apply(populated(two_weeks()));
    heatmap.apply({profile_models::HistoryHeatmapViewModel::Empty{{"No completed entries yet."}}});
    heatmap.show();
    auto* message = find<QLabel>(heatmap, "profile.history.empty");
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), "No completed entries yet.");
    EXPECT_FALSE(find(heatmap, "profile.heatmap")->isVisible());
}

TEST_F(ProfileViewsTest, TheSentimentRingSharesItsCircleByTheCountsInOrder) {
    profile_models::SentimentTrendViewModel trend;
    // Of four entries, three are positive and one neutral: 270 degrees and 90 degrees of the
    // circle. The sentiments left unset take no share.
    trend.positive = 3;
    trend.neutral = 1;
    trend.accessibility_label = "3 positive, 1 neutral";
    SentimentTrendView ring(96);
    ring.apply(trend);
    EXPECT_EQ(ring.accessibleName(), "3 positive, 1 neutral");
    // Drawn on a transparent picture, without the window's background.
    const auto drawn = [](QWidget& widget) {
        QImage picture(widget.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        // Passing only `DrawChildren` leaves out `DrawWindowBackground`, so a pixel the ring does
        // not paint keeps alpha 0 and can be told from a painted one.
        widget.render(&picture, {}, {}, QWidget::DrawChildren);
        return picture;
    };
    const auto picture = drawn(ring);
    const auto hue = [&](view::color::AppColor role) {
        // Only hues are compared, so the checks say which sentiment covers a point and nothing
        // about its strength or opacity.
        return style::color(role, ring.palette()).hue();
    };
    // Clockwise from the top: three quarters positive, then the last quarter neutral; the centre
    // stays empty.
    const auto ring_point = [](int x, int y) { return QPoint(48 + x, 48 + y); };
    // y grows downwards, so (0, 45) is the bottom of the ring: 180 degrees clockwise from the top
    // and well inside the positive 270.
    EXPECT_EQ(picture.pixelColor(ring_point(0, 45)).hue(),
              hue(view::color::AppColor::SentimentPositive));
    // (-45, -8) lies just above the leftmost point, at about 280 degrees, 10 past the start of the
    // neutral quarter. Its distance from the centre is about 45.7, inside the radius of 48.
    EXPECT_EQ(picture.pixelColor(ring_point(-45, -8)).hue(),
              hue(view::color::AppColor::SentimentNeutral));
    EXPECT_EQ(picture.pixelColor(ring_point(0, 0)).alpha(), 0);

    SentimentTrendView empty(96);
    empty.apply(profile_models::SentimentTrendViewModel{});
    const auto nothing = drawn(empty);
    // The same point that was positive above is now unpainted, as there is nothing to share out.
    EXPECT_EQ(nothing.pixelColor(ring_point(0, 45)).alpha(), 0);
}

TEST_F(ProfileViewsTest, TaskRowsSayTitleTargetOwnerRecurrenceAndWhen) {
    using tasks::testing::journal;
    using tasks::testing::schedule;
    using tasks::testing::summary;
    auto owned = journal(1, "Ada", false);
    owned.occurrence.ownership.label = "Theirs";
    owned.occurrence.ownership.visibility =
        view::authenticated::active::ready::ownership::OwnershipVisibilityViewModel::Explicit;
    // The recurrence must hold a value before `repeats` can be written through it on the next
    // statement.
    owned.occurrence.action.recurrence =
        view::authenticated::active::ready::task_summaries::actions::ActionRecurrenceViewModel{};
    owned.occurrence.action.recurrence->repeats = "Every week";
    const struct {
        const char* name;
        TaskSummary task;
        bool group;
        std::vector<std::string> parts;
    } cases[] = {
        {"a person's journal task",
         summary(journal(1, "Ada", false)),
         false,
         {"Check in 1", "Today"}},
        {"on a group's profile",
         summary(journal(1, "Ada", false)),
         true,
         {"Check in 1", "Ada", "Today"}},
        {"owned and repeating",
         summary(owned),
         false,
         {"Check in 1", "Theirs", "Every week", "Today"}},
        {"a schedule task on a group",
         summary(schedule(2, "Ben")),
         true,
         {"Plan the next step", "Ben", "Today"}},
    };
    // The parts come in a fixed order: title, target, owner, recurrence, when. The target appears
    // only with `group` set: the same task for Ada gives "Check in 1", "Today" without it and
    // "Check in 1", "Ada", "Today" with it. The owned case shows that the owner's label does not
    // depend on that flag.
    for (const auto& [name, task, group, parts] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(task_row_parts(task, group), parts);
    }
}

TEST_F(ProfileViewsTest, TheSectionSendsItsHeadingsAndRowsAndStacksItsColumnsWhenNarrow) {
    ProfileSectionView view(updater);
    view.apply(through_bridge(section()));
    // The test sits 40 pixels on either side of `wide_width`, so it follows the threshold if that
    // value changes.
    view.resize(ProfileSectionView::wide_width + 40, 800);
    view.show();
    EXPECT_FALSE(view.shows_columns_stacked());
    auto* row = find<QAbstractButton>(view, "profile.task.j3");
    // The row's text is the task's parts joined by " · "; the date is kept out of it and goes into
    // the accessible description.
    EXPECT_EQ(row->text(), "Check in 3 · Today");
    EXPECT_EQ(row->accessibleDescription(), "Mar 4");
    for (const auto* identifier :
         {"profile.upcoming.button", "profile.history.button", "profile.task.j3"}) {
        QTest::mouseClick(find(view, identifier), Qt::LeftButton);
    }
    // Events are compared in click order: 10 and 11 from the two headings, then 3, the number
    // given to the journal task behind `profile.task.j3`.
    EXPECT_EQ(sent, (std::vector{sent_event(10), sent_event(11), sent_event(3)}));
    EXPECT_EQ(find<QAbstractButton>(view, "profile.upcoming.button")->text(), "Upcoming ›");
    // Resizing the shown view delivers its resize event at once, so the new arrangement can be
    // read without waiting.
    view.resize(ProfileSectionView::wide_width - 40, 800);
    EXPECT_TRUE(view.shows_columns_stacked());
}

TEST_F(ProfileViewsTest, HeadingsAndRowsStartAtTheContextsLeadingEdge) {
    ProfileSectionView view(updater);
    view.apply(through_bridge(section()));
    view.resize(ProfileSectionView::wide_width + 40, 800);
    view.show();
    // Carries out the layout requests still queued, so that the picture and the positions read
    // from the widgets agree.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage drawn = view.grab().toImage();
    const auto background = view.palette().color(QPalette::Window);
    // The first column of the widget's band where anything darker than the window is drawn.
    const auto ink_start = [&](const QWidget& widget) {
        const QRect band(widget.mapTo(&view, QPoint(0, 0)), widget.size());
        // The scan starts at the view's left edge and not at the widget's own, so it measures
        // where the drawing begins in the view, whatever padding the widget has. Anything else
        // drawn further left at the same height would be found first.
        for (int x = 0; x < band.right(); ++x) {
            for (int y = band.top(); y <= band.bottom(); ++y) {
                // Lightness runs from 0 to 255. On a window of 240 a pixel must be below 160 to
                // count, so faint tints pass as background. The sign matters too: only drawing
                // darker than the window is found, which suits a light palette.
                if (background.lightness() - drawn.pixelColor(x, y).lightness() > 80) {
                    return x;
                }
            }
        }
        // No column can be -1, so it marks a band without any ink; the context's result is checked
        // for it before it serves as the reference.
        return -1;
    };
    const QWidget* context = nullptr;
    for (const auto* label : view.findChildren<QLabel*>()) {
        // The context's heading is looked up by its text, and any other label leaves the earlier
        // find in place.
        context = label->text() == "Context" ? label : context;
    }
    ASSERT_NE(context, nullptr);
    const int leading = ink_start(*context);
    ASSERT_GE(leading, 0);
    for (const auto* identifier :
         {"profile.upcoming.button", "profile.history.button", "profile.task.j3"}) {
        SCOPED_TRACE(identifier);
        // Different first letters leave different amounts of blank space before their ink, which
        // the 2 pixels allow for.
        EXPECT_NEAR(ink_start(*find(view, identifier)), leading, 2);
    }
}

// A long row wraps between words, never inside one, up to three lines; only a text longer still
// ends its last line in an ellipsis. Its accessible name and tooltip keep the whole text.
TEST_F(ProfileViewsTest, ARowLongerThanItsColumnWrapsBetweenWordsAndKeepsItsWholeName) {
    struct Row {
        std::string title;
        bool cut;
    };
    for (const auto& [title, cut] :
         {Row{"Schedule the next action with Grace Hopper about the talk", false},
          Row{"Schedule the next action with Grace Hopper about the conference talk, the draft "
              "of the keynote, the travel plans and the slides for the workshop afterwards",
              true}}) {
        SCOPED_TRACE(title);
        auto model = section();
        // Number 4 gives the row its identifier `profile.task.j4`, distinct from the journal task
        // 3 that `section()` already contains.
        auto long_task = tasks::testing::journal(4, "Ada", false);
        long_task.occurrence.title = title;
        model.schedule_tasks = {tasks::testing::summary(long_task)};
        ProfileSectionView view(updater);
        view.apply(through_bridge(model));
        view.resize(ProfileSectionView::wide_width + 40, 800);
        view.show();
        // The wrapping depends on the width the row finally gets, so the event loop runs briefly
        // before the text is read.
        QTest::qWait(20);
        auto* row = find<QAbstractButton>(view, "profile.task.j4");
        const auto whole = QString::fromStdString(title) + QStringLiteral(" · Today");
        EXPECT_EQ(row->accessibleName(), whole);
        EXPECT_EQ(row->toolTip(), whole);
        // The wrapped row holds its line breaks in the text itself, so splitting at them gives the
        // lines as shown.
        const auto lines = row->text().split(QLatin1Char('\n'));
        EXPECT_GT(lines.size(), 1);
        EXPECT_LE(lines.size(), 3);
        EXPECT_EQ(row->text().endsWith(QChar(0x2026)), cut) << row->text().toStdString();
        if (!cut) {
            // Joining the lines with single spaces must give back the whole text; a break inside a
            // word would leave a stray space, and a dropped word a gap.
            EXPECT_EQ(lines.join(QLatin1Char(' ')), whole) << "every word whole, in order";
        }
        EXPECT_LE(row->width(), row->parentWidget()->contentsRect().width());
        EXPECT_GE(row->width(), row->sizeHint().width()) << "the shown text is not cut";
        EXPECT_GE(row->height(), row->sizeHint().height()) << "every line shows";
        view.resize(4000, 800);
        QTest::qWait(20);
        // The row must build its text anew from the whole name. Had it kept only the shortened
        // text, the second title could not come back after the column grew.
        EXPECT_EQ(row->text(), whole) << "a wide column shows it on one line";
    }
}

TEST_F(ProfileViewsTest, RecentEntryCardsOpenTheirEntryAndAreKeptByEntry) {
    RecentEntriesView view(updater);
    view.apply("Recent entries", {recent_entry("e1", 1), recent_entry("e2", 2, false)});
    view.show();
    auto* first = find(view, "profile.recent-entry.e1");
    QTest::mouseClick(find(view, "profile.recent-entry.e1.open"), Qt::LeftButton);
    // The second entry's command is disabled, so this click must leave no trace in the list
    // checked next.
    QTest::mouseClick(find(view, "profile.recent-entry.e2.open"), Qt::LeftButton);
    EXPECT_EQ(sent, std::vector{sent_event(1)});
    auto* sentiment = find<QLabel>(view, "profile.recent-entry.e1.sentiment");
    EXPECT_EQ(sentiment->text(), "Positive");
    EXPECT_EQ(find(view, "profile.recent-entry.e1.open")->toolTip(), "Show among completed tasks");
    ASSERT_NE(find(view, "profile.recent-entry.e1.observations.disclosure.button.text"), nullptr);

    // A new entry ahead of the kept one: the kept card is the same widget, now second.
    view.apply("Recent entries", {recent_entry("e0", 5), recent_entry("e1", 1)});
    // A widget given to `deleteLater` stays a child until its deferred delete is handled. No event
    // loop runs here, so those deletions are sent by hand; otherwise a dropped card could still be
    // found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Comparing pointers shows that the card was moved and not rebuilt, so whatever state the
    // widget holds outlives a new list.
    EXPECT_EQ(find(view, "profile.recent-entry.e1"), first);
    EXPECT_EQ(view.findChild<QWidget*>("profile.recent-entry.e2"), nullptr);
    EXPECT_LT(find(view, "profile.recent-entry.e0")->y(), first->y() + 1);
}

// The colour a symbol label shows: that of its most opaque pixel.
QColor shown_symbol_color(const QLabel& label) {
    const auto image = label.pixmap().toImage();
    // Starts at alpha 0, so an empty or fully transparent picture gives back a transparent colour.
    QColor strongest(Qt::transparent);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto pixel = image.pixelColor(x, y);
            // Smoothed edges have a lower alpha than the body of the symbol, so the strongest
            // pixel shows the colour it was drawn in. Among equals the first one stays.
            if (pixel.alpha() > strongest.alpha()) {
                strongest = pixel;
            }
        }
    }
    return strongest;
}

// Equal but for the rounding of premultiplied pixels.
bool same_colour(const QColor& shown, const QColor& expected) {
    // At half opacity a channel is stored at about half its value and scaled up again when read:
    // 200 at alpha 128 is stored as 100 and reads back as 199. A difference of 2 covers that
    // rounding and still tells theme colours apart.
    return std::abs(shown.red() - expected.red()) <= 2 &&
           std::abs(shown.green() - expected.green()) <= 2 &&
           std::abs(shown.blue() - expected.blue()) <= 2 &&
           std::abs(shown.alpha() - expected.alpha()) <= 2;
}

TEST_F(ProfileViewsTest, RecentEntryColoursFollowTheThemeTheDesktopSwitchesTo) {
    QWidget screen;
    // The view belongs to `screen`, which deletes it. Being its child is also what lets the
    // palette set on `screen` reach it.
    auto& view = *new RecentEntriesView(updater, &screen);
    auto entry = recent_entry("e1", 1);
    entry.color = view::color::AppColor::Event;
    entry.sentiment_color = view::color::AppColor::SentimentPositive;
    view.apply("Recent entries", {entry});
    screen.show();
    const QLabel* kind = nullptr;
    for (const auto* label : find(view, "profile.recent-entry.e1.open")->findChildren<QLabel*>()) {
        // Keeps the first label that has a picture: once `kind` is set it stays, and labels
        // without a pixmap are passed over.
        kind = kind != nullptr || label->pixmap().isNull() ? kind : label;
    }
    ASSERT_NE(kind, nullptr) << "the kind's symbol";
    auto* sentiment = find<QLabel>(view, "profile.recent-entry.e1.sentiment");
    // Expected colours are worked out from the theme passed in, and the entry is never applied
    // again between calls, so the card has to recolour itself when the palette changes.
    const auto shown = [&](const QPalette& theme) {
        auto kind_color = style::color(entry.color, theme);
        kind_color.setAlphaF(0.5F);
        EXPECT_TRUE(same_colour(shown_symbol_color(*kind), kind_color))
            << shown_symbol_color(*kind).name(QColor::HexArgb).toStdString() << " for "
            << kind_color.name(QColor::HexArgb).toStdString() << ": the kind at half strength";
        EXPECT_EQ(sentiment->palette().color(QPalette::WindowText),
                  style::color(entry.sentiment_color, theme));
    };
    shown(screen.palette());

    // The desktop switches to a dark theme and back while the card shows the same entry.
    const auto dark = capabilities::testing::dark_palette();
    screen.setPalette(dark);
    {
        SCOPED_TRACE("dark");
        shown(dark);
    }
    // A default palette withdraws the dark one, and `screen` falls back to the application's
    // colours. They are then read from `screen`, as the `QPalette()` passed in need not equal what
    // it resolves to.
    screen.setPalette(QPalette());
    SCOPED_TRACE("light again");
    shown(screen.palette());
}

}  // namespace
}  // namespace orvella::kit::profile
