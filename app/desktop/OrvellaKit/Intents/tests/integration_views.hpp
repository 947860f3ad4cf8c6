// The view models the integration client's tests show the core rendering, and a core whose bridge
// the test scripts: it records the events it is sent and renders whatever the test sets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/core.hpp"
#include "app/core/view/authenticated/active.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/authenticated/authenticated.hpp"
#include "app/core/view/view_model.hpp"
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"
#include "app/desktop/OrvellaWireMirror/event.hpp"

namespace orvella::kit::intents::testing {

using Kind = view::authenticated::AuthenticatedViewModelKind;
using view::authenticated::active::ActiveViewModel;
using view::authenticated::active::ready::ReadyActiveViewModel;
using Answers = std::map<std::string, Answer>;

inline const IntentError locked_error{IntegrationFailure{IntegrationFailure::Locked{}}};
inline const IntentError timed_out_error{IntegrationFailure{IntegrationFailure::TimedOut{}}};
inline const IntentError cancelled_error{IntentError::Cancelled{}};

inline view::ViewModel with_stage(view::Stage stage) {
    view::ViewModel model;
    model.stage = std::move(stage);
    return model;
}

inline view::ViewModel signed_in(Kind kind) {
    view::authenticated::AuthenticatedViewModel session;
    session.kind = std::move(kind);
    return with_stage({view::Stage::Authenticated{session}});
}

inline view::ViewModel loading() {
    return with_stage({view::Stage::Loading{"Starting…"}});
}

inline view::ViewModel locked() {
    return signed_in({Kind::Locked{}});
}

inline view::ViewModel activating() {
    return signed_in({Kind::Activating{}});
}

inline view::ViewModel bootstrapping() {
    return signed_in({Kind::Active{{ActiveViewModel::Bootstrapping{"Opening…"}}}});
}

inline view::ViewModel update_required(std::string message) {
    return signed_in({Kind::Active{{ActiveViewModel::Ready{
        ReadyActiveViewModel{ReadyActiveViewModel::UpdateRequired{std::move(message)}}}}}});
}

// A ready workspace holding `answers` under their identifier texts; `title` tells renders apart.
inline view::ViewModel ready(Answers answers = {}, std::string title = {}) {
    view::authenticated::active::ready::ReadyWorkspaceViewModel workspace;
    workspace.integration.responses = std::move(answers);
    auto model = signed_in({Kind::Active{{ActiveViewModel::Ready{
        ReadyActiveViewModel{ReadyActiveViewModel::Workspace{std::move(workspace)}}}}}});
    model.title = std::move(title);
    return model;
}

// The bridge of a core the test drives: every event is recorded, then `on_event` may set the next
// view, which the core renders at once within the same update.
class ScriptedCoreBridge final : public capabilities::CoreBridge {
  public:
    void set_on_middleware_effects(RequestsHandler) override {}
    std::vector<shared::ffi::Request> process_event(const app::Event& event) override {
        events.push_back(event);
        if (on_event) {
            on_event(event);
        }
        return {{0, {effects::RenderOperation{}}}};
    }
    std::vector<shared::ffi::Request> resolve(std::uint32_t,
                                              std::span<const std::uint8_t>) override {
        return {};
    }
    view::ViewModel current_view() override { return view; }

    view::ViewModel view = loading();
    std::vector<app::Event> events;
    std::function<void(const app::Event&)> on_event;
};

// The ready-workspace event inside a root event the gate sent.
inline const app::ReadyActiveModelEvent& ready_event(const app::Event& event) {
    const auto& initialized = orvella::get<app::Event::Initialized>(event.value).event;
    const auto& authenticated =
        *orvella::get<app::InitializedEvent::Authenticated>(initialized.value).event;
    const auto& active = orvella::get<app::AuthenticatedEvent::Active>(authenticated.value).event;
    return *orvella::get<app::ActiveModelEvent::Ready>(active.value).event;
}

inline const integration::integration::IntegrationEvent& integration_event(
    const app::Event& event) {
    return orvella::get<app::ReadyActiveModelEvent::Integration>(ready_event(event).value).event;
}

}  // namespace orvella::kit::intents::testing
