/*
 * Builds the events of a person's session by nesting each step's own event in the layers the root
 * event expects. The helpers at the top add the layers shared by a screen or a branch, and the
 * public functions fill in the innermost choice and, for a text field, its typed text. Nothing is
 * kept between calls, so the order of the steps is up to the scenario that sends them.
 */
#include "tests/e2e/session_events.hpp"

#include <utility>

#include "app/core/model/event.hpp"
#include "tests/e2e/root_events.hpp"

namespace orvella::e2e::send {

namespace {

using model::initialized::InitializedEvent;
using model::initialized::authenticated::AuthenticatedEvent;
using model::initialized::authenticating::AuthenticatingEvent;
namespace verify = model::initialized::authenticating::verify;
namespace registration = model::initialized::authenticating::registration;
namespace recovery = model::initialized::authenticating::recovery;
namespace locked = model::initialized::authenticated::locked;

// Adds the two outermost layers of all the steps before a session exists. An email address, for
// example, is wrapped as Email, EnterEmail, VerifyEmail, Authenticating and Initialized, from the
// inside out.
model::Event authenticating(AuthenticatingEvent event) {
    return {model::Event::Initialized{{InitializedEvent::Authenticating{std::move(event)}}}};
}

model::Event entering_email(verify::enter_email::EnterEmailEvent event) {
    return authenticating(
        {AuthenticatingEvent::VerifyEmail{{verify::VerifyEvent::EnterEmail{std::move(event)}}}});
}

model::Event naming(registration::enter_name::EnterNameEvent event) {
    return authenticating({AuthenticatingEvent::Register{
        {registration::RegistrationEvent::EnterName{std::move(event)}}}});
}

model::Event showing_key(registration::recovery_key::RecoveryKeyEvent event) {
    return authenticating({AuthenticatingEvent::Register{
        {registration::RegistrationEvent::RecoveryKey{std::move(event)}}}});
}

model::Event recovering(recovery::RecoveryEvent event) {
    return authenticating({AuthenticatingEvent::Recovery{std::move(event)}});
}

// The zone is fixed to UTC, so times do not depend on the machine's own zone unless in_device_zone
// replaces it. Start sits directly in the root event, not under Initialized.
model::Event launched(effects::environment::RuntimeEnvironment environment) {
    model::Event::Start start;
    start.environment = std::move(environment);
    start.timezone = {effects::time::timezone::TimezoneSelection::Overridden{
        {effects::time::timezone::Timezone::Utc{}}}};
    return model::Event{std::move(start)};
}

// Unlocking belongs to the authenticated branch: a locked device already has its session.
model::Event unlocking(locked::LockedEvent event) {
    return authenticated({AuthenticatedEvent::Locked{std::move(event)}});
}

}  // namespace

Event launch(const testing::support::LocalServer& server) {
    return launched({effects::environment::RuntimeKind::Development,
                     effects::environment::ApiBaseUrl::from_text(server.base_url())});
}

Event in_device_zone(Event launch) {
    // The event must hold a Start, as the launch functions make it. Its environment is left as it
    // was.
    orvella::get<model::Event::Start>(launch->value).timezone = {
        effects::time::timezone::TimezoneSelection::Default{}};
    return launch;
}

Event launch_in_device_zone(const testing::support::LocalServer& server) {
    return in_device_zone(launch(server));
}

Event time_changed() {
    return model::Event{model::Event::TimeChanged{}};
}

Event launch_production(const std::string& api_base_url) {
    return launched({effects::environment::RuntimeKind::Production,
                     effects::environment::ApiBaseUrl{api_base_url}});
}

Event email(const std::string& address) {
    return entering_email({verify::enter_email::EnterEmailEvent::Email{typed(address)}});
}

Event sign_in() {
    // Carries no address: that travels in the event of `email`, and this one only presses on from
    // the same step, as `recover` does.
    return entering_email({verify::enter_email::EnterEmailEvent::Login{}});
}

Event recover() {
    return entering_email({verify::enter_email::EnterEmailEvent::Recover{}});
}

Event code(const std::string& digits) {
    // The same code event serves recovery_code, but there it is nested under Recovery. The two are
    // not interchangeable, though their digits look alike.
    return authenticating({AuthenticatingEvent::VerifyEmail{{verify::VerifyEvent::VerifyCode{
        {verify::verify_code::VerifyCodeEvent::Code{typed(digits)}}}}}});
}

Event first_name(const std::string& text) {
    return naming({registration::enter_name::EnterNameEvent::FirstName{typed(text)}});
}

Event last_name(const std::string& text) {
    return naming({registration::enter_name::EnterNameEvent::LastName{typed(text)}});
}

Event submit_name() {
    return naming({registration::enter_name::EnterNameEvent::Submit{}});
}

Event copy_recovery_key() {
    return showing_key({registration::recovery_key::RecoveryKeyEvent::CopyToClipboard{}});
}

Event recovery_key_saved() {
    // Copying the key does not stand in for this answer, which is an event of its own with an
    // explicit choice.
    return showing_key({registration::recovery_key::RecoveryKeyEvent::Acknowledge{
        registration::recovery_key::AcknowledgmentChoice::YesSaved}});
}

Event recovery_code(const std::string& digits) {
    return recovering({recovery::RecoveryEvent::VerificationCode{
        {verify::verify_code::VerifyCodeEvent::Code{typed(digits)}}}});
}

Event recovery_key(const std::string& text) {
    return recovering({recovery::RecoveryEvent::RecoveryKey{typed(text)}});
}

Event submit_recovery_key() {
    return recovering({recovery::RecoveryEvent::SubmitRecoveryKey{}});
}

Event passphrase(const std::string& text) {
    return unlocking({locked::LockedEvent::Passphrase{typed(text)}});
}

Event submit_passphrase() {
    // Holds no passphrase, so each attempt sends the text first and then this event.
    return unlocking({locked::LockedEvent::Submit{}});
}

Event log_out() {
    // Sits beside Locked rather than inside it, so the same event logs out an unlocked device and
    // one still at its passphrase.
    return authenticated({AuthenticatedEvent::Logout{}});
}

}  // namespace orvella::e2e::send
