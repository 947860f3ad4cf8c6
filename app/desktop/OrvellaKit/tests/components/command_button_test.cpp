// A command's button sends the event the core put into it, and nothing while disabled, and a
// refused one says why; a keyed list keeps each item's widget while its key stays.
#include "app/desktop/OrvellaKit/Components/command_button.hpp"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/authenticating/verify/screens.hpp"
#include "app/desktop/OrvellaKit/Components/keyed_list.hpp"

namespace orvella::kit {
namespace {

using Email = model::initialized::authenticating::verify::enter_email::EnterEmailEvent;
using forms::forms::text::content::ContentSource;

class CommandButtonTest : public ::testing::Test {
  protected:
    void SetUp() override { capabilities::testing::ensure_qt_application(); }

    // The e-mail screen's sign-in command, enabled when the address can be sent.
    static view::components::command::Command login(bool enabled) {
        return view::authenticating::verify::EnterEmailScreenViewModel::make(
                   "en", {"ada@example.com", ContentSource::User}, std::nullopt, enabled)
            .login;
    }

    std::vector<app::Event> sent;
    CoreUpdater front{[this](const app::Event& event) { sent.push_back(event); }};
};

TEST_F(CommandButtonTest, SendsTheCommandsEventOnlyWhileEnabled) {
    CommandButton button(front, "auth.email.submit.button");
    button.apply(login(false));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(button.trigger());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(sent.empty());

    button.apply(login(true));
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(sent, std::vector<app::Event>{into(Email{Email::Login{}})});
    EXPECT_EQ(button.objectName(), "auth.email.submit.button");
    EXPECT_EQ(button.accessibleName(), button.text());
    EXPECT_FALSE(button.text().isEmpty());
}

// Hovering a refused command, or reading it with a screen reader, tells why it is refused; its
// name stays its label, and once it can be used again nothing says it is refused.
template <class Button>
void expect_refusal_said(Button& button, const view::components::command::Command& refused,
                         const view::components::command::Command& allowed) {
    const QString why = "Enter your e-mail address";
    button.apply(refused, why);
    EXPECT_EQ(button.toolTip(), why);
    EXPECT_EQ(button.accessibleDescription(), why);
    EXPECT_EQ(button.accessibleName(), QString::fromStdString(refused.label));
    button.apply(allowed, why);
    EXPECT_EQ(button.toolTip(), QString::fromStdString(allowed.label)) << "a reason only refuses";
    EXPECT_TRUE(button.accessibleDescription().isEmpty());
    button.apply(refused);
    EXPECT_EQ(button.toolTip(), QString::fromStdString(refused.label))
        << "without a reason the label, as before";
    EXPECT_TRUE(button.accessibleDescription().isEmpty());
}

TEST_F(CommandButtonTest, ARefusedCommandSaysWhyOnHoverAndToAssistiveTechnology) {
    CommandButton push(front, "auth.email.submit.button");
    expect_refusal_said(push, login(false), login(true));
    ToolbarCommandButton tool(front, "auth.email.submit.toolbar.button");
    expect_refusal_said(tool, login(false), login(true));
    EXPECT_TRUE(sent.empty());
}

TEST_F(CommandButtonTest, KeyedListKeepsWidgetsByKeyAndFollowsTheOrder) {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    KeyedList<int, QLabel> list(*layout);
    const auto apply = [&](const std::vector<std::pair<int, QString>>& items) {
        list.apply<std::pair<int, QString>>(
            items, [](const auto& item) { return item.first; },
            [](const auto&) { return new QLabel; },
            [](QLabel& label, const auto& item) { label.setText(item.second); });
    };
    apply({{1, "one"}, {2, "two"}, {3, "three"}});
    auto* one = list.find(1);
    auto* three = list.find(3);
    apply({{3, "THREE"}, {4, "four"}, {1, "one"}});
    EXPECT_EQ(list.find(1), one);
    EXPECT_EQ(list.find(3), three);
    EXPECT_EQ(list.find(2), nullptr);
    EXPECT_EQ(three->text(), "THREE");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(layout->itemAt(0)->widget(), three);
    EXPECT_EQ(layout->itemAt(1)->widget(), list.find(4));
    EXPECT_EQ(layout->itemAt(2)->widget(), one);
}

}  // namespace
}  // namespace orvella::kit
