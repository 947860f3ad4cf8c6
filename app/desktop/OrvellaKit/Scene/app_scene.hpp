// The application's two windows: the sign-in window, a small centred dialog that carries loading
// and failure messages, the sign-in, registration and recovery stages and the admission wait; and
// the main window once a session is signed in. Each carries the menu bar of the core's menu
// commands, as the one menu bar of a desktop that has it serves every window: so a device waiting
// for its approval can still sign out. Each
// draws what the root view model's stage gives it; which of them is on screen follows the scene,
// through the window manager.
#pragma once

#include <QMainWindow>
#include <QStackedWidget>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "app/core/view/view_model.hpp"
#include "app/desktop/OrvellaKit/Components/waiting_layout.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "app/desktop/OrvellaKit/Menus/menu_bar_commands.hpp"
#include "app/desktop/OrvellaKit/Scene/window_manager.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticated_view.hpp"
#include "app/desktop/OrvellaKit/Views/Session/authenticating_window_view.hpp"

namespace orvella::kit {

class AuthenticatingWindow final : public QWidget {
  public:
    explicit AuthenticatingWindow(CoreUpdater& updater);
    void apply(const view::ViewModel& model);
    session::AuthenticatingWindowView& view() { return *view_; }

  private:
    session::AuthenticatingWindowView* view_;
    QMenuBar* bar_;
    menus::MenuBarCommands menus_;
};

class ActiveWindow final : public QMainWindow {
  public:
    ActiveWindow(CoreUpdater& updater, session::ActiveContentFactory active_content);
    void apply(const view::ViewModel& model);

  private:
    QStackedWidget* content_;
    QWidget* empty_;
    // The start-up's own wait, when it is long enough to show.
    WaitingLayout* loading_;
    session::AuthenticatedView* view_;
    menus::MenuBarCommands menus_;
};

class AppScene {
  public:
    AppScene(CoreUpdater& updater,
             session::ActiveContentFactory active_content = session::placeholder_active_content());
    // Draws the view model in both windows, then opens and closes windows for its scene. The
    // start-up opens no window at first: most starts know within a moment which window follows,
    // and it alone opens. A start that takes longer shows its wait in the main window, which a
    // signed-in device keeps for its workspace, so one window carries it from launch on.
    void apply(const view::ViewModel& model);

    AuthenticatingWindow& authenticating() { return authenticating_; }
    ActiveWindow& active() { return active_; }

  private:
    AuthenticatingWindow authenticating_;
    ActiveWindow active_;
    void show_start_up_wait();

    WindowManager manager_;
    std::optional<view::scene::SceneViewModel> scene_;
    // Whether a scene has been put on screen yet; until then the start-up's loading waits
    // unseen, then in the main window.
    bool shown_ = false;
    QTimer start_up_grace_;
};

}  // namespace orvella::kit
