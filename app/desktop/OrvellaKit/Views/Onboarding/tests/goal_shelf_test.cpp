// The goal shelf: where its arrows lead, when they show, how the keyboard walks the cards, and
// how scrolling by the user comes to rest with a card at the leading edge.
#include "app/desktop/OrvellaKit/Views/Onboarding/goal_shelf.hpp"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit::onboarding {
namespace {

using capabilities::testing::run_until;
using Ids = std::vector<std::string>;

// The expected stops run from the first page to the second-to-last, and a step of two is cut short
// at either end. With six pages the last stop is "e": from "b", back gives "a" and forward gives
// "d", while "f" counts as "e" and so leads back to "c". With three pages the last stop is "b", so
// forward from the start moves one page only.
TEST(GoalShelfNeighbor, MovesTwoPagesAtATimeAndStopsAtTheSecondToLast) {
    const Ids three = {"a", "b", "c"};
    const Ids six = {"a", "b", "c", "d", "e", "f"};
    const std::optional<std::string> none;
    const struct {
        const char* name;
        // The unnamed lists in the table bind to this reference and live as long as the table,
        // because brace initialisation of an aggregate extends their lifetime.
        const Ids& ids;
        std::optional<std::string> position;
        std::optional<std::string> previous;
        std::optional<std::string> next;
    } cases[] = {
        {"no pages", Ids{}, none, none, none},
        {"one page", Ids{"a"}, none, none, none},
        {"two pages at the second", Ids{"a", "b"}, "b", none, none},
        {"three at the start", three, none, none, "b"},
        {"three at the second", three, "b", "a", none},
        {"six at the start", six, none, none, "c"},
        {"six at the third", six, "c", "a", "e"},
        {"six at the fifth", six, "e", "c", none},
        {"six at the sixth counts as the fifth", six, "f", "c", none},
        {"six at the second", six, "b", "a", "d"},
        {"a position no page has counts as the first", six, "gone", none, "c"},
    };
    for (const auto& [name, ids, position, previous, next] : cases) {
        SCOPED_TRACE(name);
        // A direction of -1 asks for the page the previous arrow leads to, 1 for the next arrow's.
        EXPECT_EQ(goal_shelf_neighbor(ids, position, -1), previous);
        EXPECT_EQ(goal_shelf_neighbor(ids, position, 1), next);
    }
}

// Each test gets a fresh shelf without cards and calls fill before it looks at any. The cards are
// plain buttons, found again by object name.
class GoalShelfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built, so this comes before
        // the shelf.
        capabilities::testing::ensure_qt_application();
        shelf = std::make_unique<GoalShelf>();
        shelf->resize(700, 300);
        shelf->set_arrow_labels("Previous option", "Next option");
    }

    // `count` cards named "card.<index>", pages "p<index>".
    void fill(int count) {
        Ids ids;
        for (int index = 0; index < count; ++index) {
            auto* card = new QPushButton(QStringLiteral("Goal %1").arg(index));
            card->setObjectName(QStringLiteral("card.%1").arg(index));
            card->setFixedHeight(200);
            shelf->row().addWidget(card);
            ids.push_back("p" + std::to_string(index));
        }
        // The ids are listed in the order the cards were added, so page "p<index>" stands for
        // "card.<index>".
        shelf->set_pages(std::move(ids));
        shelf->show();
        // A failed assertion here returns from fill only; the test that called it goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shelf.get()));
        // Wherever the platform put the pointer, it starts outside.
        hover(false);
    }

    // Gives null for an index that fill did not create.
    QWidget* card(int index) {
        return shelf->findChild<QWidget*>(QStringLiteral("card.%1").arg(index));
    }

    int scrolled() { return shelf->scroll_area().horizontalScrollBar()->value(); }

    // Scrolled to rest with the card's leading edge at the shelf's (as far as the row allows).
    bool rests_on(int index) {
        // Polls for up to three seconds, since the shelf may still be moving when a test asks.
        return run_until(
            [&] {
                const int furthest = shelf->scroll_area().horizontalScrollBar()->maximum();
                // The last cards cannot reach the leading edge. With six cards and more than two
                // in view, card 4 starts beyond the scroll maximum, so the expected value is that
                // maximum. Cards 4 and 5 then rest at the same place, and only the position tells
                // them apart.
                return scrolled() == std::min(card(index)->x(), furthest) &&
                       shelf->position() == "p" + std::to_string(index);
            },
            std::chrono::seconds(3));
    }

    // Sends the enter or leave event straight to the shelf, so the tests do not depend on where
    // the real pointer is.
    void hover(bool over) {
        if (over) {
            QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
            QApplication::sendEvent(shelf.get(), &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(shelf.get(), &leave);
        }
    }

    std::unique_ptr<GoalShelf> shelf;
};

TEST_F(GoalShelfTest, ShowsAboutTwoAndAHalfCardsOfEqualWidth) {
    fill(6);
    const int visible = shelf->scroll_area().viewport()->width();
    const int width = card(0)->width();
    EXPECT_EQ(card(5)->width(), width);
    // The gap between cards is 8, so the view must hold more than two cards with one gap and less
    // than three with two. For cards 270 wide that means between 548 and 826.
    EXPECT_GT(visible, 2 * width + 8);
    EXPECT_LT(visible, 3 * width + 2 * 8);
    EXPECT_EQ(card(1)->x() - card(0)->x(), width + 8);
}

TEST_F(GoalShelfTest, ShowsArrowsOnlyWhileThePointerIsOverItAndOnlyWhereTheyLead) {
    fill(6);
    auto& previous = shelf->previous_arrow();
    auto& next = shelf->next_arrow();
    EXPECT_FALSE(previous.isVisible());
    EXPECT_FALSE(next.isVisible());
    hover(true);
    // At the first card there is nothing to go back to, so hovering shows the next arrow alone.
    EXPECT_FALSE(previous.isVisible());
    ASSERT_TRUE(next.isVisible());
    EXPECT_EQ(next.objectName(), "onboarding.goal.next.button");
    EXPECT_EQ(next.accessibleName(), "Next option");
    EXPECT_EQ(next.toolTip(), "Next option");

    QTest::mouseClick(&next, Qt::LeftButton);
    // One click moves two cards, from card 0 to card 2, where both directions lead somewhere.
    EXPECT_TRUE(rests_on(2));
    EXPECT_TRUE(previous.isVisible());
    EXPECT_TRUE(next.isVisible());
    QTest::mouseClick(&next, Qt::LeftButton);
    EXPECT_TRUE(rests_on(4));
    EXPECT_FALSE(next.isVisible()) << "the fifth card is as far as the arrows go";
    QTest::mouseClick(&previous, Qt::LeftButton);
    EXPECT_TRUE(rests_on(2));

    // Card 2 has a neighbour both ways, so it is the pointer leaving that hides both arrows here.
    hover(false);
    EXPECT_FALSE(previous.isVisible());
    EXPECT_FALSE(next.isVisible());
}

// With two cards the second-to-last is also the first, which leaves the arrows nowhere to lead
// even under the pointer.
TEST_F(GoalShelfTest, TwoCardsNeverShowArrows) {
    fill(2);
    hover(true);
    EXPECT_FALSE(shelf->previous_arrow().isVisible());
    EXPECT_FALSE(shelf->next_arrow().isVisible());
}

TEST_F(GoalShelfTest, StartsAtTheCardItIsToldAndKeepsItAcrossANewWidth) {
    fill(6);
    shelf->set_position("p3", false);
    EXPECT_TRUE(rests_on(3));
    shelf->resize(900, 300);
    // rests_on reads the card's place anew, so this holds at the new width even if the card has
    // moved.
    EXPECT_TRUE(rests_on(3));
}

TEST_F(GoalShelfTest, ArrowKeysHomeAndEndWalkTheCardsAndKeepTheFocusedOneInView) {
    fill(6);
    card(0)->setFocus();
    // Focus can arrive only after the window becomes active, so the test waits for it before
    // sending keys.
    ASSERT_TRUE(run_until([&] { return card(0)->hasFocus(); }));
    QTest::keyClick(card(0), Qt::Key_Right);
    EXPECT_TRUE(card(1)->hasFocus());
    QTest::keyClick(card(1), Qt::Key_Right);
    EXPECT_TRUE(card(2)->hasFocus());
    // Card 2 ends at three card widths and two gaps, just more than the view holds from the start.
    // Scrolling on by one card is enough to show it whole, so card 1 takes the leading edge.
    EXPECT_TRUE(rests_on(1)) << "the third card is brought whole into view";
    QTest::keyClick(card(2), Qt::Key_End);
    EXPECT_TRUE(card(5)->hasFocus());
    // Checks the scroll value alone, not the shelf's position. The second condition keeps a row
    // with nothing to scroll from passing at zero.
    EXPECT_TRUE(run_until([&] {
        return scrolled() == shelf->scroll_area().horizontalScrollBar()->maximum() &&
               scrolled() > 0;
    }));
    QTest::keyClick(card(5), Qt::Key_Left);
    EXPECT_TRUE(card(4)->hasFocus());
    QTest::keyClick(card(4), Qt::Key_Home);
    EXPECT_TRUE(card(0)->hasFocus());
    EXPECT_TRUE(rests_on(0));
    QTest::keyClick(card(0), Qt::Key_Left);
    EXPECT_TRUE(card(0)->hasFocus()) << "the first card is as far as Left goes";
}

// The cases run in order on one shelf, each starting where the last came to rest. From card 0 a
// third of a pitch falls back to 0, and two thirds go on to 1. Three fifths more reach 1.6 and
// settle on 2. One notch leads to 3, one back to 2, and three pitches back stop at the first card.
TEST_F(GoalShelfTest, WheelsComeToRestOnTheNearestCard) {
    fill(6);
    const int pitch = card(1)->x() - card(0)->x();
    // A touchpad's pixels sideways or up and down, and a mouse wheel's notch, one card each.
    const struct {
        // Negative deltas move towards later cards. The cases with empty pixels stand for a mouse
        // wheel, where an angle of 120 is one notch.
        QPoint pixels;
        QPoint angle;
        int card;
    } cases[] = {
        {{-pitch / 3, 0}, {-40, 0}, 0},
        {{-pitch * 2 / 3, 0}, {-80, 0}, 1},
        {{0, -pitch * 3 / 5}, {0, -80}, 2},
        {{}, {0, -120}, 3},
        {{}, {0, 120}, 2},
        {{pitch * 3, 0}, {360, 0}, 0},
    };
    const QPointF at(100, 100);
    for (const auto& [pixels, angle, index] : cases) {
        SCOPED_TRACE(index);
        // The event carries no scroll phase, so the shelf is not told when the gesture ends and
        // has to settle by itself.
        QWheelEvent wheel(at, shelf->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(shelf->scroll_area().viewport(), &wheel);
        EXPECT_TRUE(rests_on(index));
    }
}

TEST_F(GoalShelfTest, TheArrowsAreDrawnOnTheWindowsSurfaceOfATheDesktopSwitchesTo) {
    fill(6);
    hover(true);
    auto& next = shelf->next_arrow();
    ASSERT_TRUE(next.isVisible());
    // Inside the capsule, above the arrow's symbol.
    const auto surface = [&next] { return next.grab().toImage().pixelColor(next.width() / 2, 8); };
    // Compares plain RGB values, so a difference in how the two colours are stored does not
    // matter. Each call of surface grabs the arrow anew and sees the current palette.
    EXPECT_EQ(surface().rgb(), shelf->palette().color(QPalette::Window).rgb());

    const auto dark = capabilities::testing::dark_palette();
    // Set on the shelf, not on the arrow, so the colour has to reach the arrow from its parent.
    shelf->setPalette(dark);
    EXPECT_EQ(surface().rgb(), dark.color(QPalette::Window).rgb());
    // A default palette drops the shelf's own colours again, which checks the switch back as well.
    shelf->setPalette(QPalette());
    EXPECT_EQ(surface().rgb(), shelf->palette().color(QPalette::Window).rgb());
}

}  // namespace
}  // namespace orvella::kit::onboarding
