// The sign-in window's failure page as a person meets it: every button it shows carries its
// command's label and sends that command's event, and a way on the current failure does not offer
// is hidden, never left blank from an earlier one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/view/startup_failure.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticating_window_view.hpp"

namespace orvella::kit::session {
namespace {

using Window = AuthenticatingWindowViewModel;
using view::authenticating::AuthenticatingActivityViewModel;
using view::authenticating::AuthenticatingStageViewModel;
using view::components::command::Command;
using Cause = model::initialized::authenticating::FailureCause;

AuthenticatingActivityViewModel failed_sign_in(Cause cause) {
    return AuthenticatingActivityViewModel::from_stage(
        {view::authenticating::unexpected_failure_view_model(cause, localization::Locale::English)},
        {model::initialized::authenticating::ApiHealthProbe::Online{}}, std::nullopt);
}

Window start_up_failure() {
    const auto failed = orvella::get<view::Stage::Failed>(view::startup_failure::stage("en").value);
    return {Window::Failed{failed.message, failed.retry, failed.sign_in_again}};
}

TEST(FailurePages, EveryShownButtonIsLabelledAndSendsItsCommand) {
    capabilities::testing::ensure_qt_application();
    const auto keyring = failed_sign_in(Cause::Keyring);
    const auto unexplained = failed_sign_in(Cause::Unexplained);
    const auto start_up = start_up_failure();
    const auto& start_up_commands = orvella::get<Window::Failed>(start_up.value);
    const auto& retry =
        orvella::get<AuthenticatingStageViewModel::UnexpectedFailure>(keyring.stage.value).retry;
    struct Row {
        std::string name;
        // Applied in order; the last one is on screen.
        std::vector<Window> models;
        std::vector<Command> shown;
    };
    const std::vector<Row> rows = {
        {"start-up failure",
         {start_up},
         {*start_up_commands.sign_in_again, *start_up_commands.retry}},
        {"keyring refused at sign-in", {{Window::Authenticating{&keyring}}}, {retry}},
        {"sign-in failure after a start-up failure",
         {start_up, {Window::Authenticating{&unexplained}}},
         {retry}},
        {"start-up failure after a sign-in failure",
         {{Window::Authenticating{&keyring}}, start_up},
         {*start_up_commands.sign_in_again, *start_up_commands.retry}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<app::Event> sent;
        CoreUpdater front{[&sent](const app::Event& event) { sent.push_back(event); }};
        AuthenticatingWindowView view(front);
        view.show();
        for (const auto& model : row.models) {
            view.apply(model);
        }
        auto* page = view.currentWidget();
        std::vector<QAbstractButton*> buttons;
        for (auto* button : page->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(page)) {
                buttons.push_back(button);
            }
        }
        ASSERT_EQ(buttons.size(), row.shown.size());
        for (const auto& command : row.shown) {
            const auto label = QString::fromStdString(command.label);
            const auto found = std::find_if(buttons.begin(), buttons.end(),
                                            [&](auto* button) { return button->text() == label; });
            ASSERT_NE(found, buttons.end()) << command.label;
            EXPECT_TRUE((*found)->isEnabled());
            sent.clear();
            QTest::mouseClick(*found, Qt::LeftButton);
            ASSERT_EQ(sent.size(), 1U);
            EXPECT_EQ(sent.front(), command_event(command));
        }
    }
}

}  // namespace
}  // namespace orvella::kit::session
