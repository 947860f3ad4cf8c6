#include "app/core/view/view_model.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/model/initialized/initialized_model.hpp"
#include "app/core/model/initializing/initializing_model.hpp"
#include "app/core/model/model.hpp"
#include "app/core/strings/account_strings/catalog.hpp"
#include "app/core/strings/security_strings/catalog.hpp"

namespace orvella::view {

namespace {

using badge::ApplicationBadgeViewModel;
using model::initializing::InitializingEvent;
using model::initializing::InitializingModel;
using model::initializing::InitializingState;
using model::initializing::encrypted::InitializingEncryptedContextEvent;

ViewModel loading(scene::SceneViewModel scene = scene::SceneViewModel::Initializing) {
    ViewModel view;
    view.scene = scene;
    view.stage = Stage{Stage::Loading{}};
    view.badge = ApplicationBadgeViewModel{ApplicationBadgeViewModel::Preserve{}};
    return view;
}

model::Event encrypted_event(InitializingEncryptedContextEvent event) {
    return model::Event{
        model::Event::Initializing{{{InitializingEvent::EncryptedContext{std::move(event)}}}}};
}

// The notice of a replay of an interrupted lock or passphrase change, with its
// retry once a step failed.
template <class Recovery, class Wrap>
lock_recovery::LockRecoveryViewModel recovery_notice(const Recovery& recovery,
                                                     std::string_view locale, Wrap wrap) {
    using security_strings::catalog::translate;
    if (!orvella::holds_alternative<typename Recovery::Failed>(recovery.stage())) {
        return {std::string(translate("lock_recovery.recovering", locale)), std::nullopt};
    }
    return {std::string(translate("lock_recovery.failed", locale)),
            components::command::Command{std::string(translate("lock_recovery.retry", locale)),
                                         std::nullopt, components::command::CommandAction::Retry,
                                         encrypted_event(wrap()), true}};
}

std::optional<lock_recovery::LockRecoveryViewModel> lock_recovery_of(
    const InitializingState& state) {
    if (!state.encrypted) {
        return std::nullopt;
    }
    const auto* running = orvella::get_if<0>(&state.encrypted->value);
    if (running == nullptr) {
        return std::nullopt;
    }
    namespace lock = model::initializing::lock_recovery;
    namespace change = model::initializing::passphrase_change_recovery;
    const std::string_view locale = localization::as_ref(state.launch.locale);
    if (const auto* recovery = running->state.lock_recovery()) {
        return recovery_notice(*recovery, locale, [] {
            return InitializingEncryptedContextEvent{
                InitializingEncryptedContextEvent::LockRecovery{
                    lock::LockRecoveryEvent{lock::LockRecoveryEvent::Retry{}}}};
        });
    }
    if (const auto* recovery = running->state.passphrase_change_recovery()) {
        return recovery_notice(*recovery, locale, [] {
            return InitializingEncryptedContextEvent{
                InitializingEncryptedContextEvent::PassphraseChangeRecovery{
                    change::PassphraseChangeRecoveryEvent{
                        change::PassphraseChangeRecoveryEvent::Retry{}}}};
        });
    }
    return std::nullopt;
}

ViewModel from_initializing(const InitializingModel& initializing) {
    const auto& kind = initializing.kind();
    if (const auto* failed = orvella::get_if<InitializingModel::Failed>(&kind)) {
        auto view = loading();
        view.stage = Stage{Stage::Failed{failed->message}};
        return view;
    }
    if (const auto* invalidation = orvella::get_if<
            model::initializing::fulfilling_client_invalidation::FulfillingClientInvalidation>(
            &kind)) {
        using account_strings::catalog::translate;
        const std::string_view locale = localization::as_ref(invalidation->system().launch.locale);
        auto view = loading();
        view.stage = Stage{Stage::FulfillingClientInvalidation{
            {std::string(translate("client.invalidation.heading", locale)),
             std::string(translate("client.invalidation.message", locale)),
             std::string(translate("client.invalidation.accessibility_label", locale))}}};
        view.badge = ApplicationBadgeViewModel{ApplicationBadgeViewModel::Clear{}};
        return view;
    }
    auto view = loading();
    if (const auto* state = orvella::get_if<InitializingState>(&kind)) {
        view.commands.lock_recovery = lock_recovery_of(*state);
    }
    return view;
}

ViewModel from_initialized(const model::initialized::InitializedModel& initialized) {
    switch (initialized.kind().index()) {
        case 0: {
            auto view = loading(scene::SceneViewModel::Authenticating);
            view.stage = Stage{Stage::Authenticating{}};
            view.badge = ApplicationBadgeViewModel{ApplicationBadgeViewModel::Clear{}};
            return view;
        }
        case 1: {
            auto view = loading(scene::SceneViewModel::Active);
            view.stage = Stage{Stage::Authenticated{}};
            return view;
        }
        default:
            return loading();
    }
}

}  // namespace

// Until the session view models exist, the stage names the phase and kind the
// core is in; the sign-in and signed-in screens hold nothing yet.
ViewModel ViewModel::from(const model::Model& model) {
    return orvella::visit(
        [](const auto& phase) -> ViewModel {
            using Phase = std::remove_cvref_t<decltype(phase)>;
            if constexpr (std::is_same_v<Phase, InitializingModel>) {
                return from_initializing(phase);
            } else if constexpr (std::is_same_v<Phase, model::initialized::InitializedModel>) {
                return from_initialized(phase);
            } else {
                return loading();
            }
        },
        model.phase());
}

}  // namespace orvella::view
