// view::ViewModel: what the shell draws, built from the model on every view call.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/model/model.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::view {

enum class SceneViewModel : std::uint32_t { Initializing, Authenticating, Active };

struct ViewModel {
    SceneViewModel scene = SceneViewModel::Initializing;

    static ViewModel from(const model::Model& model);
    friend bool operator==(const ViewModel&, const ViewModel&) = default;
};

}  // namespace orvella::view

ORVELLA_WIRE_ENUM(orvella::view::SceneViewModel, "SceneViewModel", Initializing, Authenticating,
                  Active);
ORVELLA_WIRE_DEBUG_SAFE(orvella::view::ViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::ViewModel);
