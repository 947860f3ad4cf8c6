// A multi-line field's height follows its rule: sized to its text and never lower than the
// minimum, or bounded and scrolling; Ctrl+Return submits while plain Return breaks the line; Tab
// types a tab while Ctrl+Tab and Shift+Tab leave the field.
#include "app/desktop/OrvellaKit/Components/multiline_text_field.hpp"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

// The minimum counts the whole field while the result counts the text area alone, so a 120 minimum
// asks for 88, which is 32 less. A taller text wins over that (300 stays 300). A minimum of 32
// leaves nothing to reserve, and one of 10 does not push the result below zero: an empty measure
// gives 0. Bounded sizing has no content height, whatever was measured.
TEST(MultilineSizing, ContentHeightKeepsTheWholeFieldAboveTheMinimum) {
    struct Row {
        MultilineSizing sizing;
        int measured;
        std::optional<int> height;
    };
    const Row rows[] = {
        {MultilineSizing::content_sized(120), 20, 88},
        {MultilineSizing::content_sized(120), 300, 300},
        {MultilineSizing::content_sized(32), 20, 20},
        {MultilineSizing::content_sized(10), 20, 20},
        {MultilineSizing::content_sized(10), 0, 0},
        {MultilineSizing::bounded(120), 300, std::nullopt},
        {MultilineSizing::bounded(120, 160), 20, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.sizing.minimum_height << " " << row.measured);
        EXPECT_EQ(row.sizing.content_height(row.measured), row.height);
    }
    EXPECT_FALSE(MultilineSizing::content_sized(120).scrolls_internally());
    EXPECT_TRUE(default_multiline_sizing.scrolls_internally());
    EXPECT_EQ(default_multiline_sizing.minimum_height, 120);
    EXPECT_FALSE(default_multiline_sizing.maximum_height.has_value());
}

class MultilineTextFieldTest : public ::testing::Test {
  protected:
    // Declared before the field because members are built in this order and a widget needs the
    // application object.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    MultilineTextField field;
};

TEST_F(MultilineTextFieldTest, ContentSizedGrowsWithItsTextAndNeverScrolls) {
    field.set_look(MultilineSizing::content_sized(120), MultilinePresentation::Standard);
    // The height of 10 is far below the minimum, so the 120 expected next has to come from the
    // field's own sizing.
    field.resize(300, 10);
    field.show();
    field.setPlainText(QStringLiteral("one line"));
    EXPECT_EQ(field.height(), 120);
    EXPECT_EQ(field.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    field.setPlainText(QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"));
    // Text wraps inside the viewport less the document margin on its left and right, so measuring
    // at any other width could count different lines than the field shows.
    const int width =
        field.viewport()->width() - 2 * static_cast<int>(field.document()->documentMargin());
    const int measured = MultilineTextField::measure(field.toPlainText(), field.font(), width);
    EXPECT_GT(measured, 120);
    // What measure returns leaves out the field's vertical insets, so they are added to compare
    // with the widget's height.
    EXPECT_EQ(field.height(), measured + MultilineSizing::vertical_insets);

    field.clear();
    EXPECT_EQ(field.height(), 120) << "it shrinks back to the minimum";
}

// A trailing newline opens an empty line where the cursor can stand, so it has to add one line
// spacing; otherwise a field that does not scroll would hide that line. The difference is allowed
// one pixel of rounding.
TEST_F(MultilineTextFieldTest, AFinalLineBreakMeasuresOneLineMore) {
    const QFont font = field.font();
    const int line = MultilineTextField::measure(QStringLiteral("text"), font, 300);
    const int broken = MultilineTextField::measure(QStringLiteral("text\n"), font, 300);
    EXPECT_EQ(line, QFontMetrics(font).lineSpacing() + 10);
    EXPECT_NEAR(broken - line, QFontMetrics(font).lineSpacing(), 1);
}

TEST_F(MultilineTextFieldTest, BoundedStaysWithinItsBoundsAndScrolls) {
    field.set_look(MultilineSizing::bounded(120, 160), MultilinePresentation::Standard);
    // Forty lines need far more than 160, so the text would push the field past its maximum if the
    // bounds did not hold.
    field.setPlainText(QString(QStringLiteral("line\n")).repeated(40));
    EXPECT_EQ(field.minimumHeight(), 120);
    EXPECT_EQ(field.maximumHeight(), 160);
    EXPECT_EQ(field.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    // The same field is reused so that the earlier 160 has to be lifted: with no maximum in the
    // sizing, the widget returns to QWIDGETSIZE_MAX, Qt's value for no limit.
    field.set_look(default_multiline_sizing, MultilinePresentation::Standard);
    EXPECT_EQ(field.maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(MultilineTextFieldTest, CtrlReturnSubmitsAndPlainReturnBreaksTheLine) {
    int submitted = 0;
    field.on_submit([&submitted] { ++submitted; });
    field.show();
    QTest::keyClicks(&field, "a");
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClicks(&field, "b");
    QTest::keyClick(&field, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(submitted, 1);
    // The single newline comes from the plain Return; Ctrl+Return submits without adding one.
    EXPECT_EQ(field.toPlainText(), QStringLiteral("a\nb"));
}

TEST(MultilineTextFieldKeys, TabTypesATabAndOnlyItsModifiedFormsMoveTheFocus) {
    capabilities::testing::ensure_qt_application();
    struct Row {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Which of before, field and after holds the focus afterwards.
        int focused;
        QString field_text;
    };
    // Shift+Tab is listed as both Key_Tab and Key_Backtab, since Qt commonly reports the shifted
    // key as Backtab; both have to move the focus backwards.
    const Row rows[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, 1, QStringLiteral("a\tb")},
        {"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier, 2, QStringLiteral("a")},
        {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, 0, QStringLiteral("a")},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, 0, QStringLiteral("a")},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0,
         QStringLiteral("a")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // The indices match Row::focused: 0 is before, 1 the field, 2 after. Adding them to the
        // layout in this order also gives the tab order.
        QWidget* order[] = {new QLineEdit, new MultilineTextField, new QLineEdit};
        for (auto* widget : order) {
            layout->addWidget(widget);
        }
        auto& field = *static_cast<MultilineTextField*>(order[1]);
        window.show();
        window.activateWindow();
        // Without an active window the application has no focus widget, and the typing below would
        // have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field.setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(&field, "a");
        QTest::keyClick(&field, row.key, row.modifiers);
        // What follows goes where the focus went.
        QTest::keyClicks(QApplication::focusWidget(), "b");
        EXPECT_EQ(QApplication::focusWidget(), order[row.focused]);
        EXPECT_EQ(field.toPlainText(), row.field_text);
        // Index 1 is the multi-line field, so the cast to QLineEdit holds for the two neighbours
        // only.
        if (row.focused != 1) {
            EXPECT_EQ(static_cast<QLineEdit*>(order[row.focused])->text(), QStringLiteral("b"));
        }
    }
}

TEST(MultilineTextFieldTheme, TheSoftFieldTakesTheColoursOfATheme) {
    capabilities::testing::ensure_qt_application();
    QWidget form;
    form.resize(300, 200);
    auto* field = new MultilineTextField(&form);
    field->set_look(MultilineSizing::content_sized(120), MultilinePresentation::Soft);
    field->setGeometry(10, 10, 280, 120);
    form.show();
    // The field is empty, so this viewport pixel shows its background and no text.
    const auto inside = [field] { return field->viewport()->grab().toImage().pixelColor(20, 20); };
    const auto light = inside();

    // A theme switched while the field shows, as the desktop does, and back.
    const auto dark = capabilities::testing::dark_palette();
    // The palette is set on the form, so the field has to pick it up by inheritance.
    form.setPalette(dark);
    EXPECT_EQ(inside().rgb(), dark.color(QPalette::Base).rgb());
    // A default-constructed palette drops the form's own colours, and the field goes back to the
    // inherited ones.
    form.setPalette(QPalette());
    EXPECT_EQ(inside().rgb(), light.rgb());
}

}  // namespace
}  // namespace orvella::kit
