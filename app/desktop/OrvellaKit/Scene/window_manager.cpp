/*
 * Decides which of the application's windows is on screen and carries that out. The free functions
 * turn a pair of scenes into a list of actions without touching a widget; WindowManager logs the
 * list and runs it in order. The two halves meet in the window's name: a widget is found only if
 * its object name equals what window_name gives. The manager keeps no current scene, so the caller
 * passes the old one with each change.
 */
#include "app/desktop/OrvellaKit/Scene/window_manager.hpp"

#include <fmt/format.h>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit {
namespace {

using view::scene::SceneViewModel;

// Asking for winId() creates the native window if there is none yet; the callers here pass visible
// windows, which already have one.
std::string window_description(const QWidget& window) {
    const auto name = window.objectName().toStdString();
    return fmt::format("id={} number={} miniaturized={} visible={}",
                       name.empty() ? "<unknown>" : name, window.winId(),
                       window.isMinimized() ? "true" : "false",
                       window.isVisible() ? "true" : "false");
}

void log_window(const std::string& message) {
    ORVELLA_LOG_INFO(capabilities::log_category::window, message);
}

// A closed scene's sheets and dialogs go with its window: left open, one would stay on screen,
// modal over nothing, with the workflow it showed already gone.
void close_window(QWidget& window) {
    // The search covers children at every depth; isWindow() picks out the dialogs, so ordinary
    // child widgets keep their own shown state for the next opening.
    for (auto* owned : window.findChildren<QWidget*>()) {
        if (owned->isWindow() && owned->isVisible()) {
            owned->hide();
        }
    }
    window.hide();
}

// Room for the window manager's title bar and borders, unknown until the window is first shown.
constexpr QSize window_frame_allowance{16, 48};

}  // namespace

// Width and height are capped separately: a free area of 1024 by 768 allows at most 1008 by 720.
QSize active_window_first_size(QSize available) {
    return QSize(style::active_width, style::active_height)
        .boundedTo(available - window_frame_allowance);
}

std::string_view window_name(WindowId window) {
    return window == WindowId::Active ? "active" : "authenticating";
}

// Initializing and Authenticating share a window, so a step between them needs no window change.
WindowId window_of(SceneViewModel scene) {
    return scene == SceneViewModel::Active ? WindowId::Active : WindowId::Authenticating;
}

std::string_view scene_name(SceneViewModel scene) {
    switch (scene) {
        case SceneViewModel::Initializing:
            return "initializing";
        case SceneViewModel::Authenticating:
            return "authenticating";
        case SceneViewModel::Active:
            break;
    }
    return "active";
}

std::vector<WindowAction> process_initial_scene(SceneViewModel scene) {
    // Closing comes first, as the close-all would otherwise hide the window just opened.
    return {WindowAction{.close_all = true},
            WindowAction{.change = {window_of(scene), WindowChangeKind::Open}}};
}

std::vector<WindowAction> process_window_changes(SceneViewModel old_scene,
                                                 SceneViewModel new_scene) {
    if (old_scene == new_scene) {
        return process_initial_scene(old_scene);
    }
    if (window_of(old_scene) == window_of(new_scene)) {
        return {};
    }
    // From Authenticating to Active this gives "close(authenticating),open(active)".
    return {WindowAction{.change = {window_of(old_scene), WindowChangeKind::Close}},
            WindowAction{.change = {window_of(new_scene), WindowChangeKind::Open}}};
}

std::string describe(const std::vector<WindowAction>& actions) {
    std::string text;
    for (const auto& action : actions) {
        if (!text.empty()) {
            text += ",";
        }
        // With close_all set, the change member holds only its default and is ignored.
        if (action.close_all) {
            text += "close-all";
        } else {
            text += fmt::format("{}({})",
                                action.change.kind == WindowChangeKind::Open ? "open" : "close",
                                window_name(action.change.window));
        }
    }
    return text;
}

WindowManager::WindowManager(Windows windows) : windows_(std::move(windows)) {}

void WindowManager::handle_scene_change(SceneViewModel old_scene, SceneViewModel new_scene) {
    const auto actions = process_window_changes(old_scene, new_scene);
    // Logged even when the list is empty, so a scene change that moves no window still leaves a
    // trace.
    log_window(fmt::format("Scene change old={} new={} actions={}", scene_name(old_scene),
                           scene_name(new_scene), describe(actions)));
    for (const auto& action : actions) {
        if (action.close_all) {
            close_all_windows();
        } else {
            handle_change(action.change);
        }
    }
}

void WindowManager::handle_change(const WindowChange& change) {
    const auto name = window_name(change.window);
    // Both windows exist for the application's life; a closed one is hidden, never destroyed.
    QWidget* target = nullptr;
    // The list is asked for anew on each change, and should two widgets share the name, the last
    // one is opened.
    for (auto* widget : windows_()) {
        if (widget->objectName().toStdString() == name) {
            target = widget;
        }
    }
    if (change.kind == WindowChangeKind::Open) {
        log_window(fmt::format("Opening {}", name));
        if (target != nullptr) {
            target->show();
            // show() does nothing for a window already on screen; raising and activating still
            // bring it to the front.
            target->raise();
            target->activateWindow();
        }
        return;
    }
    log_window(fmt::format("Dismissing {}", name));
    bool closed = false;
    for (auto* window : windows_()) {
        if (window->isVisible() && window->objectName().toStdString() == name) {
            // Described before it is hidden, so the log has the state it was closed in.
            log_window("Closing targeted window " + window_description(*window));
            close_window(*window);
            closed = true;
        }
    }
    // Also reached when the window exists but is already hidden, which makes closing twice
    // harmless.
    if (!closed) {
        log_window(fmt::format("No window found for id={}", name));
    }
}

void WindowManager::close_all_windows() {
    log_window("Closing all windows");
    for (auto* window : windows_()) {
        if (window->isVisible()) {
            log_window("Closing window " + window_description(*window));
            close_window(*window);
        }
    }
}

}  // namespace orvella::kit
