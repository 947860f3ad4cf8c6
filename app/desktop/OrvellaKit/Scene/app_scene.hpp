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
#include "app/desktop/OrvellaKit/Scene/view_menu.hpp"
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

  protected:
    // A right click on the toolbar offers its label styles.
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QStackedWidget* content_;
    QWidget* empty_;
    // The start-up's own wait, when it is long enough to show.
    WaitingLayout* loading_;
    session::AuthenticatedView* view_;
    menus::MenuBarCommands menus_;
    ViewMenu view_menu_;
};

class AppScene {
  public:
    AppScene(CoreUpdater& updater,
             session::ActiveContentFactory active_content = session::placeholder_active_content());
    // Draws the view model in both windows, then opens and closes windows for its scene. At
    // start-up no window opens until a screen is ready (the workspace, or a sign-in screen that
    // awaits the person) or a moment has passed: most starts pass through loading and a warm
    // sign-in within it, and only the window they end in opens.
    // A start still loading then shows its wait in the main window, which a signed-in device
    // keeps for its workspace, so one window carries it from launch on.
    void apply(const view::ViewModel& model);

    AuthenticatingWindow& authenticating() { return authenticating_; }
    ActiveWindow& active() { return active_; }

  private:
    AuthenticatingWindow authenticating_;
    ActiveWindow active_;
    // Opens the start-up's first window, or turns from the main window's wait to the window of
    // what followed it.
    void show_first_window();

    WindowManager manager_;
    std::optional<view::scene::SceneViewModel> scene_;
    // Whether the last view model was the start-up's loading.
    bool loading_stage_ = false;
    // Whether a window has been put on screen yet.
    bool shown_ = false;
    // Whether the main window shows the start-up's wait.
    bool waiting_in_active_ = false;
    QTimer start_up_grace_;
};

}  // namespace orvella::kit
