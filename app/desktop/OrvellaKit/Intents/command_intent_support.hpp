// What the intents that change the workspace share: turning their parameter values into the
// command vocabulary's payload values, and turning an answer other than the awaited one into one
// keyed refusal. Pure functions.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/commands/avatar.hpp"
#include "app/core/commands/request/work_payloads.hpp"
#include "app/core/documents/people/group.hpp"
#include "app/core/domain/concrete_operation_value/operation_values.hpp"
#include "app/core/domain/date_value/date_value.hpp"
#include "app/core/domain/people/group/group_name.hpp"
#include "app/core/validation/free_text.hpp"
#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/render_mailbox.hpp"
#include "lib/result/result.hpp"

namespace orvella::kit::intents {

// Why a command intent fails, in its own words: a value it cannot use, or what the core answered.
enum class Rejected {
    NotFound,
    UnsavedEdits,
    InvalidInput,
    DuplicateAction,
    EntryCompleted,
    NextActionRequired,
    NextActionLocked,
    RecurrenceRequired,
    Unavailable,
    GroupNameTaken,
    AvatarTooLarge,
    AvatarNotAnImage,
    AvatarTooManyPixels,
};

catalog::Title title(Rejected rejected);
// The refusal under the title's key with its text in `locale`.
IntentError refusal(const catalog::Title& title, localization::Locale locale);
IntentError refusal(Rejected rejected, localization::Locale locale);
// The invalid-input refusal that names the value refused: "The value of " the field, the words
// saying why, then the advice in `locale`. The service names the field as its caller knows it
// when it answers (CallReply::fail).
IntentError named_refusal(std::string_view field, std::string_view words,
                          localization::Locale locale);
// "is too long", "holds a control character", …: why a free text is refused.
std::string_view refusal_words(validation::TextRefusal refusal);
// "is required", "is too long", …: why a group name is refused.
std::string_view group_name_words(domain::people::group_name::GroupNameRefusal refusal);
// A text a caller searches with holds one line under the free-text rule once trimmed; otherwise
// the refusal naming `field`.
std::optional<IntentError> search_refusal(std::string_view field, const QString& text,
                                          localization::Locale locale);
inline Unexpected<IntentError> refuse(Rejected rejected, localization::Locale locale) {
    return Unexpected(refusal(rejected, locale));
}

// The refusal a caller answers by giving the parameter `name` a value and running the intent
// again; `question` says what is asked, the parameter's title when empty.
IntentError needs_value(std::string_view name, const std::string& question,
                        localization::Locale locale);

// "align", "partner", "guide" or "network", exactly; anything else is not found.
Result<documents::people::group::ContactGroup, Rejected> group(std::string_view id);
// A file sets the avatar with its bytes and its name's extension in lower case, left out when it
// could not name a file; `remove` without a file removes it; both at once are refused. A file
// larger than the core stores, not a readable image, or of more pixels than a photo has is
// refused here, before the core prepares or uploads anything.
Result<commands::avatar::AvatarEdit, Rejected> avatar(const std::optional<FileArgument>& file,
                                                      bool remove);
// One-time on `date`, or recurring from it when a repeat text is given (passed on untrimmed); a
// blank repeat text, or an end without one, needs a repeat pattern.
Result<commands::add_action::ActionSchedule, Rejected> schedule(
    const domain::date_value::DateValue& date, const std::optional<std::string>& repeats,
    const std::optional<domain::date_value::DateValue>& ending);
// Absent leaves the text unchanged; present, even empty, changes it.
domain::concrete_operation_value::TextOperationValue text(std::optional<std::string> value);

// Whether the text holds more than white space and line breaks.
bool has_text(const std::optional<std::string>& value);

// The refusal of an answer other than the awaited one.
Rejected rejected(const Answer& answer);
// As `rejected`, except that a group name already taken says so.
Rejected group_edit_rejected(const Answer& answer);

}  // namespace orvella::kit::intents
