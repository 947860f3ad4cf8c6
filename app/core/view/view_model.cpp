#include "app/core/view/view_model.hpp"

namespace orvella::view {

// Every phase the model has so far is part of starting up.
ViewModel ViewModel::from(const model::Model&) {
    return ViewModel{SceneViewModel::Initializing};
}

}  // namespace orvella::view
