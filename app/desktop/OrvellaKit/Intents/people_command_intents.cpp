// The command intents about people: adding and editing a contact, editing a group and the user,
// and finishing the onboarding.
#include <utility>

#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"

namespace orvella::kit::intents {
namespace {

using commands::request::CommandRequest;
using localization::Locale;
using Built = Result<CommandRequest, IntentError>;
namespace add_contact = commands::add_contact;

// Builds a new contact together with its next step. The checks run in a fixed order, which decides
// what a caller hears first when several values are missing: the date, then the interaction if the
// step is scheduled, then the context. Each argument has two layers: a failed result means the
// value could not be read, an empty optional inside it means it was not given.
Built add(const IntentArguments& arguments, Locale locale) {
    auto step = arguments.choice("nextStep");
    auto date = arguments.day("nextDate");
    auto interaction = arguments.text("interaction");
    if (!step || !date || !interaction) {
        // The error reported is the first in the order step, date, interaction, matching the
        // condition above, so error() is called on a result that did fail.
        return refuse(!step ? step.error() : !date ? date.error() : interaction.error(), locale);
    }
    if (!*date) {
        return Unexpected(needs_value("nextDate", {}, locale));
    }
    // Planning on the date is the default, and a missing nextStep reads as "planLater". Only
    // "schedule" replaces it, and only then is the interaction needed; with "planLater" a given
    // interaction is not used.
    add_contact::ContactNextAction next{add_contact::ContactNextAction::PlanOn{**date}};
    if (step->value_or("planLater") == "schedule") {
        if (!has_text(*interaction)) {
            return Unexpected(needs_value("interaction", {}, locale));
        }
        next = {add_contact::ContactNextAction::Schedule{**interaction, **date}};
    }
    auto first = arguments.text("firstName");
    auto last = arguments.text("lastName");
    auto context = arguments.text("context");
    auto group_text = arguments.text("group");
    if (!first || !last || !context || !group_text) {
        return refuse(Rejected::InvalidInput, locale);
    }
    // The core keeps no contact without a context: asked for, rather than refused by the core.
    if (!has_text(*context)) {
        return Unexpected(needs_value("context", {}, locale));
    }
    // A missing group is passed on as empty text, so group() decides whether that is acceptable
    // and with which error.
    auto group_value = group(group_text->value_or(""));
    if (!group_value) {
        return refuse(group_value.error(), locale);
    }
    auto file = arguments.file("avatar");
    if (!file) {
        return refuse(file.error(), locale);
    }
    // The new picture and the wish to remove the old one are settled in one place, which can
    // refuse the pair.
    auto picture = avatar(*file, arguments.flag("removeAvatar"));
    if (!picture) {
        return refuse(picture.error(), locale);
    }
    // Names that were not given become empty texts; the context is known to hold text by now.
    return CommandRequest{
        CommandRequest::AddContact{{first->value_or(""), last->value_or(""), context->value_or(""),
                                    *group_value, std::move(next), std::move(*picture)}}};
}

// Edits an existing contact. Unlike adding one, it asks for no missing value, since a value left
// out is a field the caller did not mention.
Built update_contact(const IntentArguments& arguments, Locale locale) {
    auto contact = arguments.id<domain_identifiers::ContactIdValue>("contact");
    // An identifier that cannot be read and one that was not given end the same way, as not found.
    // Past this check both layers can be opened with `**contact`.
    if (!contact || !*contact) {
        return refuse(Rejected::NotFound, locale);
    }
    auto first = arguments.text("firstName");
    auto last = arguments.text("lastName");
    auto context = arguments.text("context");
    auto group_text = arguments.text("group");
    if (!first || !last || !context || !group_text) {
        return refuse(Rejected::InvalidInput, locale);
    }
    domain::concrete_operation_value::ContactGroupOperationValue group_edit;
    // The group edit keeps its default value unless a group was given. A given group that is not
    // recognised refuses the whole edit instead of being dropped.
    if (*group_text) {
        auto chosen = group(**group_text);
        if (!chosen) {
            return refuse(chosen.error(), locale);
        }
        group_edit = decltype(group_edit)::changed(*chosen);
    }
    auto file = arguments.file("avatar");
    if (!file) {
        return refuse(file.error(), locale);
    }
    auto picture = avatar(*file, arguments.flag("removeAvatar"));
    if (!picture) {
        return refuse(picture.error(), locale);
    }
    // text() receives the optional itself, not value_or(""), so a field left out can still be told
    // from one given as empty.
    return CommandRequest{
        CommandRequest::UpdateContact{{std::move(**contact), text(*first), text(*last),
                                       text(*context), group_edit, std::move(*picture)}}};
}

Built update_group(const IntentArguments& arguments, Locale locale) {
    auto group_text = arguments.text("group");
    // A group that cannot be read and one that is missing both become empty text, so the error
    // comes from group() in either case.
    auto chosen = group(group_text ? group_text->value_or("") : "");
    if (!chosen) {
        return refuse(chosen.error(), locale);
    }
    auto name = arguments.text("name");
    auto context = arguments.text("context");
    if (!name || !context) {
        return refuse(Rejected::InvalidInput, locale);
    }
    // Name and context travel in one request, and either may be absent.
    return CommandRequest{CommandRequest::UpdateGroup{{*chosen, text(*name), text(*context)}}};
}

Built update_user(const IntentArguments& arguments, Locale locale) {
    auto first = arguments.text("firstName");
    auto last = arguments.text("lastName");
    auto context = arguments.text("context");
    auto file = arguments.file("avatar");
    // A file that cannot be read is reported here as invalid input, together with the texts; the
    // contact builders pass on the file's own error.
    if (!first || !last || !context || !file) {
        return refuse(Rejected::InvalidInput, locale);
    }
    auto picture = avatar(*file, arguments.flag("removeAvatar"));
    if (!picture) {
        return refuse(picture.error(), locale);
    }
    return CommandRequest{CommandRequest::UpdateUser{
        {text(*first), text(*last), text(*context), std::move(*picture)}}};
}

// Each group with a context given, in the groups' order; an empty context is still given.
Built complete_onboarding(const IntentArguments& arguments, Locale locale) {
    auto check_in = arguments.day("checkInDate");
    if (!check_in) {
        return refuse(check_in.error(), locale);
    }
    // The date is the one value asked for; contexts may all be missing, which leaves the list
    // empty.
    if (!*check_in) {
        return Unexpected(needs_value("checkInDate", {}, locale));
    }
    commands::complete_onboarding::OnboardingCompletion completion{**check_in, {}};
    for (const auto& row : documents::people::group::kContactGroupTexts) {
        // This name hides the group() function inside the loop; here it is the group itself, not a
        // parsed text.
        const auto group = row.first;
        auto context = arguments.text(context_parameter(group));
        if (!context) {
            return refuse(context.error(), locale);
        }
        // Tests whether the context was given, not whether it has text. With three groups and
        // contexts for the first and third, the list holds two entries in that order.
        if (*context) {
            completion.contexts.push_back({group, **context});
        }
    }
    return CommandRequest{CommandRequest::CompleteOnboarding{std::move(completion)}};
}

// Two failures are turned into the step that is still to be done: a missing contact, for example,
// is answered with "Add Contact". The rest go to the shared rejection.
IntentError onboarding_rejection(const Answer& answer, Locale locale) {
    using integration::command::CommandFailure;
    if (const auto* failed = get_if<Answer::CommandFailed>(&answer.value)) {
        if (holds_alternative<CommandFailure::OnboardingNeedsProfile>(failed->failure.value)) {
            return refusal({"onboarding.next.user_context", "Add your context"}, locale);
        }
        if (holds_alternative<CommandFailure::OnboardingNeedsContact>(failed->failure.value)) {
            return refusal({"onboarding.people.add_first_contact", "Add Contact"}, locale);
        }
    }
    return rejection(answer, locale);
}

// A group's new name refused says which value and why; a name another group has, its own text.
IntentError group_rejection(const Answer& answer, Locale locale) {
    using integration::command::CommandFailure;
    // Reasons shared with other intents come first, so the checks below see only what
    // known_refusal did not name.
    if (auto named = known_refusal(answer, locale)) {
        return std::move(*named);
    }
    if (const auto* failed = get_if<Answer::CommandFailed>(&answer.value)) {
        if (const auto* name = get_if<CommandFailure::GroupNameRefused>(&failed->failure.value);
            name != nullptr &&
            name->refusal != domain::people::group_name::GroupNameRefusal::Taken) {
            return named_refusal("name", group_name_words(name->refusal), locale);
        }
    }
    return refusal(group_edit_rejected(answer), locale);
}

// The user's edit knows only known reasons, unsaved edits and invalid input; everything else is
// unconfirmed.
IntentError user_rejection(const Answer& answer, Locale locale) {
    using integration::command::CommandFailure;
    if (auto named = known_refusal(answer, locale)) {
        return std::move(*named);
    }
    // The starting value stands for each failure not singled out below, and for an answer that is
    // not a failed command.
    auto refused = Rejected::Unavailable;
    if (const auto* failed = get_if<Answer::CommandFailed>(&answer.value)) {
        if (holds_alternative<CommandFailure::UnsavedEdits>(failed->failure.value)) {
            refused = Rejected::UnsavedEdits;
        } else if (holds_alternative<CommandFailure::InvalidInput>(failed->failure.value)) {
            refused = Rejected::InvalidInput;
        }
    }
    return refusal(refused, locale);
}

}  // namespace

// Pairs each intent's name with the functions that build its request, read its result and word its
// rejection. The array is static because the span only points at it and is used after the return.
// UpdateGroupContext goes to update_group, which can change the name as well as the context.
std::span<const CommandIntent> people_command_intents() {
    static const std::array intents{
        CommandIntent{"AddContact", add, contact_result, rejection},
        CommandIntent{"CompleteOnboarding", complete_onboarding, done_result, onboarding_rejection},
        CommandIntent{"UpdateContact", update_contact, contact_result, rejection},
        CommandIntent{"UpdateGroupContext", update_group, group_result, group_rejection},
        CommandIntent{"UpdateUser", update_user, edited_user_result, user_rejection},
    };
    return intents;
}

}  // namespace orvella::kit::intents
