/*
 * Runs one form for two cases, adding a contact and editing a stored one, kept as the Add and Edit
 * alternatives of the workflow. Events change the form through update; Save builds a
 * ContactCommit, which is a full Create for an add and a set of patches against the baseline for
 * an edit. The commit then travels with its workflow as an attempt, which can be turned into a
 * command request, while the commit itself can be applied to a store. The avatar change is kept in
 * the workflow, outside the commit, and is read from there when the request or an avatar event is
 * built.
 */
#include "app/core/workspace_activity/workflows/contact/contact_workflow.hpp"

#include <utility>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/state_machine/route.hpp"
#include "lib/log/log.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::workflows::contact {

namespace {

constexpr const char* kContactWorkflowTarget = "workspace_activity::workflows::contact";

using Continuing = ContactWorkflowOutcome::Continuing;
using Completing = ContactWorkflowOutcome::Completing;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using forms::forms::text::field::Field;

// Whatever is not Changed becomes unchanged, and that includes Invalid. Callers have to rule out
// Invalid first, as changed_fields does, or a bad input would pass silently as no edit.
template <class T>
documents::OperationValue<T> patch_of(const user::ChangedField& change) {
    if (const auto* changed = orvella::get_if<user::ChangedField::Changed>(&change.value)) {
        return documents::OperationValue<T>::changed(changed->text);
    }
    return documents::OperationValue<T>::unchanged();
}

bool invalid(const user::ChangedField& change) {
    return orvella::holds_alternative<user::ChangedField::Invalid>(change.value);
}

// Gives the details form of either alternative by reference, so that update can handle name,
// context and group edits once for both.
form::ContactDetailsForm& details_of(ContactWorkflow& workflow) {
    if (auto* add = orvella::get_if<ContactWorkflow::Add>(&workflow.value)) {
        return add->form.details;
    }
    return orvella::get<ContactWorkflow::Edit>(workflow.value).form;
}

AvatarChange& avatar_of(ContactWorkflow& workflow) {
    if (auto* add = orvella::get_if<ContactWorkflow::Add>(&workflow.value)) {
        return add->avatar;
    }
    return orvella::get<ContactWorkflow::Edit>(workflow.value).avatar;
}

// The create commit of an add workflow, or none after the warnings that say why.
std::optional<ContactCommit> add_commit(const ContactWorkflow::Add& add,
                                        temporal::date::Date today) {
    // Resolved first, so a next action without a result ends the commit before the details are
    // looked at.
    const auto next = add.form.next_action.resolve(today);
    if (!next) {
        return std::nullopt;
    }
    const auto& details = add.form.details;
    if (!details.group) {
        ORVELLA_LOG_WARN(kContactWorkflowTarget, "contact group missing at commit");
        return std::nullopt;
    }
    // The report covers the three text fields but not the group, which is why the group has its
    // own check above.
    auto report = details.validation_report();
    if (!report.errors().empty()) {
        ORVELLA_LOG_WARN(kContactWorkflowTarget,
                         "contact details invalid at commit: " + validation::to_string(report));
        return std::nullopt;
    }
    // The report only says whether the texts pass their rules; the commit needs the trimmed,
    // resolved values, and resolving can fail by itself. Each field therefore gets its own check
    // and warning.
    auto first_name = details.first_name.resolved_trimmed_text();
    if (!first_name) {
        ORVELLA_LOG_WARN(kContactWorkflowTarget,
                         "contact first name invalid after report validation: " +
                             forms::forms::text::field::to_string(first_name.error()));
        return std::nullopt;
    }
    auto last_name = details.last_name.resolved_trimmed_text();
    if (!last_name) {
        ORVELLA_LOG_WARN(kContactWorkflowTarget,
                         "contact last name invalid after report validation: " +
                             forms::forms::text::field::to_string(last_name.error()));
        return std::nullopt;
    }
    auto context = details.context.resolved_trimmed_text();
    if (!context) {
        ORVELLA_LOG_WARN(kContactWorkflowTarget,
                         "contact context invalid after report validation: " +
                             forms::forms::text::field::to_string(context.error()));
        return std::nullopt;
    }
    using Choice = commands::entry::NextActionChoice;
    // Unchanged is just a starting value: both branches below replace it, so a Create built here
    // holds either Event or Defer. as_command_request relies on that.
    Choice choice{Choice::Unchanged{}};
    if (const auto* event =
            orvella::get_if<next_action_form::ResolvedNextAction::Event>(&next->value)) {
        choice = Choice{Choice::Event{event->name.as_str(), event->date}};
    } else {
        choice = Choice{Choice::Defer{
            orvella::get<next_action_form::ResolvedNextAction::Defer>(next->value).date}};
    }
    // details is a reference into the form, so the group is copied; the has-value check above
    // makes the dereference valid.
    return ContactCommit{ContactCommit::Create{std::move(*first_name), std::move(*last_name),
                                               std::move(*context), *details.group,
                                               std::move(choice)}};
}

std::optional<ContactCommit> edit_commit(const ContactWorkflow::Edit& edit) {
    // Without the baseline there is nothing to compare the fields with. ContactWorkflow::edit sets
    // it.
    if (!edit.form.baseline) {
        ORVELLA_LOG_WARN(kContactWorkflowTarget, "contact edit form did not retain its baseline");
        return std::nullopt;
    }
    // The error is the name of the failing field, put into the warning: "last name" gives "contact
    // edit last name invalid at commit".
    auto patches = edit.form.changed_fields(*edit.form.baseline);
    if (!patches) {
        ORVELLA_LOG_WARN(kContactWorkflowTarget,
                         "contact edit " + patches.error() + " invalid at commit");
        return std::nullopt;
    }
    return ContactCommit{ContactCommit::Update{std::move(*patches), edit.contact_id}};
}

}  // namespace

namespace form {

// Compares the form with the baseline field by field and stops at the first problem, in the order
// group, first name, last name, context. The result is either patches for the whole form or the
// name of that one field, never a partial set.
Result<ContactUpdatePatches, std::string> ContactDetailsForm::changed_fields(
    const ContactDetailsBaseline& from) const {
    if (!group) {
        return Unexpected(std::string("group"));
    }
    const auto first = user::changed_field(first_name, from.first_name);
    if (invalid(first)) {
        return Unexpected(std::string("first name"));
    }
    const auto last = user::changed_field(last_name, from.last_name);
    if (invalid(last)) {
        return Unexpected(std::string("last name"));
    }
    const auto about = user::changed_field(context, from.context);
    if (invalid(about)) {
        return Unexpected(std::string("context"));
    }
    // The values are positional: first name, last name, group, context. All three texts are known
    // not to be Invalid by now, as patch_of needs. With only the last name edited, the second
    // value is changed and the other three are unchanged.
    return ContactUpdatePatches{patch_of<std::string>(first), patch_of<std::string>(last),
                                *group != from.group
                                    ? documents::OperationValue<ContactGroup>::changed(*group)
                                    : documents::OperationValue<ContactGroup>::unchanged(),
                                patch_of<std::string>(about)};
}

// The rule for each text follows from the kind of its field, and the keys "first", "last" and
// "context" tell the entries apart in the report.
validation::ValidationReport ContactDetailsForm::validation_report() const {
    validation::ValidationReport report;
    report.validate_field("first", forms::forms::text::field::string_rule(first_name.kind()),
                          first_name.content().value);
    report.validate_field("last", forms::forms::text::field::string_rule(last_name.kind()),
                          last_name.content().value);
    report.validate_field("context", forms::forms::text::field::string_rule(context.kind()),
                          context.content().value);
    return report;
}

// The baseline decides which test applies. With one, the form is an edit and can be saved as soon
// as changed_fields succeeds, even when nothing differs, since patches that are all unchanged are
// still a result. Without one, it needs a group and a report free of errors.
bool ContactDetailsForm::can_save() const {
    if (baseline) {
        return changed_fields(*baseline).has_value();
    }
    return group.has_value() && validation_report().errors().empty();
}

}  // namespace form

// Edits and the group selection show their content in brackets; the other events give a fixed
// text, so a set avatar is named without its content.
std::string to_string(const ContactWorkflowEvent& event) {
    using E = ContactWorkflowEvent;
    using forms::forms::text::content::to_string;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::EditFirstName& e) {
                return "edit first name (" + to_string(e.content) + ")";
            },
            [](const E::EditLastName& e) {
                return "edit last name (" + to_string(e.content) + ")";
            },
            [](const E::EditContext& e) { return "edit context (" + to_string(e.content) + ")"; },
            [](const E::SelectGroup& e) {
                return "select group (" +
                       std::string(documents::people::group::to_string(e.group)) + ")";
            },
            [](const E::ChooseEvent&) { return std::string("choose event"); },
            [](const E::ChooseDefer&) { return std::string("choose defer"); },
            [](const E::EditEventName& e) {
                return "edit event name (" + to_string(e.content) + ")";
            },
            [](const E::EditDate& e) {
                return "edit date (" + forms::forms::date::date_picker::to_string(e.event) + ")";
            },
            [](const E::SetAvatar&) { return std::string("set avatar"); },
            [](const E::RemoveAvatar&) { return std::string("remove avatar"); },
            [](const E::Save&) { return std::string("save"); },
            [](const E::Cancel&) { return std::string("cancel"); }},
        event.value);
}

// Consumes the commit, whose texts are moved into the store operation. An error from the store is
// passed on as it is; on success the caller gets the contact's id, which for a Create is known
// only from the store's answer.
Result<documents::id::ContactId, domain::error::Error> ContactCommit::apply(
    WorkspaceStore& store, temporal::date::Date today) && {
    if (auto* update = orvella::get_if<Update>(&value)) {
        auto& patches = update->patches;
        // Patches go to the store as operation values, so a field marked unchanged reaches it as
        // such and not as a text to write.
        auto applied =
            store.apply_operation(domain::people::contact::update::UpdateContactOperation::patch(
                update->contact_id, std::move(patches.first_name), std::move(patches.last_name),
                std::move(patches.group), std::move(patches.context)));
        if (!applied) {
            return Unexpected(std::move(applied).error());
        }
        return update->contact_id;
    }
    auto& create = orvella::get<Create>(value);
    using Step = domain::people::contact::ContactNextStep;
    using Choice = commands::entry::NextActionChoice;
    // Planning for today is the fallback for a choice that is neither Event nor Defer. A Create
    // from add_commit holds one of those two, so its own date replaces this one.
    Step next{Step::PlanOn{today}};
    if (const auto* event = orvella::get_if<Choice::Event>(&create.next_action.value)) {
        next = Step{Step::Schedule{event->name, event->date}};
    } else if (const auto* defer = orvella::get_if<Choice::Defer>(&create.next_action.value)) {
        next = Step{Step::PlanOn{defer->date}};
    }
    // A Create has no contact id and no avatar, so both are passed as none. The picked avatar is
    // still in the workflow, where into_avatar_event can fetch it once the id is known.
    auto added = store.apply_operation(domain::people::contact::upsert::UpsertContactOperation{
        .first_name = std::move(create.first_name).into_string(),
        .last_name = std::move(create.last_name).into_string(),
        .context = std::move(create.context).into_string(),
        .next_action = std::move(next),
        .avatar = std::nullopt,
        .group = create.group,
        .today = today,
        .contact_id = std::nullopt,
        .replace_next_action = false});
    if (!added) {
        return Unexpected(std::move(added).error());
    }
    return added->contact_id;
}

// Fills the fields and the baseline from the same stored values, so changed_fields later measures
// the user's edits against what the form started with.
ContactWorkflow ContactWorkflow::edit(const documents::id::ContactId& contact_id,
                                      const documents::people::contact::ContactDocument& stored) {
    form::ContactDetailsForm details;
    details.first_name.set_content(TextContent{stored.first_name, ContentSource::System});
    details.last_name.set_content(TextContent{stored.last_name, ContentSource::System});
    details.context.set_content(TextContent{std::string(stored.context), ContentSource::System});
    // Baseline and group have to be set together with the fields: without the baseline, can_save
    // would apply the rules for adding and edit_commit would refuse to save.
    details.baseline = form::ContactDetailsBaseline{stored.first_name, stored.last_name,
                                                    std::string(stored.context), stored.group};
    details.group = stored.group;
    return ContactWorkflow{
        Edit{std::move(details), AvatarChange{AvatarChange::Unchanged{}}, contact_id}};
}

bool ContactWorkflow::can_save(temporal::date::Date today) const {
    if (const auto* edit = orvella::get_if<Edit>(&value)) {
        return edit->form.can_save();
    }
    const auto& add = orvella::get<Add>(value);
    // An add needs both halves, the details and a next action valid for today; an edit has no next
    // action, so its test above does not use today.
    return add.form.details.can_save() && add.form.next_action.is_valid(today);
}

// Called on an expiring workflow, because the avatar content is moved out of it. The contact id is
// a parameter, since an added contact gets its id only when it is stored, as the result of
// ContactCommit::apply.
std::optional<avatar::AvatarEvent> ContactWorkflow::into_avatar_event(
    const documents::id::ContactId& contact) && {
    const avatar::AvatarTarget target{
        avatar::AvatarTarget::Contact{domain_identifiers::ContactIdValue::from(contact)}};
    auto& change = avatar_of(*this);
    if (auto* set = orvella::get_if<AvatarChange::Set>(&change.value)) {
        return avatar::AvatarEvent{avatar::AvatarEvent::Set{target, std::move(set->content)}};
    }
    if (orvella::holds_alternative<AvatarChange::Remove>(change.value)) {
        return avatar::AvatarEvent{avatar::AvatarEvent::Remove{target}};
    }
    // Neither Set nor Remove means the avatar was left alone, so there is no event to send.
    return std::nullopt;
}

// Takes the workflow by value and hands it back in each Continuing outcome. Cancel and Save are
// settled first; what follows deals only with edits of the form.
ContactWorkflowOutcome update(ContactWorkflow workflow, ContactWorkflowEvent event,
                              temporal::date::Date today) {
    using E = ContactWorkflowEvent;
    if (orvella::holds_alternative<E::Cancel>(event.value)) {
        return Completing::rendering(
            ContactWorkflowTransition{ContactWorkflowTransition::Cancelled{}});
    }
    if (orvella::holds_alternative<E::Save>(event.value)) {
        auto* add = orvella::get_if<ContactWorkflow::Add>(&workflow.value);
        // Commits are built from a workflow that is only read, so a refused save below can return
        // it with the user's input intact.
        auto commit = add != nullptr
                          ? add_commit(*add, today)
                          : edit_commit(orvella::get<ContactWorkflow::Edit>(workflow.value));
        if (!commit) {
            ORVELLA_LOG_WARN(
                kContactWorkflowTarget,
                add != nullptr
                    ? "contact save fired while invalid; the view should gate Save on can_save"
                    : "contact edit save fired while invalid; the view should gate Save");
            return Continuing::rendering(std::move(workflow));
        }
        // The attempt keeps the workflow beside the commit because as_command_request takes the
        // avatar from it.
        auto saved = workflow;
        return Completing::rendering(ContactWorkflowTransition{
            ContactWorkflowTransition::Saved{std::make_unique<ContactCommitAttempt>(
                ContactCommitAttempt{std::move(saved), std::move(*commit)})}});
    }
    // These four events concern the next action, which only the Add alternative has.
    const bool next_step_event = orvella::holds_alternative<E::ChooseEvent>(event.value) ||
                                 orvella::holds_alternative<E::ChooseDefer>(event.value) ||
                                 orvella::holds_alternative<E::EditEventName>(event.value) ||
                                 orvella::holds_alternative<E::EditDate>(event.value);
    auto* add = orvella::get_if<ContactWorkflow::Add>(&workflow.value);
    // This guard is what makes it valid to use add without a check in the four next-action cases
    // below. A refused event leaves the workflow as it was and reports an invalid route in place
    // of a render.
    if (next_step_event && add == nullptr) {
        auto refused = state_machine::route::invalid<runtime::Never>(
            "next-action event arrived while editing contact details");
        return Continuing{std::move(workflow), std::move(refused)};
    }
    // Both details and add point into workflow, so it must not be moved or given another
    // alternative before the visit is done.
    auto& details = details_of(workflow);
    // The empty last case only completes the visit for Save and Cancel, which have already
    // returned.
    orvella::visit(
        orvella::Overloaded{
            [&](E::EditFirstName& e) { details.first_name.set_content(std::move(e.content)); },
            [&](E::EditLastName& e) { details.last_name.set_content(std::move(e.content)); },
            [&](E::EditContext& e) { details.context.set_content(std::move(e.content)); },
            [&](E::SelectGroup& e) { details.group = e.group; },
            [&](E::ChooseEvent&) { add->form.next_action.choose_event(); },
            [&](E::ChooseDefer&) { add->form.next_action.choose_defer(); },
            [&](E::EditEventName& e) {
                add->form.next_action.set_event_name(std::move(e.content));
            },
            [&](E::EditDate& e) {
                // The date edit is wrapped as an event of the next-action form, which needs today
                // to process it.
                add->form.next_action.update(
                    {next_action_form::NextActionFormEvent::EditDate{e.event}}, today);
            },
            [&](E::SetAvatar& e) {
                // Replaces the earlier avatar change, so the last of several set and remove events
                // is the one that counts.
                avatar_of(workflow) = {AvatarChange::Set{std::move(e.content)}};
            },
            [&](E::RemoveAvatar&) { avatar_of(workflow) = {AvatarChange::Remove{}}; },
            [](auto&) {}},
        event.value);
    return Continuing::rendering(std::move(workflow));
}

// Builds the request from copies, leaving the attempt intact. Expects a Create to hold an Event or
// a Defer choice, as add_commit makes it.
orvella::commands::request::CommandRequest ContactCommitAttempt::as_command_request() const {
    using Request = orvella::commands::request::CommandRequest;
    using domain::date_value::DateValue;
    // Add and Edit both have an avatar member, so one generic lambda serves them, and either
    // request below carries the result.
    const auto avatar = orvella::visit(
        [](const auto& opened) { return user::to_avatar_edit(opened.avatar); }, workflow.value);
    if (const auto* update = orvella::get_if<ContactCommit::Update>(&commit.value)) {
        const auto& patches = update->patches;
        // Positional again, but here the context comes before the group, the reverse of their
        // order in changed_fields.
        return {Request::UpdateContact{
            {domain_identifiers::ContactIdValue::from(update->contact_id), patches.first_name,
             patches.last_name, patches.context, patches.group, avatar}}};
    }
    const auto& create = orvella::get<ContactCommit::Create>(commit.value);
    using Choice = commands::entry::NextActionChoice;
    using NextAction = orvella::commands::add_contact::ContactNextAction;
    // A placeholder that both branches replace, with a schedule for an event or the deferred date
    // for a plan.
    NextAction next{NextAction::PlanOn{}};
    if (const auto* event = orvella::get_if<Choice::Event>(&create.next_action.value)) {
        next = NextAction{NextAction::Schedule{event->name, DateValue::from(event->date)}};
    } else {
        next = NextAction{NextAction::PlanOn{
            DateValue::from(orvella::get<Choice::Defer>(create.next_action.value).date)}};
    }
    return {Request::AddContact{{create.first_name.as_str(), create.last_name.as_str(),
                                 create.context.as_str(), create.group, std::move(next), avatar}}};
}

}  // namespace orvella::workspace_activity::workflows::contact
