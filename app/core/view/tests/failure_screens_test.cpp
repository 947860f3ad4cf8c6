// Every failure screen the core can show offers its ways on as labelled, enabled commands that
// each send their own event; a failed sign-in says what refused in a person's words.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticating/authenticating_event.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/events.hpp"
#include "app/core/view/startup_failure.hpp"

namespace orvella::view {
namespace {

using components::command::Command;
using model::initialized::authenticating::AuthenticatingEvent;
using model::initialized::authenticating::FailureCause;

struct Screen {
    std::string name;
    std::string message;
    std::vector<Command> commands;
};

std::vector<Screen> failure_screens(localization::Locale language) {
    const auto locale = localization::as_ref(language);
    std::vector<Screen> screens;
    const auto startup = orvella::get<Stage::Failed>(startup_failure::stage(locale).value);
    screens.push_back(
        {"start-up", startup.message, {startup.retry.value(), startup.sign_in_again.value()}});
    for (const auto cause :
         {FailureCause::Unexplained, FailureCause::Keyring, FailureCause::Disk}) {
        auto failed = authenticating::unexpected_failure_view_model(cause, language);
        screens.push_back({"sign-in failure " + std::to_string(static_cast<int>(cause)),
                           failed.message,
                           {failed.retry}});
    }
    using authenticated::failed::FailedActivityViewModel;
    for (const auto& [name, failed] :
         {std::pair{"stopped workspace", FailedActivityViewModel::make(locale, "reason")},
          std::pair{"damaged workspace", FailedActivityViewModel::damaged_workspace(locale)},
          std::pair{"unreadable workspace",
                    FailedActivityViewModel::unreadable_workspace(locale)}}) {
        screens.push_back({name, failed.reason, {failed.restart, failed.logout}});
    }
    return screens;
}

TEST(FailureScreens, EveryWayOnIsLabelledEnabledAndSendsAnEvent) {
    using localization::Locale;
    for (const auto language : {Locale::English, Locale::German, Locale::Arabic}) {
        for (const auto& screen : failure_screens(language)) {
            SCOPED_TRACE(localization::to_string(language) + " " + screen.name);
            EXPECT_FALSE(screen.message.empty());
            ASSERT_FALSE(screen.commands.empty());
            for (std::size_t index = 0; index < screen.commands.size(); ++index) {
                const auto& command = screen.commands[index];
                EXPECT_FALSE(command.label.empty());
                EXPECT_TRUE(command.enabled);
                // Each button does its own thing.
                for (std::size_t other = 0; other < index; ++other) {
                    EXPECT_NE(command.event, screen.commands[other].event);
                    EXPECT_NE(command.label, screen.commands[other].label);
                }
            }
        }
    }
}

// The keyring and the disk each say what refused and what the person can do; trying again sends
// the sign-in's retry, whatever failed.
TEST(FailureScreens, AFailedSignInSaysWhatRefusedAndTriesAgain) {
    struct Row {
        FailureCause cause;
        std::string message;
    };
    const Row rows[] = {
        {FailureCause::Keyring,
         "The system keyring could not store your sign-in key. Make sure your desktop's keyring "
         "is set up and unlocked, then try again."},
        {FailureCause::Disk,
         "Your sign-in could not be saved on this computer. Make sure there is free disk space, "
         "then try again."},
        {FailureCause::Unexplained, "Something went wrong. Try again."},
    };
    const auto retry = events::authenticating(AuthenticatingEvent{AuthenticatingEvent::Retry{}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const auto failed =
            authenticating::unexpected_failure_view_model(row.cause, localization::Locale::English);
        EXPECT_EQ(failed.message, row.message);
        EXPECT_EQ(failed.retry.label, "Try Again");
        EXPECT_EQ(*failed.retry.event, retry);
    }
}

}  // namespace
}  // namespace orvella::view
