// Labels stand beside their fields while the width holds the label column and a 256-wide field,
// level with the field's line, and above them when it does not; the switch follows the width both
// ways.
#include "app/desktop/OrvellaKit/Components/labelled_fields.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"

namespace orvella::kit {
namespace {

// Drives a two-row form by its width: SetUp adds the fields, texts their rows by index and shows
// the form, and resize_to settles the layout before place reads positions in the form's own
// coordinates. A label is found through its buddy, so the lookup also proves that label and field
// are linked.
class LabelledFieldsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (auto* field : {first, last}) {
            fields.add_row(field);
        }
        // Rows are numbered in the order add_row took them, so 0 is first and 1 is last; the rows
        // must be added before a text is applied to them.
        fields.apply_row(0, "First name");
        fields.apply_row(1, "Last name");
        fields.show();
    }
    QLabel* label_of(QWidget* field) {
        for (auto* label : fields.findChildren<QLabel*>()) {
            if (label->buddy() == field) {
                return label;
            }
        }
        return nullptr;
    }
    QPoint place(QWidget* widget) { return widget->mapTo(&fields, QPoint()); }
    void resize_to(int width) {
        fields.resize(width, 200);
        // Posted layout requests are delivered here, so a test can read the geometry at once
        // without running an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // Members initialise in declaration order, so this stays above the widgets: Qt aborts when a
    // QWidget is built before the application object.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    LabelledFields fields{160};
    QLineEdit* first = new QLineEdit;
    QLineEdit* last = new QLineEdit;
};

TEST_F(LabelledFieldsTest, LabelsStandBesideTheFieldsWhileThereIsRoomAndAboveThemOtherwise) {
    // Standing beside needs 160 + 256 = 416: 600 has the room and 300 does not. The second 600
    // catches a form that stacks and then fails to come back.
    for (const int width : {600, 300, 600}) {
        SCOPED_TRACE(width);
        resize_to(width);
        const bool beside = width == 600;
        EXPECT_EQ(fields.side_by_side(), beside);
        for (auto* field : {first, last}) {
            auto* label = label_of(field);
            ASSERT_NE(label, nullptr);
            EXPECT_TRUE(label->font().bold());
            if (beside) {
                EXPECT_GE(label->width(), 160);
                EXPECT_LT(place(label).x() + label->width(), place(field).x());
                EXPECT_GE(field->width(), 256);
            } else {
                // The + 1 lets the two touch: a label ending at 20 above a field starting at 20
                // passes.
                EXPECT_LT(place(label).y() + label->height(), place(field).y() + 1);
                EXPECT_EQ(place(label).x(), place(field).x());
            }
        }
        EXPECT_GT(place(last).y(), place(first).y());
    }
}

// A line that comes under a field (why its text is refused) leaves the label level with the
// field's own line.
TEST(LabelledFieldsGrowing, ALabelStaysLevelWithItsFieldWhenALineComesUnderIt) {
    capabilities::testing::ensure_qt_application();
    LabelledFields fields{160};
    auto* field = new QWidget;
    auto* layout = new QVBoxLayout(field);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QLineEdit;
    auto* reason = new QLabel(QStringLiteral("Too long: at most 300 characters."));
    layout->addWidget(line);
    layout->addWidget(reason);
    reason->hide();
    fields.add_row(field);
    fields.apply_row(0, "First name");
    fields.resize(600, 200);
    fields.show();
    QLabel* label = nullptr;
    for (auto* candidate : fields.findChildren<QLabel*>()) {
        if (candidate->buddy() == field) {
            label = candidate;
        }
    }
    ASSERT_NE(label, nullptr);
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused);
        reason->setVisible(refused);
        // Showing or hiding the reason changes the size hint read below, so its layout request is
        // handled first; the delivery after the resize then places the label.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // As tall as the rows ask, as in a screen's column.
        fields.resize(600, fields.sizeHint().height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const auto centre = [&fields](QWidget* widget) {
            return widget->mapTo(&fields, widget->rect().center()).y();
        };
        // The label is compared with the line, not the whole field: once the reason shows, the
        // field's centre drops below the line's. One pixel allows for rounding.
        EXPECT_NEAR(centre(label), centre(line), 1);
    }
}

TEST_F(LabelledFieldsTest, AHiddenRowHidesItsLabelToo) {
    fields.apply_row(1, "", false);
    EXPECT_FALSE(last->isVisible());
    EXPECT_FALSE(label_of(last)->isVisible());
    EXPECT_TRUE(label_of(first)->isVisible());
}

}  // namespace
}  // namespace orvella::kit
