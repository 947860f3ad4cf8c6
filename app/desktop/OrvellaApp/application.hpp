// The application: builds the whole shell runtime in its fixed order (bridge and core, effect
// executor, update front, system-time observer, integration client, software updater, badge),
// draws the windows of the root view model's scene and sends the core its start event with the
// launch settings.
#pragma once

#include <QObject>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/serial_worker.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/platform/linux_capabilities.hpp"
#include "app/core/model/event.hpp"
#include "app/desktop/OrvellaApp/bridge/live_bridge.hpp"
#include "app/desktop/OrvellaApp/time/system_time_observer.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Intents/command_feed_subscriber.hpp"
#include "app/desktop/OrvellaKit/Intents/donation_store.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/question_desk.hpp"
#include "app/desktop/OrvellaKit/Scene/app_scene.hpp"
#include "app/desktop/OrvellaKit/Services/app_updater.hpp"
#include "app/desktop/OrvellaKit/Services/application_badge_coordinator.hpp"
#include "app/desktop/OrvellaKit/Services/launcher_badge_service.hpp"

namespace orvella::app {

// The start event's settings: the build's environment, the device's locale, this shell's type and
// defaults, and the time zone ($ORVELLA_REGRESSION_TIMEZONE may fix it to UTC; any other value
// stops the application).
model::Event::Start launch_settings();

class Application {
  public:
    // Needs the Qt application object. Builds everything and puts the current scene's window on
    // screen; the core starts with start(). `active_content` draws the signed-in workspace.
    explicit Application(kit::session::ActiveContentFactory active_content =
                             kit::session::placeholder_active_content());
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Sends the start event with the launch settings; called once, on the event loop's first turn,
    // so that the window is on screen while the core starts up.
    void start();
    // The same with given settings: the window tests point the core at their own server.
    void start(model::Event::Start settings);

    capabilities::Core& core() { return core_; }
    kit::AppScene& scene() { return scene_; }
    kit::intents::IntegrationClient& integration() { return integration_; }

  private:
    // Draws the latest view model; `badge` is that of the change that asked for it.
    void view_changed(const view::badge::ApplicationBadgeViewModel& badge);

    capabilities::LinuxCapabilities capabilities_;
    bridge::LiveBridge bridge_;
    capabilities::Core core_;
    kit::CoreUpdater updater_;
    time::SystemTimeObserver time_observer_;
    kit::intents::IntegrationClient integration_;
    // On the user's session bus under the application identifier.
    kit::intents::IntentsService intents_;
    // The questions its `Ask` puts in a window, one at a time.
    kit::intents::QuestionDesk questions_;
    // What the person did in the windows, offered again to the system; read and written on its
    // own thread, which ends before the store goes.
    kit::intents::DonationStore donations_;
    capabilities::SerialWorker donation_worker_;
    kit::intents::CommandFeedSubscriber command_feed_;
    kit::AppUpdater app_updater_;
    kit::LauncherBadgeService badge_service_;
    kit::ApplicationBadgeCoordinator badge_;
    QMetaObject::Connection activation_;
    kit::AppScene scene_;
    std::shared_ptr<Application*> lifetime_;
};

}  // namespace orvella::app
