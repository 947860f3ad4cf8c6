// The small screens of a session's life and the window title, in English and in German.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/failed/failed_activity.hpp"
#include "app/core/model/model.hpp"
#include "app/core/view/authenticated/activating.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/authenticated/failed.hpp"
#include "app/core/view/authenticating/activity.hpp"
#include "app/core/view/client_invalidation.hpp"
#include "app/core/view/lock_recovery.hpp"
#include "app/core/view/stage_badge.hpp"
#include "app/core/view/title.hpp"
#include "app/core/view/view_model.hpp"

namespace orvella::view {
namespace {

using api::client::ClientAccessState;
using components::command::Command;
using components::command::CommandAction;
using effects::environment::RuntimeKind;
using model::initialized::authenticated::AuthenticatedEvent;
using model::initialized::authenticated::failed::FailedEvent;

// Wraps a failed-screen event in the layers around it, from the inside out: failed, authenticated,
// initialized, then the model's own event. The buttons below carry a whole model event and a
// command is compared by value, so an expected command needs this full nesting and not the bare
// FailedEvent.
model::Event failed_event(FailedEvent event) {
    using model::initialized::InitializedEvent;
    return model::Event{model::Event::Initialized{InitializedEvent{
        InitializedEvent::Authenticated{AuthenticatedEvent{AuthenticatedEvent::Failed{event}}}}}};
}

TEST(WindowTitle, NamesTheEnvironmentOutsideProduction) {
    // Each row gives the whole title. Staging in "de" must read "Orvella (Staging)": the word in
    // parentheses is translated and takes the German capital, while production adds no
    // parentheses.
    struct Row {
        RuntimeKind kind;
        const char* locale;
        const char* title;
    };
    for (const auto& row : {Row{RuntimeKind::Production, "en", "Orvella"},
                            Row{RuntimeKind::Staging, "en", "Orvella (staging)"},
                            Row{RuntimeKind::Development, "en", "Orvella (local)"},
                            Row{RuntimeKind::Staging, "de", "Orvella (Staging)"},
                            Row{RuntimeKind::Development, "de", "Orvella (lokal)"}}) {
        EXPECT_EQ(title_for_environment(row.kind, row.locale), row.title) << row.locale;
    }
}

// Pending and joined are compared with each other for title and message, and just the titles are
// held to fixed words. The message may be reworded without a change here, as long as both states
// get the same one.
TEST(SessionScreens, ActivatingShowsTheSameTextsWhetherPendingOrJoined) {
    const auto pending =
        authenticated::ActivatingActivityViewModel::make("en", ClientAccessState::Pending);
    const auto joined =
        authenticated::ActivatingActivityViewModel::make("en", ClientAccessState::Joined);
    EXPECT_EQ(pending.title, "Waiting for approval");
    EXPECT_EQ(pending.title, joined.title);
    EXPECT_EQ(pending.message, joined.message);
    // The access state itself still comes through, so a reader of the view model can tell the two
    // apart where the texts do not.
    EXPECT_EQ(joined.client_access_state, ClientAccessState::Joined);
    EXPECT_EQ(
        authenticated::ActivatingActivityViewModel::make("de", ClientAccessState::Pending).title,
        "Warten auf Genehmigung");
}

TEST(SessionScreens, FailedKeepsTheReasonVerbatimAndSendsItsOwnEvents) {
    struct Row {
        const char* locale;
        const char* heading;
        const char* restart;
        const char* logout;
    };
    // The reason is passed in as finished text and stays English in the German row: make
    // translates the heading and the two labels but hands the reason on unchanged.
    for (const auto& row : {Row{"en", "Something went wrong", "Restart", "Sign Out"},
                            Row{"de", "Etwas ist schiefgelaufen", "Neu starten", "Abmelden"}}) {
        SCOPED_TRACE(row.locale);
        const auto failed = authenticated::failed::FailedActivityViewModel::make(
            row.locale, "workspace hydrate failed: disk full");
        EXPECT_EQ(failed.heading, row.heading);
        EXPECT_EQ(failed.reason, "workspace hydrate failed: disk full");
        // The whole command is compared: label, icon, action, event and enabled flag. A button
        // with the right label that sent the wrong event would fail here.
        EXPECT_EQ(failed.restart,
                  (Command{row.restart, std::nullopt, CommandAction::Proceed,
                           failed_event(FailedEvent{FailedEvent::Restart{}}), true}));
        EXPECT_EQ(failed.logout, (Command{row.logout, icon::AppIcon::Logout, CommandAction::Logout,
                                          failed_event(FailedEvent{FailedEvent::Logout{}}), true}));
    }
}

// A failure screen's text and buttons in each locale: the reason, a download offered first, and
// the sign-out.
struct FailedScreenRow {
    localization::Locale locale;
    const char* reason;
    // Label of the button in the `restart` member, which sends DownloadAgain for these reasons
    // instead of Restart.
    const char* download;
};

// Turns one failure reason into the signed-in view in each row's locale and expects the Failed
// alternative. The callers write the rows inline; the array behind such an initializer_list lives
// until the call ends, so this function may read it but must not keep the list.
void expect_download_offered(const model::initialized::authenticated::failed::FailureReason& reason,
                             std::initializer_list<FailedScreenRow> rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(localization::to_string(row.locale));
        const auto kind = authenticated::failed_view_model(reason, row.locale);
        const auto& failed =
            orvella::get<authenticated::AuthenticatedViewModelKind::Failed>(kind.value).activity;
        EXPECT_EQ(failed.reason, row.reason);
        EXPECT_EQ(failed.restart,
                  (Command{row.download, std::nullopt, CommandAction::Proceed,
                           failed_event(FailedEvent{FailedEvent::DownloadAgain{}}), true}));
        // Only the event is checked here. The sign-out's label, icon and action are held by the
        // test of FailedActivityViewModel::make above.
        EXPECT_EQ(failed.logout.event, failed_event(FailedEvent{FailedEvent::Logout{}}));
    }
}

// A damaged stored workspace is told in a person's words, without the file or the decoder's
// text the reason holds for the log, and its first button downloads the workspace again.
TEST(SessionScreens, ADamagedWorkspaceOffersTheDownloadInAPersonsWords) {
    using model::initialized::authenticated::failed::FailureReason;
    // The reason carries a technical message and a file path. The expected sentence is compared as
    // a whole, so a view that appended either of them would fail.
    const FailureReason reason{FailureReason::DamagedWorkspace{
        "hydrate workspace request 1: Decrypt(\"bad\")", {{"/data/workspace/accepted.workspace"}}}};
    expect_download_offered(
        reason,
        {FailedScreenRow{
             localization::Locale::English,
             "Your workspace on this device is damaged and cannot be opened. Download it again "
             "from the server; the damaged copy is kept on this device.",
             "Download Again"},
         FailedScreenRow{
             localization::Locale::German,
             "Ihr Arbeitsbereich auf diesem Gerät ist beschädigt und kann nicht geöffnet werden. "
             "Laden Sie ihn erneut vom Server herunter; die beschädigte Kopie bleibt auf diesem "
             "Gerät erhalten.",
             "Erneut herunterladen"}});
}

// A workspace encrypted to keys this client does not hold is intact: the screen says so, never
// that it is damaged, and its words offer what its buttons do, the download and the sign-out.
// Once it said to try again, or to sign in again, which neither button does.
TEST(SessionScreens, AWorkspaceOfAnotherClientsKeysIsToldAsSuchWithItsButtons) {
    using model::initialized::authenticated::failed::FailureReason;
    // The path is the one from the damaged case, but the reason is another alternative,
    // KeyMismatch. The sentences must differ from those above while the download label and both
    // events stay the same.
    const FailureReason reason{FailureReason::KeyMismatch{
        "hydrate workspace request 1: Decrypt(\"Decrypt(NoMatchingKeys)\")",
        {{"/data/workspace/accepted.workspace"}}}};
    expect_download_offered(
        reason,
        {FailedScreenRow{
             localization::Locale::English,
             "Your workspace on this device is encrypted with keys this device does not hold, so "
             "it cannot be opened. Download it again from the server, or sign out. The copy on "
             "this device is kept.",
             "Download Again"},
         FailedScreenRow{
             localization::Locale::German,
             "Ihr Arbeitsbereich auf diesem Gerät ist mit Schlüsseln verschlüsselt, die dieses "
             "Gerät nicht besitzt, und kann nicht geöffnet werden. Laden Sie ihn erneut vom "
             "Server herunter oder melden Sie sich ab. Die Kopie auf diesem Gerät bleibt "
             "erhalten.",
             "Erneut herunterladen"}});
}

TEST(SessionScreens, ClientInvalidationTexts) {
    EXPECT_EQ(client_invalidation::ClientInvalidationViewModel::make("en"),
              (client_invalidation::ClientInvalidationViewModel{
                  "Client Removed",
                  "This client is no longer authorized. Orvella is removing its local data before "
                  "returning to sign in.",
                  "Client removed. Local data removal is in progress."}));
    EXPECT_EQ(client_invalidation::ClientInvalidationViewModel::make("de").heading,
              "Client entfernt");
}

TEST(SessionScreens, LockRecoveryOffersARetryOnlyAfterAFailure) {
    // The optional event decides which state is shown: without one the securing is still running
    // and there is no button, with one it has failed and that event becomes the button's.
    const auto running = lock_recovery::LockRecoveryViewModel::make("en", std::nullopt);
    EXPECT_EQ(running.message, "Securing your workspace...");
    EXPECT_FALSE(running.retry.has_value());
    // The view model does not pick the retry event but passes on the one it is given, so an
    // unrelated event is enough to see it come back in the command.
    const model::Event retry{model::Event::TimeChanged{}};
    const auto failed = lock_recovery::LockRecoveryViewModel::make("de", retry);
    EXPECT_EQ(failed.message,
              "Orvella konnte die Sicherung dieses Arbeitsbereichs nicht fertigstellen. Ihr "
              "Arbeitsbereich bleibt nicht verfügbar, bis die Wiederherstellung gelingt.");
    EXPECT_EQ(failed.retry,
              (Command{"Erneut versuchen", std::nullopt, CommandAction::Retry, retry, true}));
}

// A start-up that stopped says so in the person's words, never with the cause's parser text or
// paths, and offers to try again and to sign in again.
TEST(SessionScreens, AStoppedStartUpOffersWaysOnInThePersonsWords) {
    using model::initializing::InitializingEvent;
    // These events go in under Initializing, not Initialized as in failed_event, because the model
    // has not got past its start-up when the two buttons are shown.
    const auto initializing = [](InitializingEvent event) {
        return model::Event{model::Event::Initializing{std::move(event)}};
    };
    // The failure is brought about by the start event alone: it overrides the time zone with
    // "Mars/Olympus", which names no real zone. No effect has to be answered first, and what
    // update returns is dropped.
    model::Model model;
    (void)model.update({model::Event::Start{
        {effects::environment::RuntimeKind::Production, {"https://api.orvella.test"}},
        localization::Locale::German,
        api::client::details::ShellType::Linux,
        workspace_activity::selection::DefaultSelectionBehavior::Automatic,
        forms::AutosaveTiming::Debounced,
        {effects::time::timezone::TimezoneSelection::Overridden{
            {effects::time::timezone::Timezone::Named{"Mars/Olympus"}}}}}});
    // No locale is passed here; the German texts below come from the locale the start event put
    // into the model.
    const auto view = ViewModel::from(model);
    const auto* failed = orvella::get_if<Stage::Failed>(&view.stage.value);
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->message,
              "Orvella konnte die auf diesem Gerät gespeicherten Daten nicht öffnen. Versuchen "
              "Sie es erneut, oder melden Sie sich erneut an, um Ihren Arbeitsbereich vom Server "
              "zu laden.");
    EXPECT_EQ(failed->retry, (Command{"Erneut versuchen", std::nullopt, CommandAction::Retry,
                                      initializing({InitializingEvent::Retry{}}), true}));
    // The action is Logout although the label speaks of signing in; the event, SignInAgain,
    // carries what is asked of the model.
    EXPECT_EQ(failed->sign_in_again,
              (Command{"Erneut anmelden", std::nullopt, CommandAction::Logout,
                       initializing({InitializingEvent::SignInAgain{}}), true}));
}

TEST(RootViewModel, BeforeTheStartEventItLoadsInEnglish) {
    // A model without the start event has been told no locale and no environment. The view falls
    // back to English and to the plain title, the same as in production.
    const model::Model model;
    const auto view = ViewModel::from(model);
    EXPECT_EQ(view.scene, scene::SceneViewModel::Initializing);
    EXPECT_EQ(view.stage, (Stage{Stage::Loading{"Loading..."}}));
    EXPECT_EQ(view.title, "Orvella");
    EXPECT_EQ(view.diagnostics, SystemDiagnosticsViewModel{});
    // Preserve is expected, not Clear and not a count of zero: nothing is known about tasks yet,
    // so a badge already shown is left alone.
    EXPECT_EQ(view.badge,
              badge::ApplicationBadgeViewModel{badge::ApplicationBadgeViewModel::Preserve{}});
    EXPECT_EQ(ViewModel::from(model), view);
}

// The badge has three outcomes in these rows. It is cleared while signing in or clearing a removed
// client, carries the task count once a workspace is open, and is otherwise preserved, as while
// loading, locked or after a failure.
TEST(RootViewModel, TheBadgeFollowsTheStage) {
    using authenticated::AuthenticatedViewModelKind;
    using authenticated::active::ActiveViewModel;
    using authenticated::active::ready::ReadyActiveViewModel;
    using Badge = badge::ApplicationBadgeViewModel;
    // These helpers nest, each adding one layer: due builds the workspace, ready and active wrap
    // it, signed_in makes the stage. The rest of the session keeps its defaults.
    const auto signed_in = [](AuthenticatedViewModelKind kind) {
        authenticated::AuthenticatedViewModel session;
        session.kind = std::move(kind);
        return Stage{Stage::Authenticated{std::move(session)}};
    };
    const auto active = [&signed_in](ActiveViewModel state) {
        return signed_in({AuthenticatedViewModelKind::Active{std::move(state)}});
    };
    const auto ready = [&active](ReadyActiveViewModel state) {
        return active({ActiveViewModel::Ready{std::move(state)}});
    };
    const auto due = [](std::uint64_t count) {
        authenticated::active::ready::ReadyWorkspaceViewModel workspace;
        // The sidebar's task count is the one value set. Traced for a row below, due(12) goes
        // through ready, active and signed_in, and stage_badge must find the 12 again and give
        // Due{12}.
        workspace.sidebar.tasks.count = {
            authenticated::active::ready::sidebar_count_view_model::SidebarCountViewModel::Count{
                count}};
        return ReadyActiveViewModel::Workspace{std::move(workspace)};
    };
    struct Row {
        const char* name;
        Stage stage;
        Badge badge;
    };
    // OpenedWorkspace leaves the count at its default and NothingDue sets it to 0; both must give
    // Due{0}. That is neither Clear nor Preserve: an open workspace reports its count even when it
    // is zero.
    const std::vector<Row> rows{
        {"Loading", Stage{Stage::Loading{"x"}}, {Badge::Preserve{}}},
        {"Failed", Stage{Stage::Failed{"x"}}, {Badge::Preserve{}}},
        {"SigningIn", Stage{Stage::Authenticating{}}, {Badge::Clear{}}},
        {"ClearingARemovedClient", Stage{Stage::FulfillingClientInvalidation{}}, {Badge::Clear{}}},
        {"Locked", signed_in({AuthenticatedViewModelKind::Locked{}}), {Badge::Preserve{}}},
        {"Activating", signed_in({AuthenticatedViewModelKind::Activating{}}), {Badge::Preserve{}}},
        {"SessionFailed", signed_in({AuthenticatedViewModelKind::Failed{}}), {Badge::Preserve{}}},
        {"Bootstrapping", active({ActiveViewModel::Bootstrapping{"x"}}), {Badge::Preserve{}}},
        {"UpdateRequired", ready({ReadyActiveViewModel::UpdateRequired{"x"}}), {Badge::Preserve{}}},
        {"OpenedWorkspace", ready({ReadyActiveViewModel::Workspace{}}), {Badge::Due{0}}},
        {"TwelveTasksDue", ready({due(12)}), {Badge::Due{12}}},
        {"NothingDue", ready({due(0)}), {Badge::Due{0}}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(stage_badge(row.stage), row.badge) << row.name;
    }
}

}  // namespace
}  // namespace orvella::view
