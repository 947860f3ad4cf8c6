// A sheet whose content grows or shrinks while it shows keeps its top edge where it stood, and
// moves up only as far as its bottom must to stay on the screen.
#include "app/desktop/OrvellaKit/Components/sheet.hpp"

#include <gtest/gtest.h>

#include <QScreen>
#include <QVBoxLayout>
#include <optional>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

using capabilities::testing::run_until;

TEST(Sheet, GrowsAndShrinksFromItsTopEdgeAndKeepsItsBottomOnTheScreen) {
    capabilities::testing::ensure_qt_application();
    QWidget window;
    window.setGeometry(40, 40, 600, 400);
    window.show();
    const auto room = window.screen()->availableGeometry();
    // Where the sheet's frame stands after the change.
    enum class Place { Stays, BottomOnScreensBottom, TopOnScreensTop };
    const struct {
        const char* name;
        // Where a person dragged the sheet's top edge to; none: where it opened.
        std::optional<int> dragged_to;
        int height;
        Place place;
    } cases[] = {
        {"grows in place", std::nullopt, 260, Place::Stays},
        {"shrinks in place", std::nullopt, 80, Place::Stays},
        {"grows past the screen's bottom", room.bottom() - 160, 240, Place::BottomOnScreensBottom},
        {"grows taller than the screen", std::nullopt, room.height() + 100, Place::TopOnScreensTop},
    };
    for (const auto& [name, dragged_to, height, place] : cases) {
        SCOPED_TRACE(name);
        Sheet sheet(&window, Qt::Sheet);
        auto* layout = new QVBoxLayout(&sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        auto* content = new QWidget;
        content->setFixedSize(300, 120);
        layout->addWidget(content);
        sheet.open();
        ASSERT_TRUE(run_until([&] { return sheet.isVisible() && sheet.height() == 120; }));
        if (dragged_to) {
            sheet.move(sheet.frameGeometry().left(), *dragged_to);
            ASSERT_TRUE(run_until([&] { return sheet.frameGeometry().top() == *dragged_to; }));
        }
        const auto before = sheet.frameGeometry();

        content->setFixedSize(300, height);
        ASSERT_TRUE(run_until([&] { return sheet.height() == height; }));
        const auto after = sheet.frameGeometry();
        switch (place) {
            case Place::Stays:
                EXPECT_EQ(after.top(), before.top());
                EXPECT_LE(after.bottom(), room.bottom()) << "it stays on the screen";
                break;
            case Place::BottomOnScreensBottom:
                EXPECT_EQ(after.bottom(), room.bottom()) << "it moves up only as far as it must";
                break;
            case Place::TopOnScreensTop:
                EXPECT_EQ(after.top(), room.top()) << "its top stays on the screen";
                break;
        }
        EXPECT_EQ(after.left(), before.left()) << "it moves only up";
        sheet.done(QDialog::Accepted);
    }
}

}  // namespace
}  // namespace orvella::kit
