// view::ViewModel: what the shell draws, built from the model on every view call.
#pragma once

#include <string>

#include "app/core/view/badge.hpp"
#include "app/core/view/commands.hpp"
#include "app/core/view/scene.hpp"
#include "app/core/view/stage.hpp"
#include "app/core/view/system_diagnostics.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
class Model;
}  // namespace orvella::model

namespace orvella::view {

struct ViewModel {
    scene::SceneViewModel scene = scene::SceneViewModel::Initializing;
    Stage stage;
    commands::CommandsViewModel commands;
    // The window title.
    std::string title;
    SystemDiagnosticsViewModel diagnostics;
    badge::ApplicationBadgeViewModel badge;

    static ViewModel from(const model::Model& model);
    friend bool operator==(const ViewModel&, const ViewModel&) = default;
};

}  // namespace orvella::view

ORVELLA_WIRE_DECLARE(orvella::view::ViewModel);
