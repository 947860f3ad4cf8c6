/*
 * Registers a handler with the service for each people and work intent. A call passes through the
 * checks of its arguments and its group, is turned into a command and sent to the client, and the
 * answer becomes either the intent's result or a refusal. The steps run in that order and stop at
 * the first refusal, so the client is sent no command built from refused arguments.
 */
#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/core/integration/refusal_text.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/unknown_group.hpp"

namespace orvella::kit::intents {
namespace {

using integration::command::CommandFailure;

void install(IntentsService& service, IntegrationClient& client, localization::Locale locale,
             const CommandIntent& intent) {
    // Looked up once at installation and used by every call to read the arguments, so the intent's
    // method must be one the catalog declares.
    const auto* declared = catalog::find_intent(intent.method);
    // The handler keeps references to the client and the intent, not copies: both must last as
    // long as the service can call it.
    service.handle(std::string(catalog::intents_interface), std::string(intent.method),
                   [&client, locale, &intent, declared](const QVariantList& arguments,
                                                        const CallReply& reply) {
                       const IntentArguments read(*declared, arguments);
                       if (auto refused = read.refusal(locale)) {
                           reply.fail(*refused);
                           return;
                       }
                       // This refusal is given the client and the reply and answers the call
                       // itself, so the handler only has to stop here.
                       if (const auto unknown = unknown_group(*declared, read)) {
                           refuse_unknown_group(client, *unknown, locale, reply);
                           return;
                       }
                       auto command = intent.command(read, locale);
                       if (!command) {
                           reply.fail(command.error());
                           return;
                       }
                       // `reply` is captured by value because the callback may run after this
                       // handler has returned.
                       client.command(std::move(command).value(),
                                      [&intent, locale, reply](Result<Answer, IntentError> answer) {
                                          // Three outcomes, each with a single reply: no answer
                                          // from the client, an answer the intent accepts as its
                                          // result, or another answer, which the intent's own
                                          // `rejection` puts into words.
                                          if (!answer) {
                                              reply.fail(answer.error());
                                          } else if (auto result = intent.result(*answer)) {
                                              reply.answer({*result});
                                          } else {
                                              reply.fail(intent.rejection(*answer, locale));
                                          }
                                      });
                   });
}

}  // namespace

// Covers the failures that carry a detail worth telling, such as a reason, a field or a kind of
// storage error. Nothing is returned for the others, so that the caller can choose its own words
// for them.
std::optional<IntentError> known_refusal(const Answer& answer, localization::Locale locale) {
    const auto* failed = get_if<Answer::CommandFailed>(&answer.value);
    if (failed == nullptr) {
        return std::nullopt;
    }
    if (const auto* blocked = get_if<CommandFailure::Blocked>(&failed->failure.value)) {
        const auto said = integration::command::refusal_text(blocked->reason);
        return refusal({said.key, said.english}, locale);
    }
    if (const auto* text = get_if<CommandFailure::TextRefused>(&failed->failure.value)) {
        // The field comes from the core's failure and the reason from the shared phrases, so a
        // long text is reported as "is too long" under its field.
        return named_refusal(text->field, refusal_words(text->refusal), locale);
    }
    if (const auto* blank = get_if<CommandFailure::ValueRequired>(&failed->failure.value)) {
        return named_refusal(blank->field, "is required", locale);
    }
    if (const auto* unstored = get_if<CommandFailure::NotStored>(&failed->failure.value)) {
        // Only a full disk has its own advice; every other kind of storage failure gets the text
        // about the data folder.
        return refusal(unstored->kind == effects::storage::StorageFailureKind::DiskFull
                           ? catalog::Title{"app_intents.errors.disk_full",
                                            "Orvella couldn’t save this change because the disk "
                                            "is full. Free up some space and try again."}
                           : catalog::Title{"app_intents.errors.cannot_save",
                                            "Orvella couldn’t save this change because its data "
                                            "folder can’t be written to."},
                       locale);
    }
    if (const auto* picture = get_if<CommandFailure::AvatarRefused>(&failed->failure.value)) {
        // The window's texts for a picture it cannot use; the store's own words are for the log.
        return picture->too_large
                   ? refusal(Rejected::AvatarTooLarge, locale)
                   : refusal({"active.contact.avatar.error_title", "Couldn’t Use Image"}, locale);
    }
    return std::nullopt;
}

IntentError rejection(const Answer& answer, localization::Locale locale) {
    // The detailed refusal has to be tried first: `rejected` would reduce a blocked or unstored
    // change to Unavailable and a refused text to InvalidInput without its field.
    if (auto named = known_refusal(answer, locale)) {
        return std::move(*named);
    }
    return refusal(rejected(answer), locale);
}

void install_command_intents(IntentsService& service, IntegrationClient& client,
                             localization::Locale locale) {
    // `install` keeps a reference to each element, so both lists must hand out objects that
    // outlive these loops.
    for (const auto& intent : people_command_intents()) {
        install(service, client, locale, intent);
    }
    for (const auto& intent : work_command_intents()) {
        install(service, client, locale, intent);
    }
}

}  // namespace orvella::kit::intents
