/*
 * Converts between what a caller supplies or reads and what the core understands. On the way in,
 * the group, avatar, schedule and text helpers build payload values or return a `Rejected`. On the
 * way out, an answer is reduced to a `Rejected`, which `title` maps to a key and an English text
 * and `refusal` turns into the localized error. Refusals that name a field skip that reduction and
 * put their own words before the general advice.
 */
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"

#include <QFileInfo>
#include <algorithm>
#include <utility>

#include "app/core/view/components/form/avatar_editor.hpp"
#include "app/desktop/OrvellaKit/Components/avatar_image_check.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_rows.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "app/desktop/OrvellaKit/Intents/value_refusal.hpp"

namespace orvella::kit::intents {
namespace {

using documents::people::group::ContactGroup;
using domain::people::group_name::GroupNameRefusal;
using integration::command::CommandFailure;

// The case is chosen by its type at compile time. A failure type not listed here ends in the last
// branch as Unavailable, so a new one compiles without a change but gets only the general text.
Rejected failure_rejected(const CommandFailure& failure) {
    return orvella::visit(
        []<class Case>(const Case&) {
            if constexpr (std::is_same_v<Case, CommandFailure::DuplicateOpenAction>) {
                return Rejected::DuplicateAction;
            } else if constexpr (std::is_same_v<Case, CommandFailure::GroupNameRefused> ||
                                 std::is_same_v<Case, CommandFailure::InvalidInput> ||
                                 std::is_same_v<Case, CommandFailure::TextRefused>) {
                // These three lose their detail here; a caller that wants the field or the reason
                // named has to look at the failure before calling this.
                return Rejected::InvalidInput;
            } else if constexpr (std::is_same_v<Case, CommandFailure::NotFound>) {
                return Rejected::NotFound;
            } else if constexpr (std::is_same_v<Case, CommandFailure::UnsavedEdits>) {
                return Rejected::UnsavedEdits;
            } else if constexpr (std::is_same_v<Case, CommandFailure::EntryCompleted>) {
                return Rejected::EntryCompleted;
            } else if constexpr (std::is_same_v<Case, CommandFailure::NextActionLocked> ||
                                 std::is_same_v<Case, CommandFailure::NextActionNotNeeded>) {
                return Rejected::NextActionLocked;
            } else if constexpr (std::is_same_v<Case, CommandFailure::NextActionRequired>) {
                return Rejected::NextActionRequired;
            } else {
                return Rejected::Unavailable;
            }
        },
        failure.value);
}

}  // namespace

catalog::Title title(Rejected rejected) {
    // There is no default branch, which lets a compiler warn when an enumerator has no text. The
    // return after the switch serves values outside the enumeration, with the same words as
    // Unavailable.
    switch (rejected) {
        case Rejected::NotFound:
            return {"app_intents.errors.not_found", "That item is no longer available."};
        case Rejected::UnsavedEdits:
            return {"app_intents.errors.unsaved_edits",
                    "Finish or discard your unsaved edits in Orvella first."};
        case Rejected::InvalidInput:
            return {"app_intents.errors.invalid_input", "Check the supplied values and try again."};
        case Rejected::DuplicateAction:
            return {"active.action.edit_failure.duplicate",
                    "An open action with the same individual, name, date, and schedule already "
                    "exists."};
        case Rejected::EntryCompleted:
            return {"app_intents.errors.entry_completed",
                    "This occurrence has a completed entry. Edit that entry instead."};
        case Rejected::NextActionRequired:
            return {"app_intents.errors.next_action_required",
                    "Choose a next action before completing this entry."};
        case Rejected::NextActionLocked:
            return {"app_intents.errors.next_action_locked",
                    "A next action already exists or is covered by other work."};
        case Rejected::RecurrenceRequired:
            return {"app_intents.errors.recurrence_required",
                    "Provide an English repeat pattern, such as \"every 2 weeks\"."};
        case Rejected::Unavailable:
            return {"app_intents.errors.unconfirmed_change",
                    "Check Orvella before retrying. This change could not be confirmed."};
        case Rejected::GroupNameTaken:
            return {"active.group.name_taken", "Another group already has that name."};
        case Rejected::AvatarTooLarge:
            return {"active.contact.avatar.too_large", "Choose a smaller image."};
        case Rejected::AvatarNotAnImage:
            return {"active.contact.avatar.invalid", "Choose a valid image file."};
        case Rejected::AvatarTooManyPixels:
            return {"app_intents.errors.avatar_too_many_pixels",
                    "Choose an image of at most 50 megapixels."};
    }
    return {"app_intents.errors.unconfirmed_change",
            "Check Orvella before retrying. This change could not be confirmed."};
}

IntentError refusal(const catalog::Title& title, localization::Locale locale) {
    // The key is the same in every locale, so callers can tell refusals apart by it; only the text
    // is translated.
    return {IntentError::Refused{std::string(title.key), title_text(title, locale)}};
}

IntentError refusal(Rejected rejected, localization::Locale locale) {
    return refusal(title(rejected), locale);
}

IntentError named_refusal(std::string_view field, std::string_view words,
                          localization::Locale locale) {
    // The error carries the key of the general invalid-input refusal, whichever field is named.
    const auto advice = title(Rejected::InvalidInput);
    // With the words "is too long" and the English advice this gives "is too long. Check the
    // supplied values and try again."
    auto rest = std::string(words) + ". " + title_text(advice, locale);
    auto text = catalog::value_refusal(field, rest);
    // The field and the rest are also kept apart from the finished text, so the sentence can be
    // built again under another field name. `rest` is moved only here, after the text has been
    // made from it.
    return {IntentError::Refused{std::string(advice.key), std::move(text),
                                 IntentError::RefusedValue{std::string(field), std::move(rest)}}};
}

// Each phrase continues a sentence that begins with the field, so it has no capital and no full
// stop; `named_refusal` adds the latter. The views point to literals and stay valid.
std::string_view refusal_words(validation::TextRefusal refusal) {
    using enum validation::TextRefusal;
    switch (refusal) {
        case InvalidUtf8:
            return "is not valid UTF-8";
        case TooLong:
            return "is too long";
        case Nul:
            return "holds a NUL character";
        case ControlCharacter:
            return "holds a control character";
        case LineBreak:
            return "holds a line break";
        case DirectionOverride:
            return "holds a text direction override";
    }
    return "is refused";
}

std::optional<IntentError> search_refusal(std::string_view field, const QString& text,
                                          localization::Locale locale) {
    // Trimming comes first, so a line break at either end does not count, while one between two
    // words is still there for the check.
    const auto refusal =
        validation::text_refusal(text.trimmed().toStdString(), validation::TextShape::Line);
    if (!refusal) {
        return std::nullopt;
    }
    return named_refusal(field, refusal_words(*refusal), locale);
}

// Phrased like `refusal_words`, to follow the name of a field.
std::string_view group_name_words(GroupNameRefusal refusal) {
    switch (refusal) {
        case GroupNameRefusal::Blank:
            return "is required";
        case GroupNameRefusal::MultipleLines:
            return "holds a line break";
        case GroupNameRefusal::TooLong:
            return "is too long";
        case GroupNameRefusal::Taken:
            return "is another group's name";
        case GroupNameRefusal::HiddenCharacters:
            return "holds a hidden character";
    }
    return "is refused";
}

IntentError needs_value(std::string_view name, const std::string& question,
                        localization::Locale locale) {
    auto text = question;
    // Without a question, the first intent in the catalog that declares a parameter of this name
    // lends its title. If several intents share the name, catalog order decides; if none has it,
    // the text stays empty.
    if (text.empty()) {
        for (const auto& intent : catalog::intents()) {
            const auto found =
                std::ranges::find(intent.parameters, name, &catalog::Parameter::name);
            if (found != intent.parameters.end()) {
                text = title_text(found->title, locale);
                break;
            }
        }
    }
    // The parameter is part of the key: for a parameter called "date" it is "NeedsValue.date",
    // which tells a caller what to supply without reading the text.
    return {IntentError::Refused{"NeedsValue." + std::string(name), std::move(text)}};
}

Result<ContactGroup, Rejected> group(std::string_view id) {
    if (const auto found = group_of_key(id)) {
        return *found;
    }
    return Unexpected(Rejected::NotFound);
}

Result<commands::avatar::AvatarEdit, Rejected> avatar(const std::optional<FileArgument>& file,
                                                      bool remove) {
    using commands::avatar::AvatarEdit;
    // Removal is settled first: with a file it contradicts itself and is refused, alone it removes
    // the picture. After this block a missing file can only mean that the avatar stays as it is.
    if (remove) {
        if (file) {
            return Unexpected(Rejected::InvalidInput);
        }
        return AvatarEdit{AvatarEdit::Remove{}};
    }
    if (!file) {
        return AvatarEdit{AvatarEdit::Unchanged{}};
    }
    // The bytes are checked before they are copied into the payload, so a refused file costs no
    // copy.
    if (const auto refused =
            avatar_image_refusal(file->bytes, view::components::form::kAvatarMaximumBytes)) {
        switch (*refused) {
            case AvatarImageRefusal::TooLarge:
                return Unexpected(Rejected::AvatarTooLarge);
            case AvatarImageRefusal::NotAnImage:
                return Unexpected(Rejected::AvatarNotAnImage);
            case AvatarImageRefusal::TooManyPixels:
                return Unexpected(Rejected::AvatarTooManyPixels);
        }
    }
    commands::avatar::AvatarContent content;
    content.bytes.assign(file->bytes.begin(), file->bytes.end());
    // Only the part after the last dot counts: "Photo.PNG" gives "png", "a.tar.gz" gives "gz", and
    // a name without a dot leaves the extension unset.
    if (const auto suffix = QFileInfo(file->name).suffix().toLower(); !suffix.isEmpty()) {
        // Only an extension the core can keep in a file name: it cannot read an event with any
        // other, and the picture needs none.
        if (auto extension = documents::assets::AssetContentExtension::from(suffix.toStdString())) {
            content.content_extension = extension.value().text();
        }
    }
    return AvatarEdit{AvatarEdit::Set{std::move(content)}};
}

Result<commands::add_action::ActionSchedule, Rejected> schedule(
    const domain::date_value::DateValue& date, const std::optional<std::string>& repeats,
    const std::optional<domain::date_value::DateValue>& ending) {
    using commands::add_action::ActionSchedule;
    // Present but blank differs from absent: "  " asks for a repetition without saying which and
    // is refused, while no value at all means a one-time action.
    if (repeats) {
        if (!has_text(repeats)) {
            return Unexpected(Rejected::RecurrenceRequired);
        }
        return ActionSchedule{ActionSchedule::Recurring{date, *repeats, ending}};
    }
    // Only a recurring action has an end, so an end date on its own is refused rather than
    // dropped.
    if (ending) {
        return Unexpected(Rejected::RecurrenceRequired);
    }
    return ActionSchedule{ActionSchedule::OneTime{date}};
}

domain::concrete_operation_value::TextOperationValue text(std::optional<std::string> value) {
    using domain::concrete_operation_value::TextOperationValue;
    // An empty string is still a value and so clears the text; only an absent one leaves it alone.
    return value ? TextOperationValue::changed(std::move(*value)) : TextOperationValue::unchanged();
}

bool has_text(const std::optional<std::string>& value) {
    // `QString` trims Unicode white space as well, so a text of no-break spaces counts as blank.
    return value && !QString::fromStdString(*value).trimmed().isEmpty();
}

Rejected rejected(const Answer& answer) {
    // An answer that is no command failure, yet not the awaited one either, says nothing certain
    // about the change and is reported as Unavailable.
    const auto* failed = get_if<Answer::CommandFailed>(&answer.value);
    return failed == nullptr ? Rejected::Unavailable : failure_rejected(failed->failure);
}

Rejected group_edit_rejected(const Answer& answer) {
    if (const auto* failed = get_if<Answer::CommandFailed>(&answer.value)) {
        // Only a taken name is picked out here. Another refused group name, such as a blank one,
        // goes on to `rejected` and comes back as InvalidInput.
        if (const auto* refused = get_if<CommandFailure::GroupNameRefused>(&failed->failure.value);
            refused != nullptr && refused->refusal == GroupNameRefusal::Taken) {
            return Rejected::GroupNameTaken;
        }
    }
    return rejected(answer);
}

}  // namespace orvella::kit::intents
