/*
 * Turns the model into the root view that the shell shows. The phase of the model decides which
 * fill function runs; it sets the title and stage, and for an initialized model also the scene and
 * diagnostics, and the visit returns the locale. Only then are the commands and the badge derived,
 * because both read the finished stage. A notice about an interrupted credential change is stored
 * in the view's commands on the way and handed on when the full set of commands is built.
 */
#include "app/core/view/view_model.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/initialized/initialized_model.hpp"
#include "app/core/model/initializing/initializing_model.hpp"
#include "app/core/model/model.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/view/commands/commands_view_model.hpp"
#include "app/core/view/session_stage.hpp"
#include "app/core/view/stage_badge.hpp"
#include "app/core/view/startup_failure.hpp"
#include "app/core/view/title.hpp"

namespace orvella::view {

namespace {

using model::initializing::InitializingEvent;
using model::initializing::InitializingModel;
using model::initializing::InitializingState;
using model::initializing::encrypted::InitializingEncryptedContextEvent;
using scene::SceneViewModel;

Stage loading_stage(std::string_view key, std::string_view locale) {
    return Stage{Stage::Loading{std::string(common_strings::catalog::translate(key, locale))}};
}

// A replay of an interrupted lock or passphrase change during start-up: whether it failed, and
// the event that runs it again.
struct CredentialRecovery {
    bool failed = false;
    // Filled whether or not the replay failed; fill_initializing passes it on only when failed is
    // set.
    wire::Boxed<model::Event> retry;
};

// Wraps the event in each enclosing layer up to the root event, the type a command carries, so
// that the shell can send it back as it is.
model::Event encrypted_event(InitializingEncryptedContextEvent event) {
    return model::Event{
        model::Event::Initializing{{{InitializingEvent::EncryptedContext{std::move(event)}}}}};
}

// Each recovery type has its own nested Failed stage, so the check is a template over the type.
template <class Recovery>
bool recovery_failed(const Recovery& recovery) {
    return orvella::holds_alternative<typename Recovery::Failed>(recovery.stage());
}

// Counts only while the encrypted context is still being gathered; a lock replay is looked for
// before a passphrase-change replay.
std::optional<CredentialRecovery> credential_recovery(const InitializingState& state) {
    if (!state.encrypted) {
        return std::nullopt;
    }
    // Index 0 is the case still in progress; with another case get_if gives null and no replay is
    // reported.
    const auto* running = orvella::get_if<0>(&state.encrypted->value);
    if (running == nullptr) {
        return std::nullopt;
    }
    namespace lock = model::initializing::lock_recovery;
    namespace change = model::initializing::passphrase_change_recovery;
    // If both replays are present, this return hides the second one, and the retry event is the
    // lock replay's.
    if (const auto* recovery = running->state.lock_recovery()) {
        return CredentialRecovery{
            recovery_failed(*recovery),
            encrypted_event(
                InitializingEncryptedContextEvent{InitializingEncryptedContextEvent::LockRecovery{
                    lock::LockRecoveryEvent{lock::LockRecoveryEvent::Retry{}}}})};
    }
    if (const auto* recovery = running->state.passphrase_change_recovery()) {
        return CredentialRecovery{recovery_failed(*recovery),
                                  encrypted_event(InitializingEncryptedContextEvent{
                                      InitializingEncryptedContextEvent::PassphraseChangeRecovery{
                                          change::PassphraseChangeRecoveryEvent{
                                              change::PassphraseChangeRecoveryEvent::Retry{}}}})};
    }
    return std::nullopt;
}

std::string_view initializing_locale(const InitializingModel& initializing) {
    return orvella::visit(
        [](const auto& kind) -> std::string_view {
            using Kind = std::remove_cvref_t<decltype(kind)>;
            // These three kinds hold the launch data directly; the others must offer system(). A
            // new kind with neither does not compile until it is placed here.
            if constexpr (std::is_same_v<Kind, InitializingModel::Failed> ||
                          std::is_same_v<Kind, InitializingModel::ResolvingTimezone> ||
                          std::is_same_v<Kind, InitializingState>) {
                return localization::as_ref(kind.launch.locale);
            } else {
                return localization::as_ref(kind.system().launch.locale);
            }
        },
        initializing.kind());
}

// The checks run in order of precedence: start-up failure, client invalidation, credential replay,
// plain loading. Only the replay branch sets the lock recovery notice; the earlier returns leave
// it absent.
void fill_initializing(ViewModel& view, const InitializingModel& initializing,
                       std::string_view locale) {
    const auto& kind = initializing.kind();
    if (const auto* failed = orvella::get_if<InitializingModel::Failed>(&kind)) {
        view.stage = startup_failure::stage(locale, failed->keyring);
        return;
    }
    if (orvella::holds_alternative<
            model::initializing::fulfilling_client_invalidation::FulfillingClientInvalidation>(
            kind)) {
        view.stage = Stage{Stage::FulfillingClientInvalidation{
            client_invalidation::ClientInvalidationViewModel::make(locale)}};
        return;
    }
    // Null for kinds such as ResolvingTimezone, which then get the ordinary loading message.
    const auto* state = orvella::get_if<InitializingState>(&kind);
    const auto recovery = state != nullptr ? credential_recovery(*state) : std::nullopt;
    if (!recovery) {
        view.stage = loading_stage("loading.message", locale);
        return;
    }
    // A replay still running gets a notice without a retry, which leads to the Loading stage
    // below; a failed one leads to Failed.
    auto notice = lock_recovery::LockRecoveryViewModel::make(
        locale, recovery->failed ? std::optional(recovery->retry) : std::nullopt);
    // A failed replay offers its retry on the screen too: the window shows nothing else.
    if (notice.retry) {
        view.stage = Stage{Stage::Failed{notice.message, notice.retry}};
    } else {
        view.stage = Stage{Stage::Loading{notice.message}};
    }
    // Moved last, since the stage above copies the message and retry out of the notice.
    view.commands.lock_recovery = std::move(notice);
}

// The values are matched by position and all four are text, so swapping two would still compile.
// The order is environment, API base URL, device id, device name.
SystemDiagnosticsViewModel diagnostics_of(const model::initialized::system::SystemContext& system) {
    return {std::string(effects::environment::to_string(system.launch.environment)),
            system.api_base_url, api::id::to_string(system.device_id),
            system.device_context.device_name};
}

// Title and diagnostics are set for every kind; unlike during start-up, the title names the
// environment.
void fill_initialized(ViewModel& view, const model::initialized::InitializedModel& initialized) {
    const localization::Locale language = initialized.system().launch.locale;
    const std::string_view locale = localization::as_ref(language);
    const auto& system = initialized.system();
    view.title = title_for_environment(system.launch.environment, locale);
    view.diagnostics = diagnostics_of(system);
    const auto& kind = initialized.kind();
    if (const auto* activity = orvella::get_if<0>(&kind)) {
        view.scene = SceneViewModel::Authenticating;
        view.stage = session_stage::authenticating(**activity, language);
    } else if (const auto* authenticated = orvella::get_if<1>(&kind)) {
        view.scene = session_stage::authenticated_scene(**authenticated);
        view.stage = session_stage::authenticated(**authenticated, system, locale);
    } else {
        // The remaining kind leaves the scene at its default.
        view.stage = Stage{Stage::FulfillingClientInvalidation{
            client_invalidation::ClientInvalidationViewModel::make(locale)}};
    }
}

}  // namespace

// Every field is rebuilt from the model, so two calls on one model give equal values.
ViewModel ViewModel::from(const model::Model& model) {
    ViewModel view;
    const std::string_view locale = orvella::visit(
        [&view](const auto& phase) -> std::string_view {
            using Phase = std::remove_cvref_t<decltype(phase)>;
            if constexpr (std::is_same_v<Phase, InitializingModel>) {
                const std::string_view language = initializing_locale(phase);
                view.title = std::string(common_strings::catalog::translate("app.title", language));
                fill_initializing(view, phase, language);
                return language;
            } else if constexpr (std::is_same_v<Phase, model::initialized::InitializedModel>) {
                fill_initialized(view, phase);
                return localization::as_ref(phase.system().launch.locale);
            } else {
                // This phase is not asked for a locale, so its title, loading text and commands
                // are in English.
                const std::string_view english =
                    localization::as_ref(localization::Locale::English);
                view.title = std::string(common_strings::catalog::translate("app.title", english));
                view.stage = loading_stage("loading.message", english);
                return english;
            }
        },
        model.phase());
    // Assigns the whole commands value, so a notice stored by fill_initializing would be lost if
    // it were not passed in here.
    view.commands = commands::commands_view_model(view.stage, model, locale,
                                                  std::move(view.commands.lock_recovery));
    // Depends on the stage alone, so it must follow the last change to it; the loading stage of a
    // default model gives Preserve.
    view.badge = stage_badge(view.stage);
    return view;
}

}  // namespace orvella::view
