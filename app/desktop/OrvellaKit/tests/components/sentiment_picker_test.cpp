// The sentiment picker sends the clicked option's own event and shows only the core's selection;
// its buttons stand side by side while their labels fit and stack when they do not, each tinted by
// its option's colour.
#include "app/desktop/OrvellaKit/Components/sentiment_picker.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"

namespace orvella::kit {
namespace {

using Behavior = workspace_activity::selection::DefaultSelectionBehavior;
using documents::work::reaction::Sentiment;
using view::color::AppColor;
using view::icon::AppIcon;

wire::Boxed<model::Event> sentiment_select(int which) {
    if (which == 0) {
        return model::Event{model::Event::TimeChanged{}};
    }
    return model::Event{model::Event::DefaultSelectionBehaviorChanged{
        which == 1 ? Behavior::Automatic : Behavior::UserDirected}};
}

// Builds the three options as the core would hand them over. An empty `selected` equals none of
// the sentiments, so no option is marked; with `neutral_choosable` false the neutral option has no
// event but can still be the selected one.
std::vector<SentimentChoice> sentiment_choices(std::optional<Sentiment> selected,
                                               bool neutral_choosable = true) {
    return {
        {"Negative", selected == Sentiment::Negative, Sentiment::Negative,
         AppIcon::SentimentNegative, AppColor::SentimentNegative, sentiment_select(0)},
        {"Neutral", selected == Sentiment::Neutral, Sentiment::Neutral, AppIcon::SentimentNeutral,
         AppColor::SentimentNeutral,
         neutral_choosable ? std::optional(sentiment_select(1)) : std::nullopt},
        {"Positive", selected == Sentiment::Positive, Sentiment::Positive,
         AppIcon::SentimentPositive, AppColor::SentimentPositive, sentiment_select(2)},
    };
}

class SentimentPickerTest : public ::testing::Test {
  protected:
    // Button names are the picker's own name, a dot and the option in lower case, as in
    // "entry.sentiment.negative"; the result is null when no such button exists.
    QAbstractButton* button(const char* name) {
        return picker.findChild<QAbstractButton*>(QStringLiteral("entry.sentiment.") +
                                                  QLatin1String(name));
    }

    // Before the picker: a widget needs the application object.
    const bool qt_ready = (capabilities::testing::ensure_qt_application(), true);
    // The order matters: the updater's callback writes to `sent` and the picker is built on the
    // updater, so each is declared after what it uses and destroyed before it.
    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& sent_event) { sent.push_back(sent_event); }};
    SentimentPicker picker{front, "entry.sentiment", false};
};

TEST_F(SentimentPickerTest, AClickSendsTheOptionsEventAndTheSelectionStaysTheCores) {
    picker.apply("Reaction", sentiment_choices(Sentiment::Positive));
    EXPECT_EQ(picker.objectName(), "entry.sentiment");
    EXPECT_EQ(picker.accessibleName(), "Reaction");
    auto* negative = button("negative");
    auto* positive = button("positive");
    ASSERT_TRUE(negative && button("neutral") && positive);
    EXPECT_EQ(negative->accessibleName(), "Negative");
    EXPECT_EQ(negative->toolTip(), "Negative");
    EXPECT_TRUE(positive->isChecked());

    QTest::mouseClick(negative, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(sentiment_select(0))});
    // A checkable button would normally check itself on a click, so this holds only if the picker
    // keeps the state that was last applied.
    EXPECT_FALSE(negative->isChecked()) << "nothing changes until the core answers";
    EXPECT_TRUE(positive->isChecked());

    sent.clear();
    // Clicking the selected option must still send its event, and must not uncheck it.
    QTest::mouseClick(positive, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<app::Event>{*root_event(sentiment_select(2))})
        << "the selected one again";
    EXPECT_TRUE(positive->isChecked());

    // The pointers found earlier are read again after this second apply, so the picker has to
    // update its buttons in place and not rebuild them.
    picker.apply("Reaction", sentiment_choices(Sentiment::Negative));
    EXPECT_TRUE(negative->isChecked());
    EXPECT_FALSE(positive->isChecked());
}

TEST_F(SentimentPickerTest, AnOptionWithoutAnEventIsDisabledAndMayStillBeTheSelectedOne) {
    picker.apply("Reaction", sentiment_choices(Sentiment::Neutral, false));
    auto* neutral = button("neutral");
    ASSERT_NE(neutral, nullptr);
    EXPECT_FALSE(neutral->isEnabled());
    EXPECT_TRUE(neutral->isChecked());
    QTest::mouseClick(neutral, Qt::LeftButton);
    // The click reaches a disabled button, so no event goes out even though the option is
    // selected.
    EXPECT_TRUE(sent.empty());
}

TEST_F(SentimentPickerTest, ButtonsStandSideBySideWhileTheyFitAndStackOtherwise) {
    picker.apply("Reaction", sentiment_choices(std::nullopt));
    // Height depends on width here, since stacked buttons need more of it, so it is asked for at
    // the very width being set.
    picker.resize(picker.sizeHint().width() + 40,
                  picker.heightForWidth(picker.sizeHint().width() + 40));
    picker.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(picker.stacked());
    EXPECT_EQ(button("negative")->y(), button("positive")->y());
    EXPECT_LT(button("negative")->x(), button("neutral")->x());

    // The hint is the width the row needs: 20 less forces stacking, while narrow + 60 is the hint
    // plus 40, the width that stood side by side above.
    const int narrow = picker.sizeHint().width() - 20;
    EXPECT_GT(picker.heightForWidth(narrow), picker.heightForWidth(narrow + 60));
    picker.resize(narrow, picker.heightForWidth(narrow));
    // Lets the pending resize and layout work run before positions are read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(picker.stacked());
    EXPECT_EQ(button("negative")->x(), button("positive")->x());
    EXPECT_LT(button("negative")->y(), button("neutral")->y());
    EXPECT_EQ(button("neutral")->width(), narrow) << "each the control's full width";
}

TEST_F(SentimentPickerTest, TheSelectedButtonIsTintedByItsColour) {
    picker.apply("Reaction", sentiment_choices(Sentiment::Negative));
    picker.resize(picker.sizeHint());
    picker.show();
    QCoreApplication::processEvents();
    const auto pixel = [](QAbstractButton* which) {
        // Near the bottom edge, clear of the label and the frame's rounded corners.
        return which->grab().toImage().pixelColor(which->width() / 2, which->height() - 3);
    };
    const auto selected = pixel(button("negative"));
    const auto plain = pixel(button("positive"));
    EXPECT_NE(selected, plain);
    // Red is measured against green within each pixel, so a light or dark background common to
    // both buttons does not decide the result; a grey pixel gives 0 and a reddish one more.
    EXPECT_GT(selected.redF() - selected.greenF(), plain.redF() - plain.greenF())
        << "the negative option's red shows behind it";
}

}  // namespace
}  // namespace orvella::kit
