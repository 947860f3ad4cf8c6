// What the account views' tests share: view models read back through the bridge as the shell
// reads them, commands told apart by their events, and screenshots kept as test artifacts.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/testing/dark_palette.hpp"
#include "app/core/model/event.hpp"
#include "app/core/view/components/command.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::kit::account::testing {

// The value as the shell decodes what the core encoded.
template <class T>
T through_bridge(const T& value) {
    const auto bytes = wire::encode(value, wire::Side::core);
    EXPECT_TRUE(bytes.has_value());
    auto decoded = wire::decode<T>(bytes.value(), wire::Side::shell);
    EXPECT_TRUE(decoded.has_value()) << decoded.error().message;
    return std::move(decoded.value());
}

// Commands whose events differ by the selection behaviour they carry.
inline view::components::command::Command command(std::string label,
                                                  view::components::command::CommandAction action,
                                                  bool enabled = true, bool user_directed = false) {
    using Behavior = workspace_activity::selection::DefaultSelectionBehavior;
    return {std::move(label), std::nullopt, action,
            model::Event{model::Event::DefaultSelectionBehaviorChanged{
                user_directed ? Behavior::UserDirected : Behavior::Automatic}},
            enabled};
}

// Into $ORVELLA_UI_ARTIFACTS, else the temporary folder's "orvella-ui". The layouts settle first,
// so the picture shows what the window would draw, not the moment before.
inline void save_screenshot(QWidget& widget, const std::string& name) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const char* folder = std::getenv("ORVELLA_UI_ARTIFACTS");
    const QString path = folder != nullptr ? QString::fromLocal8Bit(folder)
                                           : QDir::tempPath() + QStringLiteral("/orvella-ui");
    QDir().mkpath(path);
    const auto file =
        path + QStringLiteral("/account-") + QString::fromStdString(name) + QStringLiteral(".png");
    EXPECT_TRUE(widget.grab().save(file)) << file.toStdString();
}

// The dark theme's palette the shell's tests switch to.
using capabilities::testing::dark_palette;

}  // namespace orvella::kit::account::testing
