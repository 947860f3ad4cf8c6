#include "app/core/view/authenticated/authenticated.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "app/core/model/initialized/authenticated/authenticated_model.hpp"
#include "app/core/model/initialized/system/system_context.hpp"
#include "app/core/strings/common_strings/catalog.hpp"
#include "app/core/view/authenticated/active/ready/ready_active.hpp"
#include "app/core/view/events.hpp"

namespace orvella::view::authenticated {

namespace {

using Kind = model::initialized::authenticated::AuthenticatedModelKind;
using cloud_session::ConnectionStatusViewModel;

ConnectionStatusViewModel connection_of(
    model::initialized::authenticated::cloud_session::poke_receiver::ConnectionStatus status) {
    return static_cast<ConnectionStatusViewModel>(status);
}

// A device still waiting for admission shows the activating screen, whatever its kind says.
std::optional<api::client::ClientAccessState> waiting_access(
    const api::client::ClientSnapshot& snapshot) {
    const auto access = snapshot.access_state();
    if (access == api::client::ClientAccessState::Active) {
        return std::nullopt;
    }
    return access;
}

std::string session_text(std::string_view key, std::string_view locale) {
    return std::string(common_strings::catalog::translate(key, locale));
}

AuthenticatedViewModelKind kind_of(
    const model::initialized::authenticated::AuthenticatedModel& model,
    localization::Locale language) {
    const std::string_view locale = localization::as_ref(language);
    const auto& snapshot = model.session().snapshot;
    const auto& kind = model.kind().value;
    if (const auto* locked_kind = orvella::get_if<Kind::Locked>(&kind)) {
        return {AuthenticatedViewModelKind::Locked{
            locked::locked_activity_view_model(locked_kind->activity, locale)}};
    }
    if (const auto* failed_kind = orvella::get_if<Kind::Failed>(&kind)) {
        return failed_view_model(failed_kind->activity.reason(), language);
    }
    if (orvella::holds_alternative<Kind::Activating>(kind)) {
        return {AuthenticatedViewModelKind::Activating{
            ActivatingActivityViewModel::make(locale, snapshot.access_state())}};
    }
    if (const auto waiting = waiting_access(snapshot)) {
        return {AuthenticatedViewModelKind::Activating{
            ActivatingActivityViewModel::make(locale, *waiting)}};
    }
    // The workspace is opened by its bootstrap; the ready workspace has no view of its own yet.
    return {AuthenticatedViewModelKind::Active{active::ActiveViewModel{
        active::ActiveViewModel::Bootstrapping{session_text("active.bootstrapping", locale)}}}};
}

}  // namespace

AuthenticatedViewModelKind failed_view_model(
    const model::initialized::authenticated::failed::FailureReason& reason,
    localization::Locale locale) {
    using model::initialized::authenticated::failed::FailureReason;
    if (const auto* message = orvella::get_if<FailureReason::Message>(&reason.value)) {
        return {AuthenticatedViewModelKind::Failed{
            failed::FailedActivityViewModel::make(localization::as_ref(locale), message->text)}};
    }
    return {
        AuthenticatedViewModelKind::Active{active::ActiveViewModel{active::ActiveViewModel::Ready{
            active::ready::ReadyActiveViewModel::update_required(locale)}}}};
}

AuthenticatedViewModel authenticated_view_model(
    const model::initialized::authenticated::AuthenticatedModel& model,
    const model::initialized::system::SystemContext& system) {
    const auto language = system.launch.locale;
    const std::string_view locale = localization::as_ref(language);
    const auto& session = model.session();
    const auto connection = connection_of(session.poke_receiver.status);
    return {logout_command(locale),
            account_status::account_status_view_model(session.snapshot, language),
            connection,
            session_label(locale, connection),
            session.snapshot_received_at,
            std::nullopt,
            kind_of(model, language)};
}

}  // namespace orvella::view::authenticated
