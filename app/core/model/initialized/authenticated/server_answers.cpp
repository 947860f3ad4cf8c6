/*
 * Decides whether an event is a server success by unwrapping it one level at a time, from the
 * session event down to the single answer it holds. Session events and revocations are judged near
 * the top, while workflow answers sit below the active and ready layers. Each level returns false
 * for a case it doesn't name, so a newly added event counts as no answer until it is listed here.
 * Nothing is stored or changed on the way.
 */
#include "app/core/model/initialized/authenticated/server_answers.hpp"

#include "app/core/model/initialized/authenticated/active/ready/ready_event.hpp"
#include "app/core/model/initialized/authenticated/active/ready/workflow/ready_workflow_event.hpp"

namespace orvella::model::initialized::authenticated {

namespace {

// The case holds an answer that went through.
template <class Case, class V>
bool succeeded(const V& value) {
    // Works for cases whose answer is a member named response. The poll, the session check and the
    // revocation name theirs result and are tested directly instead.
    const auto* answer = orvella::get_if<Case>(&value);
    return answer != nullptr && answer->response.has_value();
}

bool session_answered(const cloud_session::CloudSessionEvent& event) {
    using E = cloud_session::CloudSessionEvent;
    using Stream = cloud_session::poke_receiver::PokeReceiverEvent;
    if (const auto* polled = orvella::get_if<E::Polled>(&event.value)) {
        return polled->result.has_value();
    }
    if (const auto* checked = orvella::get_if<E::SessionReconciled>(&event.value)) {
        return checked->result.has_value();
    }
    const auto* stream = orvella::get_if<E::PokeReceiver>(&event.value);
    // A stream has no result to test, so its opening and each poke stand for success. A refusal, a
    // disconnect or a fired timer yields false.
    return stream != nullptr && (orvella::holds_alternative<Stream::SseOpen>(stream->event.value) ||
                                 orvella::holds_alternative<Stream::SsePoked>(stream->event.value));
}

bool workflow_answered(const active::ready::workflow::ReadyWorkflowEvent& event) {
    namespace workflow = active::ready::workflow;
    using W = workflow::ReadyWorkflowEvent;
    if (const auto* admit = orvella::get_if<W::Admit>(&event.value)) {
        using A = workflow::admit::AdmitClientsWorkflowEvent;
        // Rejected counts as well: what matters is that the request itself went through, not which
        // way the admission was decided.
        return succeeded<A::Fulfilled>(admit->event.value) ||
               succeeded<A::Rejected>(admit->event.value);
    }
    if (const auto* deletion = orvella::get_if<W::DeleteAccount>(&event.value)) {
        using D = workflow::delete_account::DeleteAccountWorkflowEvent;
        return succeeded<D::VerificationRequested>(deletion->event.value) ||
               succeeded<D::CodeVerified>(deletion->event.value) ||
               succeeded<D::DeletionCompleted>(deletion->event.value);
    }
    if (const auto* rotation = orvella::get_if<W::RotateRecoveryKey>(&event.value)) {
        using R = workflow::rotate::RotateRecoveryKeyWorkflowEvent;
        return succeeded<R::VerificationRequested>(rotation->event.value) ||
               succeeded<R::EmailVerified>(rotation->event.value) ||
               succeeded<R::RotationCompleted>(rotation->event.value);
    }
    return false;
}

bool active_answered(const active::ActiveModelEvent& event) {
    const auto* ready = orvella::get_if<active::ActiveModelEvent::Ready>(&event.value);
    if (ready == nullptr) {
        return false;
    }
    // The ready event and the workflow event are held indirectly and dereferenced without a check,
    // so both must be set.
    const auto* workflow =
        orvella::get_if<active::ready::ReadyActiveModelEvent::Workflow>(&ready->event->value);
    return workflow != nullptr && workflow_answered(*workflow->event);
}

}  // namespace

bool answered_by_server(const AuthenticatedEvent& event) {
    using E = AuthenticatedEvent;
    if (const auto* session = orvella::get_if<E::Session>(&event.value)) {
        return session_answered(session->event);
    }
    if (const auto* revoked = orvella::get_if<E::ClientRevoked>(&event.value)) {
        return revoked->result.has_value();
    }
    const auto* active = orvella::get_if<E::Active>(&event.value);
    return active != nullptr && active_answered(active->event);
}

}  // namespace orvella::model::initialized::authenticated
