/*
 * Runs a two-step exchange over a table of five intents. The first call sends a command, expects a
 * plan rather than a result, checks that the plan is about the requested item and keeps it under
 * the plan's token. A later Confirm takes that entry and sends the stored target and next action
 * back, while Decline merely takes it. The request handlers and the two answer handlers share one
 * PendingPlans object, so a token is honoured only after an earlier request has kept it. What
 * differs between the intents sits in the table as function pointers; the handlers are common to
 * all five.
 */
#include "app/desktop/OrvellaKit/Intents/confirmation_intents.hpp"

#include <QVariantMap>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/log/shell_log.hpp"
#include "app/core/view/authenticated/active/ready/integration/confirmation_rows.hpp"
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"
#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_arguments.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_results.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "lib/log/log.hpp"

namespace orvella::kit::intents {
namespace {

using commands::add_contact::ContactNextAction;
using commands::request::CommandRequest;
using integration::command::CommandFailure;
using integration::integration::IntegrationEvent;
using integration::snapshots::confirmation::ConfirmationIdValue;
using integration::snapshots::confirmation::ConfirmationTarget;
using localization::Locale;
using view::authenticated::active::ready::integration::confirmation::
    IntegrationConfirmationViewModel;
using view::authenticated::active::ready::integration::confirmation::
    IntegrationNextActionChoiceViewModel;
using Consequences =
    view::authenticated::active::ready::integration::confirmation::IntegrationConsequencesViewModel;

// Answers a Confirm that the core meets with another plan instead of a result. That newer plan is
// not kept, so the person has to run the intent again to get a usable token.
constexpr catalog::Title impact_changed{"app_intents.errors.impact_changed",
                                        "Run the action again to review the changed consequences."};
// Serves both a token with no pending entry and the core's own ConfirmationExpired failure, so the
// caller reads the same text whichever side dropped the plan.
constexpr catalog::Title expired{
    "app_intents.errors.confirmation_expired",
    "This confirmation expired or was replaced. Review the item again."};

// How a confirming intent differs from the others.
struct ConfirmingIntent {
    // Used for the catalog lookup, the handler's registration and the summary's title, so it has
    // to be spelled as the catalog declares it.
    std::string_view method;
    // The parameter naming the contact or the action.
    std::string_view subject;
    // The command about the subject, or not found for a text that is no identifier.
    std::optional<CommandRequest> (*command)(const std::string& subject);
    // Reads one fixed case out of the command, so it may be given only a command built by the same
    // row's `command`.
    ConfirmationTarget (*target)(const CommandRequest& command);
    // The subject's identifier the plan names, when the plan is of the intent's kind.
    const std::string* (*planned)(const Consequences& consequences);
    // The question of the next action the plan needs; none when it needs none.
    const IntegrationNextActionChoiceViewModel* (*next_action)(const Consequences& consequences);
    // The debug log line written once a plan has passed the checks; it is fixed text, without the
    // subject or the token.
    std::string_view asking;
    // The result of the awaited answer to the confirmation for the subject; none for any other.
    IntentResult (*result)(const Answer& answer, const std::string& subject);
};

// What Confirm needs to finish a plan without the original call: the target and next action to
// send back, and the intent and subject to judge the answer by.
struct Pending {
    // Points into confirming_intents, which lives as long as the program, so entries need not own
    // their intent.
    const ConfirmingIntent* intent = nullptr;
    // The identifier as the core writes it, not as the caller typed it, because same_contact and
    // same_action compare it with the answer by plain string equality.
    std::string subject;
    ConfirmationTarget target;
    // Fixed when the plan is offered and empty when the plan needs none. Confirm reads just the
    // token, so choosing a different next action takes a new request.
    std::optional<ContactNextAction> next_action;
};

// The plans offered and not yet confirmed or declined, the latest few only: a plan the core
// replaced or let expire is refused by the core on its own.
class PendingPlans {
  public:
    // Taking the token first keeps one entry per token: a repeated token replaces its older plan
    // and moves to the back as the newest. Without that step, take would find the older plan
    // first.
    void keep(const std::string& token, Pending pending) {
        take(token);
        plans_.emplace_back(token, std::move(pending));
        // One entry is added per call, so dropping one is enough. With 32 plans kept, the 33rd
        // goes in at the back and the oldest leaves at the front; a Confirm with the dropped token
        // then gets the expired refusal.
        if (plans_.size() > limit) {
            plans_.pop_front();
        }
    }
    // Removes the entry while handing it over, so a second Confirm with the same token, or a
    // Confirm after a Decline, finds nothing.
    std::optional<Pending> take(const std::string& token) {
        for (auto plan = plans_.begin(); plan != plans_.end(); ++plan) {
            if (plan->first == token) {
                // Moved out before the erase destroys the element. The return must follow at once,
                // because the erase also invalidates the iterator that the loop would advance.
                auto pending = std::move(plan->second);
                plans_.erase(plan);
                return pending;
            }
        }
        return std::nullopt;
    }

  private:
    static constexpr std::size_t limit = 32;
    std::deque<std::pair<std::string, Pending>> plans_;
};

// Parses the text as an Id and wraps it in the command's Case. The outer braces build the case,
// the inner ones its target, which holds the identifier.
template <class Id, class Case>
std::optional<CommandRequest> about(const std::string& subject) {
    auto id = Id::from_str(subject);
    if (!id) {
        return std::nullopt;
    }
    return CommandRequest{Case{{std::move(id).value()}}};
}

// Carries the identifier from the command's target into the confirmation target. Case must be the
// one given to `about` in the same table row, or the command would not hold it.
template <class Case, class TargetCase>
ConfirmationTarget target_of(const CommandRequest& command) {
    return {TargetCase{orvella::get<Case>(command.value).target.contact_id}};
}

// Separate from target_of because these commands name their identifier action_id instead of
// contact_id.
template <class Case, class TargetCase>
ConfirmationTarget action_target_of(const CommandRequest& command) {
    return {TargetCase{orvella::get<Case>(command.value).target.action_id}};
}

// Gives null for a plan of another kind, which the request handler refuses just like a plan about
// another contact. The pointer reaches into the consequences and must not outlive them.
template <class Case>
const std::string* contact_planned(const Consequences& consequences) {
    const auto* found = get_if<Case>(&consequences.value);
    return found == nullptr ? nullptr : &found->contact.id;
}

template <class Case>
const std::string* action_planned(const Consequences& consequences) {
    const auto* found = get_if<Case>(&consequences.value);
    return found == nullptr ? nullptr : &found->action.id;
}

// Lets the request handler call next_action for every row without first testing the pointer.
const IntegrationNextActionChoiceViewModel* no_next_action(const Consequences&) {
    return nullptr;
}

// An activation plan yields its question without a further condition, so ActivateContact cannot be
// offered until the call has a next step and a day.
const IntegrationNextActionChoiceViewModel* activation_next_action(
    const Consequences& consequences) {
    const auto* found = get_if<Consequences::ContactActivation>(&consequences.value);
    return found == nullptr ? nullptr : &found->next_action;
}

// Gives the question only when the plan requires a next action. Otherwise the deletion goes ahead
// with the next-action parameters unread, even if the caller filled them in.
const IntegrationNextActionChoiceViewModel* deletion_next_action(const Consequences& consequences) {
    const auto* found = get_if<Consequences::ActionDeletion>(&consequences.value);
    return found == nullptr || !found->next_action_required ? nullptr : &found->next_action;
}

// The answer's type is not enough: its identifier must also equal the confirmed one. A contact
// other than the subject gives none, which the Confirm handler turns into a refusal.
IntentResult same_contact(const Answer& answer, const std::string& subject) {
    const auto* contact = get_if<Answer::Contact>(&answer.value);
    return contact != nullptr && contact->contact.contact.id == subject ? contact_result(answer)
                                                                        : std::nullopt;
}

IntentResult same_action(const Answer& answer, const std::string& subject) {
    const auto* action = get_if<Answer::Action>(&answer.value);
    return action != nullptr && action->action->id == subject ? action_result(answer)
                                                              : std::nullopt;
}

// Takes the subject merely to fit the table's pointer type; the two deletions leave the judgement
// to done_result.
IntentResult done(const Answer& answer, const std::string&) {
    return done_result(answer);
}

bool expired_answer(const Answer& answer) {
    const auto* failed = get_if<Answer::CommandFailed>(&answer.value);
    return failed != nullptr &&
           holds_alternative<CommandFailure::ConfirmationExpired>(failed->failure.value);
}

// The cases within a row must agree: for EndAction, the command, the confirmation target and the
// planned consequence all concern ending an action. The table stands at namespace scope because
// handlers and pending plans keep references and pointers to its rows after installation has
// returned.
const std::array confirming_intents{
    ConfirmingIntent{
        "ActivateContact", "contact",
        about<domain_identifiers::ContactIdValue, CommandRequest::ActivateContact>,
        target_of<CommandRequest::ActivateContact, ConfirmationTarget::ContactActivation>,
        contact_planned<Consequences::ContactActivation>, activation_next_action,
        "Activate contact: asking for confirmation", same_contact},
    ConfirmingIntent{
        "DeactivateContact", "contact",
        about<domain_identifiers::ContactIdValue, CommandRequest::DeactivateContact>,
        target_of<CommandRequest::DeactivateContact, ConfirmationTarget::ContactDeactivation>,
        contact_planned<Consequences::ContactDeactivation>, no_next_action,
        "Deactivate contact: asking for confirmation", same_contact},
    ConfirmingIntent{"DeleteContact", "contact",
                     about<domain_identifiers::ContactIdValue, CommandRequest::DeleteContact>,
                     target_of<CommandRequest::DeleteContact, ConfirmationTarget::ContactDeletion>,
                     contact_planned<Consequences::ContactDeletion>, no_next_action,
                     "Delete contact: asking for confirmation", done},
    ConfirmingIntent{"EndAction", "action",
                     about<domain_identifiers::ActionIdValue, CommandRequest::EndAction>,
                     action_target_of<CommandRequest::EndAction, ConfirmationTarget::ActionEnd>,
                     action_planned<Consequences::ActionEnd>, no_next_action,
                     "End action: asking for confirmation", same_action},
    ConfirmingIntent{
        "DeleteAction", "action",
        about<domain_identifiers::ActionIdValue, CommandRequest::DeleteAction>,
        action_target_of<CommandRequest::DeleteAction, ConfirmationTarget::ActionDeletion>,
        action_planned<Consequences::ActionDeletion>, deletion_next_action,
        "Delete action: asking for confirmation", done},
};

// The next action from the intent's parameters: step, day, then the event's name, each asked for
// with the plan's question when missing.
Result<ContactNextAction, IntentError> chosen_next_action(
    const IntentArguments& arguments, const IntegrationNextActionChoiceViewModel& question,
    Locale locale) {
    // The outcome has two layers: an error for a value that cannot be used, which becomes a
    // refusal, and an empty optional for a missing one, which becomes a question to the person.
    // The day below follows the same pattern.
    auto step = arguments.choice("nextStep");
    if (!step) {
        return Unexpected(refusal(step.error(), locale));
    }
    if (!*step) {
        return Unexpected(needs_value("nextStep", question.label, locale));
    }
    auto day = arguments.day("nextDate");
    if (!day) {
        return Unexpected(refusal(day.error(), locale));
    }
    if (!*day) {
        return Unexpected(needs_value("nextDate", question.date_label, locale));
    }
    // Any step but "schedule" means a day to plan on: "planLater" with the day 2031-05-04 gives
    // PlanOn for that day, and nextTitle is not read.
    if (**step != "schedule") {
        return ContactNextAction{ContactNextAction::PlanOn{**day}};
    }
    auto name = arguments.text("nextTitle");
    if (!name) {
        return Unexpected(refusal(name.error(), locale));
    }
    // The dereference of the name below relies on this test having turned an absent one away.
    if (!has_text(*name)) {
        return Unexpected(needs_value("nextTitle", question.event_name_label, locale));
    }
    return ContactNextAction{ContactNextAction::Schedule{**name, **day}};
}

// The item the plan is about, as its entity's display title names it: the contact's name or the
// action's title.
const std::string& subject_name(const Consequences& consequences) {
    // The lambda's written-out reference type keeps the result pointing into the consequences.
    // With a deduced type it would return a copy, and this function would hand out a reference to
    // a destroyed string.
    return orvella::visit(
        [](const auto& planned) -> const std::string& {
            // Decided at compile time for each kind of consequence. One that has neither a
            // `contact` nor an `action` member fails to compile here.
            if constexpr (requires { planned.contact; }) {
                return planned.contact.name;
            } else {
                return planned.action.title;
            }
        },
        consequences.value);
}

// The intent's summary with the plan's subject in its place ("Delete Tea with Ada"), which names
// the item the core's texts may leave unnamed.
QString subject_summary(const ConfirmingIntent& intent,
                        const IntegrationConfirmationViewModel& plan, Locale locale) {
    const auto summary = catalog::summary(intent.method);
    // An intent without a catalog summary still gets its plan offered, just with an empty summary.
    if (!summary) {
        return {};
    }
    // The placeholder is made from the intent's parameter name. For DeleteContact it is
    // "${contact}", so a title "Delete ${contact}" and a contact named Ada give "Delete Ada". The
    // name goes in after the title's text for the locale has been chosen, and each occurrence of
    // the placeholder is replaced.
    return QString::fromStdString(title_text(*summary, locale))
        .replace(QStringLiteral("${%1}").arg(QString::fromUtf8(
                     intent.subject.data(), static_cast<qsizetype>(intent.subject.size()))),
                 QString::fromStdString(subject_name(plan.consequences)));
}

// The value under "confirmation" is the token that the caller passes back as the first argument of
// Confirm or Decline.
QVariantMap offered(const IntegrationConfirmationViewModel& plan, const QString& summary) {
    const auto q = [](const std::string& text) { return QString::fromStdString(text); };
    return {{QStringLiteral("confirmation"), q(plan.confirmation)},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("prompt"), q(confirmation_prompt(plan))},
            {QStringLiteral("confirmLabel"), q(plan.confirm_label)},
            {QStringLiteral("cancelLabel"), q(plan.cancel_label)},
            {QStringLiteral("destructive"), plan.destructive}};
}

void install_request(IntentsService& service, IntegrationClient& client, Locale locale,
                     const std::shared_ptr<PendingPlans>& plans, const ConfirmingIntent& intent) {
    // Looked up once at installation and dereferenced on each call, so every row of the table
    // needs a declaration in the catalog.
    const auto* declared = catalog::find_intent(intent.method);
    // The handler holds the client by reference, so the client must outlive it. The plans are held
    // by shared pointer, and the intent is a row of the static table.
    service.handle(
        std::string(catalog::intents_interface), std::string(intent.method),
        [&client, locale, plans, &intent, declared](const QVariantList& values,
                                                    const CallReply& reply) {
            IntentArguments arguments(*declared, values);
            auto subject = arguments.text(intent.subject);
            // An unusable argument, a missing one and a text that is no identifier all end in the
            // same NotFound refusal.
            auto command = subject && *subject ? intent.command(**subject) : std::nullopt;
            if (!command) {
                reply.fail(refusal(Rejected::NotFound, locale));
                return;
            }
            const auto target = intent.target(*command);
            // The identifier as the core writes it, to compare with the plan's.
            const auto canonical = orvella::visit(
                [](const auto& chosen) {
                    if constexpr (requires { chosen.contact; }) {
                        return chosen.contact.as_str();
                    } else {
                        return chosen.action.as_str();
                    }
                },
                target.value);
            // The command is moved away here, which is why the target and the identifier were
            // taken from it beforehand. The callback carries its own copies because the answer may
            // come after this handler has returned.
            client.command(
                std::move(*command), [&intent, locale, plans, arguments, target, canonical,
                                      reply](Result<Answer, IntentError> answer) {
                    if (!answer) {
                        reply.fail(answer.error());
                        return;
                    }
                    // A direct result would not count as success at this step: anything but a plan
                    // goes to confirmation_rejection.
                    const auto* required = get_if<Answer::ConfirmationRequired>(&answer->value);
                    if (required == nullptr) {
                        reply.fail(confirmation_rejection(*answer, locale));
                        return;
                    }
                    const auto& plan = *required->confirmation;
                    const auto* planned = intent.planned(plan.consequences);
                    // A plan of another kind or about another item is refused, so the person is
                    // never asked to approve something the call did not name.
                    if (planned == nullptr || *planned != canonical) {
                        reply.fail(refusal(Rejected::Unavailable, locale));
                        return;
                    }
                    std::optional<ContactNextAction> next_action;
                    // Settled before the plan is kept, so a call that lacks a value leaves no
                    // pending entry, and the repeated call asks the core for a plan again.
                    if (const auto* question = intent.next_action(plan.consequences)) {
                        auto chosen = chosen_next_action(arguments, *question, locale);
                        if (!chosen) {
                            reply.fail(chosen.error());
                            return;
                        }
                        next_action = std::move(chosen).value();
                    }
                    ORVELLA_LOG_DEBUG(capabilities::log_category::integration, intent.asking);
                    // Kept before the reply goes out, so that a Confirm sent as soon as the token
                    // arrives finds its entry.
                    plans->keep(plan.confirmation, {&intent, canonical, target, next_action});
                    reply.answer({offered(plan, subject_summary(intent, plan, locale))});
                });
        });
}

void install_answers(IntentsService& service, IntegrationClient& client, Locale locale,
                     const std::shared_ptr<PendingPlans>& plans) {
    service.handle(
        std::string(catalog::intents_interface), "Confirm",
        [&client, locale, plans](const QVariantList& values, const CallReply& reply) {
            // Reading by value(0) gives a default for an empty list, so a call without arguments
            // does not index past its end.
            const auto token = values.value(0).toString().toStdString();
            // Taken before the request is sent: a second Confirm with this token is refused even
            // while the first still waits, and a failed attempt cannot be repeated with the same
            // token.
            auto pending = plans->take(token);
            auto confirmation = ConfirmationIdValue::from_str(token);
            if (!pending || !confirmation) {
                reply.fail(refusal(expired, locale));
                return;
            }
            // The event builder borrows `pending` and `confirmation` from this handler's frame, so
            // the client has to call it before `request` returns. The answer callback has its own
            // copy of the pending plan.
            client.request(
                [&pending, &confirmation](const integration::request::RequestIdValue& id) {
                    return IntegrationEvent{IntegrationEvent::Confirm{
                        id, *confirmation, pending->target, pending->next_action}};
                },
                [pending = *pending, locale, reply](Result<Answer, IntentError> answer) {
                    if (!answer) {
                        reply.fail(answer.error());
                    } else if (auto result = pending.intent->result(*answer, pending.subject)) {
                        reply.answer({*result});
                    } else if (holds_alternative<Answer::ConfirmationRequired>(answer->value)) {
                        // The core planned again instead of carrying the change out. The new plan
                        // is not put in `plans`, so nobody can confirm consequences they have not
                        // been shown.
                        reply.fail(refusal(impact_changed, locale));
                    } else {
                        reply.fail(confirmation_rejection(*answer, locale));
                    }
                });
        });
    service.handle(std::string(catalog::intents_interface), "Decline",
                   [plans](const QVariantList& values, const CallReply& reply) {
                       // The outcome of take is not looked at, so declining an unknown or already
                       // used token is answered like any other.
                       plans->take(values.value(0).toString().toStdString());
                       reply.answer({});
                   });
}

}  // namespace

// The tests run from the most specific text to the most general: a changed plan, a reason the core
// named, an expired confirmation, and last whatever `rejected` picks.
IntentError confirmation_rejection(const Answer& answer, Locale locale) {
    if (holds_alternative<Answer::ConfirmationRequired>(answer.value)) {
        return refusal(impact_changed, locale);
    }
    if (auto known = known_refusal(answer, locale)) {
        return std::move(*known);
    }
    if (expired_answer(answer)) {
        return refusal(expired, locale);
    }
    return refusal(rejected(answer), locale);
}

std::string confirmation_prompt(const IntegrationConfirmationViewModel& plan) {
    // The separators are added unconditionally, so an empty message leaves four line feeds between
    // the title and the impact summary.
    return plan.title + "\n\n" + plan.message + "\n\n" + plan.impact_summary;
}

void install_confirmation_intents(IntentsService& service, IntegrationClient& client,
                                  Locale locale) {
    // One store for all handlers, because Confirm and Decline receive a token alone and must find
    // plans kept by any of the requests. It lives as long as a handler holds it.
    const auto plans = std::make_shared<PendingPlans>();
    // The loop variable has to stay a reference: handlers keep the row's address, and a copy would
    // be gone after each pass.
    for (const auto& intent : confirming_intents) {
        install_request(service, client, locale, plans, intent);
    }
    install_answers(service, client, locale, plans);
}

}  // namespace orvella::kit::intents
