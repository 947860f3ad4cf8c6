// A command's button sends the event the core put into it, and nothing while disabled; a keyed
// list keeps each item's widget while its key stays.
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
