#include "app/desktop/OrvellaApp/application.hpp"

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/main_queue.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/storage/storage_path.hpp"
#include "app/core/shared/application_id.hpp"
#include "app/desktop/OrvellaApp/instance/single_instance.hpp"
#include "app/desktop/OrvellaApp/pending_saves.hpp"
#include "app/desktop/OrvellaKit/Core/device_locale.hpp"
#include "app/desktop/OrvellaKit/Core/launch_device_identity.hpp"
#include "app/desktop/OrvellaKit/Core/launch_environment.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_handlers.hpp"
#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"
#include "app/desktop/OrvellaKit/Intents/question_window.hpp"
#include "lib/log/log.hpp"

namespace orvella::app {
namespace {

using effects::time::timezone::Timezone;
using effects::time::timezone::TimezoneSelection;

TimezoneSelection timezone_selection() {
    const char* fixed = std::getenv("ORVELLA_REGRESSION_TIMEZONE");
    if (fixed == nullptr || *fixed == 0) {
        return {TimezoneSelection::Default{}};
    }
    if (std::string(fixed) != "UTC") {
        capabilities::shell_panic("ORVELLA_REGRESSION_TIMEZONE must be UTC or unset");
    }
    return {TimezoneSelection::Overridden{{Timezone::Utc{}}}};
}

}  // namespace

model::Event::Start launch_settings() {
    return {
        .environment = kit::launch_runtime_environment(),
        .locale = kit::device_locale(),
        .shell_type = api::client::details::ShellType::Linux,
        .default_selection_behavior =
            workspace_activity::selection::DefaultSelectionBehavior::Automatic,
        .autosave_timing = forms::AutosaveTiming::Debounced,
        .timezone = timezone_selection(),
    };
}

Application::Application(kit::session::ActiveContentFactory active_content)
    : capabilities_(kit::launch_device_identity()),
      core_(bridge_),
      updater_([this](const app::Event& event) { core_.update(event); }),
      time_observer_(updater_),
      integration_(core_),
      intents_(QDBusConnection::sessionBus(), kit::device_locale()),
      questions_(core_, QDBusConnection::sessionBus(), kit::intents::show_question,
                 kit::device_locale()),
      donations_(capabilities::storage::default_storage_root() / "intents" / "donations.json"),
      command_feed_(integration_, donations_, kit::device_locale(),
                    [this](std::function<void()> work) { donation_worker_.post(std::move(work)); }),
      badge_service_(std::string(shared::application_id) + ".desktop"),
      badge_(badge_service_),
      scene_(updater_, std::move(active_content)),
      lifetime_(std::make_shared<Application*>(this)) {
    core_.set_executors(capabilities_.executors(core_));
    integration_.start();
    kit::intents::install_intents(intents_, integration_, kit::device_locale(),
                                  instance::raise_windows);
    // A shortcut run from a launcher has no terminal: what it leaves out is asked here.
    kit::intents::install_questions(intents_, integration_, questions_, kit::device_locale());
    intents_.publish();
    core_.set_on_command_feed([this](const effects::command_feed::CommandFeed& feed) {
        command_feed_.receive(feed.command);
    });
    core_.observe_view([weak = std::weak_ptr<Application*>(lifetime_)](
                           const view::ViewModel&, const view::ViewModel& new_view) {
        // Drawn on the next turn, never inside the request that brought the change. The core
        // keeps the latest view model, so only the badge of this one is carried, not a copy of it.
        capabilities::post_to_main([weak, badge = new_view.badge] {
            if (const auto alive = weak.lock()) {
                (*alive)->view_changed(badge);
            }
        });
    });
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        activation_ = QObject::connect(application, &QGuiApplication::applicationStateChanged,
                                       [this](Qt::ApplicationState state) {
                                           if (state == Qt::ApplicationActive) {
                                               badge_.refresh();
                                           }
                                       });
    }
    scene_.apply(core_.view());
}

void Application::start() {
    start(launch_settings());
}

void Application::start(model::Event::Start settings) {
    core_.update(app::Event{app::Event::Start{std::move(settings)}});
}

// The process's application object outlives this one when a test starts the application again.
Application::~Application() {
    QObject::disconnect(activation_);
    // After the typing the updater still holds, the journal entry's texts are saved at once.
    for (const auto& flush : pending_text_flushes(core_.view())) {
        updater_(flush);
    }
    // Far beyond a save of the largest workspace; only a stuck disk makes a quit wait this long.
    finish_pending_saves(core_, std::chrono::seconds(10));
}

void Application::view_changed(const view::badge::ApplicationBadgeViewModel& badge) {
    // Only the latest view model is drawn; older posted changes find it already applied.
    scene_.apply(core_.view());
    badge_.apply(badge);
}

}  // namespace orvella::app
