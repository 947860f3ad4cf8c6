#include "app/core/model/initialized/authenticating/verify/cloud_stages.hpp"

#include <utility>

#include "app/core/effects/http/auth_requests.hpp"
#include "app/core/effects/request.hpp"
#include "app/core/model/initialized/authenticating/verify/log_target.hpp"
#include "lib/log/log.hpp"

namespace orvella::model::initialized::authenticating::verify {

using effects::http::types::CloudError;
using runtime::Command;

namespace {

std::optional<std::uint64_t> retry_after(const CloudError& error) {
    return orvella::get<CloudError::TooManyRequests>(error.value).retry_after_seconds;
}

log::Field retry_after_field(std::optional<std::uint64_t> seconds) {
    return {"retry_after_seconds", seconds ? std::to_string(*seconds) : std::string("none")};
}

}  // namespace

Command<VerifyEvent> RequestingVerificationCodeStage::start(
    const primitives::email::EmailAddress& email, const system::SystemContext& system) {
    ORVELLA_LOG_INFO(log_target, "requesting verification code");
    auto request = effects::http::command::auth::request_verification<VerifyEvent>(
        system.launch.environment, effects::environment::ApiBaseUrl::from_text(system.api_base_url),
        {email}, [](effects::http::types::EmptyCloudResponse response) {
            return VerifyEvent{VerifyEvent::RequestingVerificationCode{std::move(response)}};
        });
    return Command<VerifyEvent>::all(std::move(request), effects::render<VerifyEvent>());
}

RequestingVerificationCodeTransition RequestingVerificationCodeStage::update(
    effects::http::types::EmptyCloudResponse response) && {
    if (response) {
        ORVELLA_LOG_INFO(log_target, "verification code request succeeded");
        return {RequestingVerificationCodeTransition::CodeRequested{std::move(email)}};
    }
    const auto& error = response.error();
    if (orvella::holds_alternative<CloudError::TooManyRequests>(error.value)) {
        ORVELLA_LOG_WARN(log_target, "rate limited on request verification",
                         {retry_after_field(retry_after(error))});
        return {RequestingVerificationCodeTransition::RateLimited{retry_after(error),
                                                                  std::move(email)}};
    }
    auto text = effects::http::types::to_string(error);
    ORVELLA_LOG_ERROR(log_target, "unexpected error on request verification: " + text);
    return {RequestingVerificationCodeTransition::Failed{std::move(text)}};
}

Command<VerifyEvent> VerifyingCodeWithCloudStage::start(
    const primitives::email::EmailAddress& email,
    primitives::verification_code::VerificationCode code, bool local_client_is_new,
    const system::SystemContext& system) {
    ORVELLA_LOG_INFO(log_target, "submitting verification code");
    const api::auth::verify::PostAuthVerifyRequest body{
        email, std::move(code), system.device_id, system.launch.shell_type,
        local_client_is_new ? api::auth::verify::LocalClient::New
                            : api::auth::verify::LocalClient::Existing};
    auto request = effects::http::command::auth::verify<VerifyEvent>(
        system.launch.environment, effects::environment::ApiBaseUrl::from_text(system.api_base_url),
        body, [](effects::http::types::VerifyCloudResponse response) {
            return VerifyEvent{VerifyEvent::VerifyingCodeWithCloud{std::move(response)}};
        });
    return Command<VerifyEvent>::all(std::move(request), effects::render<VerifyEvent>());
}

VerifyingCodeWithCloudTransition VerifyingCodeWithCloudStage::update(
    effects::http::types::VerifyCloudResponse response) && {
    using Transition = VerifyingCodeWithCloudTransition;
    if (response) {
        ORVELLA_LOG_INFO(log_target,
                         "verify succeeded: " + api::auth::verify::to_string(*response));
        return {Transition::Verified{std::move(response).value()}};
    }
    const auto& error = response.error();
    if (orvella::holds_alternative<CloudError::Unauthorized>(error.value)) {
        ORVELLA_LOG_WARN(log_target, "wrong code, returning to verify code screen");
        return {Transition::WrongCode{std::move(email)}};
    }
    if (orvella::holds_alternative<CloudError::Gone>(error.value)) {
        ORVELLA_LOG_WARN(log_target, "verification token expired");
        return {Transition::Expired{std::move(email)}};
    }
    if (orvella::holds_alternative<CloudError::TooManyRequests>(error.value)) {
        ORVELLA_LOG_WARN(log_target, "rate limited on verify",
                         {retry_after_field(retry_after(error))});
        return {Transition::RateLimited{retry_after(error), std::move(email)}};
    }
    if (orvella::holds_alternative<CloudError::Forbidden>(error.value)) {
        ORVELLA_LOG_WARN(log_target, "verification token exhausted after too many failed attempts");
        return {Transition::Exhausted{std::move(email)}};
    }
    auto text = effects::http::types::to_string(error);
    ORVELLA_LOG_ERROR(log_target, "unexpected error on verify: " + text);
    return {Transition::Failed{std::move(text)}};
}

}  // namespace orvella::model::initialized::authenticating::verify
