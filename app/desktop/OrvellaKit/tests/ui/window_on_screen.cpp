/*
 * Asks the X server over a private xcb connection where a widget's window stands, and answers in
 * root coordinates. It climbs the window tree from the widget's own window to the ancestor
 * directly under the root, then measures both ends of that climb. Any request without a reply ends
 * the whole question with nullopt, so a caller gets both rectangles or none.
 */
#include "app/desktop/OrvellaKit/tests/ui/window_on_screen.hpp"

#include <xcb/xcb.h>

#include <QWidget>
#include <cstdlib>
#include <memory>

namespace orvella::kit::ui_testing {

namespace {

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb hands each reply over as malloc'ed memory for the caller to free; a null reply is held as an
// empty pointer.
template <class Reply>
Owned<Reply> owned(Reply* reply) {
    return Owned<Reply>(reply, &std::free);
}

// A connection of the tests' own, so that asking never disturbs the application's.
xcb_connection_t* display() {
    // Opened on the first call only: a failed connection stays null for the rest of the run.
    static xcb_connection_t* const connection = [] {
        auto* opened = xcb_connect(nullptr, nullptr);
        return xcb_connection_has_error(opened) == 0 ? opened : nullptr;
    }();
    return connection;
}

std::optional<QRect> on_root(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root) {
    const auto geometry =
        owned(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    const auto place = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (!geometry || !place) {
        return std::nullopt;
    }
    // The translated point lies inside the border and the size leaves it out: at (100, 50),
    // 800×600 with border 2 gives (98, 48), 804×604.
    const int border = geometry->border_width;
    return QRect(place->dst_x - border, place->dst_y - border, geometry->width + 2 * border,
                 geometry->height + 2 * border);
}

}  // namespace

std::optional<WindowOnScreen> window_on_screen(const QWidget& window) {
    auto* connection = display();
    // internalWinId, unlike winId, doesn't create a native window just by asking.
    if (connection == nullptr || window.internalWinId() == 0) {
        return std::nullopt;
    }
    const auto own = static_cast<xcb_window_t>(window.internalWinId());
    // The window manager's frame is the ancestor that is a child of the root.
    xcb_window_t outermost = own;
    xcb_window_t root = 0;
    for (xcb_window_t current = own;;) {
        const auto tree =
            owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, current), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        root = tree->root;
        if (tree->parent == tree->root || tree->parent == XCB_WINDOW_NONE) {
            outermost = current;
            break;
        }
        current = tree->parent;
    }
    const auto content = on_root(connection, own, root);
    const auto frame = on_root(connection, outermost, root);
    if (!content || !frame) {
        return std::nullopt;
    }
    // Framed only if the climb left the widget's own window.
    return WindowOnScreen{*content, *frame, outermost != own};
}

}  // namespace orvella::kit::ui_testing
