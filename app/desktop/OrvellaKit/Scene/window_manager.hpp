// Turns a change of the root view model's scene into window actions: close the previous scene's
// window, open the new one's; on the first evaluation close every window and open the current
// scene's. Windows are found by their object names, "authenticating" and "active".
#pragma once

#include <QSize>
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/view/scene.hpp"

namespace orvella::kit {

enum class WindowId { Authenticating, Active };
enum class WindowChangeKind { Open, Close };

struct WindowChange {
    WindowId window;
    WindowChangeKind kind;
    friend bool operator==(const WindowChange&, const WindowChange&) = default;
};

struct WindowAction {
    // Either every window closes, or one window changes.
    bool close_all = false;
    WindowChange change{WindowId::Authenticating, WindowChangeKind::Open};
    friend bool operator==(const WindowAction&, const WindowAction&) = default;
};

// "authenticating" or "active": the window's object name.
std::string_view window_name(WindowId window);
WindowId window_of(view::scene::SceneViewModel scene);
// "initializing", "authenticating" or "active".
std::string_view scene_name(view::scene::SceneViewModel scene);

std::vector<WindowAction> process_initial_scene(view::scene::SceneViewModel scene);
// Equal scenes are the initial evaluation.
std::vector<WindowAction> process_window_changes(view::scene::SceneViewModel old_scene,
                                                 view::scene::SceneViewModel new_scene);
// "close-all", "close(authenticating)", "open(active)", joined by ",".
std::string describe(const std::vector<WindowAction>& actions);

class WindowManager {
  public:
    // The application's own top-level windows, shown or hidden: the manager opens and closes
    // only these, so a second application object in the process keeps its windows.
    using Windows = std::function<std::vector<QWidget*>()>;

    explicit WindowManager(Windows windows);
    void handle_scene_change(view::scene::SceneViewModel old_scene,
                             view::scene::SceneViewModel new_scene);
    void handle_change(const WindowChange& change);
    void close_all_windows();

  private:
    Windows windows_;
};

// The main window's first size: its usual size, smaller where the screen's free area would not
// hold it with the window manager's title bar and borders.
QSize active_window_first_size(QSize available);

}  // namespace orvella::kit
