// The failure pages as a person meets them: every button the sign-in window's failure page shows
// carries its command's label and sends that command's event, and a way on the current failure
// does not offer is hidden, never left blank from an earlier one; a stopped workspace shows what
// stopped it in words, above a Restart and a Sign Out that act. Each page is kept as a picture of
// the whole screen at the two smallest window sizes.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSize>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/qt_test_support.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/lock_recovery.hpp"
#include "app/core/view/startup_failure.hpp"
#include "app/desktop/OrvellaKit/Components/command_event.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticated_view.hpp"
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

// The buttons `page` shows, as a person sees them.
std::vector<QAbstractButton*> shown_buttons(QWidget& page) {
    std::vector<QAbstractButton*> buttons;
    for (auto* button : page.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&page)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

// Each shown command has its button: labelled, enabled, and a click sends its event alone.
void expect_each_acts(QWidget& page, const std::vector<Command>& shown,
                      std::vector<app::Event>& sent) {
    const auto buttons = shown_buttons(page);
    ASSERT_EQ(buttons.size(), shown.size());
    for (const auto& command : shown) {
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

// A picture of the whole screen with `page` given each of the two smallest window sizes (a window
// of fixed size, as the sign-in window is, keeps its own).
void keep_pictures(QWidget& page, const std::string& name) {
    const char* folder = std::getenv("ORVELLA_UI_ARTIFACTS");
    const QString path =
        QStringLiteral("%1/FailurePages")
            .arg(folder != nullptr ? QString::fromLocal8Bit(folder)
                                   : QDir::tempPath() + QStringLiteral("/orvella-ui"));
    QDir().mkpath(path);
    for (const QSize size : {QSize(1200, 720), QSize(1366, 768)}) {
        page.resize(size);
        page.move(0, 0);
        page.show();
        capabilities::testing::run_for(std::chrono::milliseconds(100));
        const auto file = QStringLiteral("%1/%2-%3x%4.png")
                              .arg(path, QString::fromStdString(name))
                              .arg(size.width())
                              .arg(size.height());
        auto* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->grabWindow(0).save(file)) << file.toStdString();
    }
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
        expect_each_acts(*view.currentWidget(), row.shown, sent);
    }
}

// A stopped workspace tells its cause in words a person can act on, never the model's message,
// above a Restart and a Sign Out that each send their own event.
TEST(FailurePages, AStoppedWorkspaceSaysWhatStoppedItAndEachButtonActs) {
    capabilities::testing::ensure_qt_application();
    using model::initialized::authenticated::failed::StoppedCause;
    struct Row {
        const char* name;
        StoppedCause cause;
        QString words;
    };
    const Row rows[] = {
        {"disk-full", StoppedCause::DiskFull,
         QStringLiteral("Orvella stopped because the disk of this computer is full. Free some disk "
                        "space, then restart.")},
        {"not-writable", StoppedCause::NotWritable,
         QStringLiteral("Orvella stopped because it cannot save to its folder on this computer. "
                        "Make sure the folder can be written to, then restart.")},
        {"unreadable-data", StoppedCause::UnreadableData,
         QStringLiteral("Orvella stopped because some of your workspace's data could not be read. "
                        "Restart to try again. If it stops again, sign out and sign in to "
                        "download your workspace again.")},
        {"server", StoppedCause::Server,
         QStringLiteral(
             "Orvella stopped because the server refused a change from this device. Restart to try "
             "again in a moment. If it stops again, sign out and sign in again.")},
        {"unexplained", StoppedCause::Unexplained,
         QStringLiteral("Orvella stopped unexpectedly. Restart to try again. If it stops again, "
                        "sign out and sign in again.")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<app::Event> sent;
        CoreUpdater front{[&sent](const app::Event& event) { sent.push_back(event); }};
        FailedActivityView page(front);
        const auto model =
            view::authenticated::failed::FailedActivityViewModel::stopped("en", row.cause);
        page.apply(model);
        page.show();
        const auto labels = page.findChildren<QLabel*>();
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->isVisibleTo(&page) && label->text() == row.words;
        })) << "the cause is not shown in words";
        expect_each_acts(page, {model.logout, model.restart}, sent);
        keep_pictures(page, std::string("stopped-") + row.name);
    }
}

// A replay of an interrupted lock that failed offers its retry on the page itself, the one way on
// the window shows.
TEST(FailurePages, AFailedLockReplayOffersItsRetryOnThePage) {
    capabilities::testing::ensure_qt_application();
    const auto notice = view::lock_recovery::LockRecoveryViewModel::make(
        "en", wire::Boxed<model::Event>(model::Event{model::Event::TimeChanged{}}));
    std::vector<app::Event> sent;
    CoreUpdater front{[&sent](const app::Event& event) { sent.push_back(event); }};
    AuthenticatingWindowView view(front);
    view.show();
    view.apply(Window{Window::Failed{notice.message, notice.retry, std::nullopt}});
    expect_each_acts(*view.currentWidget(), {*notice.retry}, sent);
    keep_pictures(view, "lock-replay-failed");
}

}  // namespace
}  // namespace orvella::kit::session
