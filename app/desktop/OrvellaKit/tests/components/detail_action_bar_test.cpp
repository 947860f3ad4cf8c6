// The detail screens' action bar stacks its buttons when they do not fit side by side; a field
// asked to take the focus when it appears takes it on the next turn of the event loop.
#include "app/desktop/OrvellaKit/Components/detail_action_bar.hpp"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

// The width goes from 600 to 80 and back, so the bar must also return from the column to the row
// once there is room again. The window has no layout, so the bar keeps the size the test gives it.
TEST(DetailActionBar, ShowsOneRowWhileTheButtonsFitAndAColumnOtherwise) {
    capabilities::testing::ensure_qt_application();
    QWidget window;
    auto* bar = new DetailActionBar(&window);
    auto* first = new QPushButton(QStringLiteral("Complete the task"));
    auto* second = new QPushButton(QStringLiteral("Defer it"));
    bar->add(first);
    bar->add(second);
    window.show();
    for (const int width : {600, 80, 600}) {
        SCOPED_TRACE(width);
        bar->resize(width, 120);
        // Delivers the pending layout requests now, so the geometry read below is already settled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const bool stacked = width == 80;
        EXPECT_EQ(bar->stacked(), stacked);
        if (stacked) {
            EXPECT_LT(first->geometry().bottom(), second->geometry().top());
        } else {
            EXPECT_LT(first->geometry().right(), second->geometry().left());
            // QRect::right() is the last pixel inside the rectangle: in a bar 600 wide the button
            // at the edge ends at 599.
            EXPECT_EQ(second->geometry().right(), width - 1) << "at the trailing edge";
        }
    }
}

TEST(AutoFocusOnAppear, FocusesTheFieldAfterItIsShownOnlyWhenAsked) {
    capabilities::testing::ensure_qt_application();
    for (const bool condition : {true, false}) {
        SCOPED_TRACE(condition);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit;
        auto* field = new QLineEdit;
        layout->addWidget(other);
        layout->addWidget(field);
        // Asked for before show(), so the field has yet to appear.
        auto_focus_on_appear(*field, condition);
        window.show();
        EXPECT_FALSE(field->hasFocus()) << "not while it is being shown";
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Activation may give the focus to the first field in tab order, which is `other`, so
        // `field` has it here only if it was asked for.
        capabilities::testing::run_for(std::chrono::milliseconds(30));
        EXPECT_EQ(field->hasFocus(), condition);
    }
}

}  // namespace
}  // namespace orvella::kit
