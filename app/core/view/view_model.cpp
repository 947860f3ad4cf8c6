#include "app/core/view/view_model.hpp"

namespace orvella::view {

// Every phase the model has so far is part of starting up: a loading stage, and a badge left as
// it is.
ViewModel ViewModel::from(const model::Model&) {
    ViewModel view;
    view.stage = Stage{Stage::Loading{}};
    view.badge = badge::ApplicationBadgeViewModel{badge::ApplicationBadgeViewModel::Preserve{}};
    return view;
}

}  // namespace orvella::view
