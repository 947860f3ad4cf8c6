// The intents that change the workspace with one command: each turns its call's arguments into a
// command (or refuses before anything is sent), sends it through the integration client and
// answers with the entity of the one answer it awaits, or with the refusal of any other answer.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/core/commands/request/command_request.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_arguments.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_results.hpp"

namespace orvella::kit::intents {

class IntentsService;
class IntegrationClient;

struct CommandIntent {
    std::string_view method;
    Result<commands::request::CommandRequest, IntentError> (*command)(const IntentArguments&,
                                                                      localization::Locale);
    // The result of the awaited answer; none for any other.
    IntentResult (*result)(const Answer&);
    IntentError (*rejection)(const Answer&, localization::Locale);
};

// The refusal `rejected` gives for the answer; a known reason said first.
IntentError rejection(const Answer& answer, localization::Locale locale);
// A refusal whose reason the core named, in the person's words: for a text refused or left blank
// where one is required, the refusal naming its field and why, then the invalid-input advice; for a
// picture, the window's text for one too large or one it cannot use; for a change the workspace's
// rules block, the reason as the windows say it. None for any other answer. Every command and
// confirmation intent's refusal starts with it, so a known reason never reaches the person as the
// unconfirmed change's text.
std::optional<IntentError> known_refusal(const Answer& answer, localization::Locale locale);

std::span<const CommandIntent> people_command_intents();
std::span<const CommandIntent> work_command_intents();

void install_command_intents(IntentsService& service, IntegrationClient& client,
                             localization::Locale locale);

}  // namespace orvella::kit::intents
