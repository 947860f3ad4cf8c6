// An expandable paragraph shows five lines and a toggle only when its text needs more at the
// width it has; the toggle shows the whole text and collapses it again.
#include "app/desktop/OrvellaKit/Components/prose_text_view.hpp"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QTest>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

using view::components::prose_text::ExpansionPolicy;
using view::components::prose_text::ProseTextViewModel;

ProseTextViewModel prose(int lines, bool expandable = true) {
    QStringList text;
    for (int line = 0; line < lines; ++line) {
        text.push_back(QStringLiteral("Line %1").arg(line + 1));
    }
    return {text.join(QLatin1Char('\n')).toStdString(),
            expandable ? ExpansionPolicy{ExpansionPolicy::Expandable{"More", "Less"}}
                       : ExpansionPolicy{ExpansionPolicy::Full{}}};
}

class ProseTextViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The view is a child of this window, and isVisible is true only when the ancestors are
        // shown too, so the window is shown before any check.
        window.resize(400, 600);
        window.show();
    }

    bool application = (capabilities::testing::ensure_qt_application(), true);
    QWidget window;
    ProseTextView* view = new ProseTextView(QStringLiteral("context"), &window);

    // Both names derive from the "context" given to the constructor: the toggle carries it as it
    // is, the text adds ".text".
    QLabel* text() { return view->findChild<QLabel*>("context.text"); }
    QPushButton* toggle() { return view->findChild<QPushButton*>("context"); }
    int lines_shown() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Integer division drops leftover pixels: a label five spacings and 3 pixels high counts
        // as 5.
        return text()->height() / QFontMetrics(text()->font()).lineSpacing();
    }
};

TEST_F(ProseTextViewTest, ALongTextCollapsesToFiveLinesBehindAToggle) {
    view->resize(400, 400);
    view->apply(prose(8));
    ASSERT_TRUE(text() && toggle());
    EXPECT_TRUE(toggle()->isVisible());
    EXPECT_EQ(toggle()->text(), "More");
    EXPECT_EQ(lines_shown(), 5);

    QTest::mouseClick(toggle(), Qt::LeftButton);
    EXPECT_TRUE(view->expanded());
    EXPECT_EQ(toggle()->text(), "Less");
    EXPECT_EQ(lines_shown(), 8);

    // Nine lines instead of eight make this a real change of text, applied while the view is
    // expanded.
    view->apply(prose(9));
    EXPECT_TRUE(view->expanded()) << "a new view model keeps the expansion";
    QTest::mouseClick(toggle(), Qt::LeftButton);
    EXPECT_EQ(toggle()->text(), "More");
    EXPECT_EQ(lines_shown(), 5);
}

TEST_F(ProseTextViewTest, ShortOrFullTextsHaveNoToggle) {
    view->resize(400, 400);
    // Five is the boundary that still fits without a toggle. The full text comes last on purpose,
    // because the line count after the loop reads the model applied last.
    for (const auto& model : {prose(3), prose(5), prose(8, false)}) {
        view->apply(model);
        EXPECT_FALSE(toggle()->isVisible()) << model.text;
    }
    EXPECT_EQ(lines_shown(), 8) << "full: every line";
}

TEST_F(ProseTextViewTest, NarrowingUntilTheTextWrapsBringsTheToggle) {
    const auto words = std::string(
        "Four lines of words that wrap once the paragraph is narrow enough to need more");
    view->resize(780, 400);
    view->apply({words, {ExpansionPolicy::Expandable{"More", "Less"}}});
    EXPECT_FALSE(toggle()->isVisible());
    // The text has no line breaks, so its height follows from the width alone. Nothing is applied
    // again here: the resize itself has to bring the toggle.
    view->resize(60, 400);
    EXPECT_TRUE(toggle()->isVisible());
}

}  // namespace
}  // namespace orvella::kit
