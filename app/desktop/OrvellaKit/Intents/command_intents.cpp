#include "app/desktop/OrvellaKit/Intents/command_intents.hpp"

#include <string>

#include "app/desktop/OrvellaKit/Intents/integration_client.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"

namespace orvella::kit::intents {
namespace {

void install(IntentsService& service, IntegrationClient& client, localization::Locale locale,
             const CommandIntent& intent) {
    const auto* declared = catalog::find_intent(intent.method);
    service.handle(std::string(catalog::intents_interface), std::string(intent.method),
                   [&client, locale, &intent, declared](const QVariantList& arguments,
                                                        const CallReply& reply) {
                       auto command = intent.command(IntentArguments(*declared, arguments), locale);
                       if (!command) {
                           reply.fail(command.error());
                           return;
                       }
                       client.command(std::move(command).value(),
                                      [&intent, locale, reply](Result<Answer, IntentError> answer) {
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

IntentError rejection(const Answer& answer, localization::Locale locale) {
    return refusal(rejected(answer), locale);
}

void install_command_intents(IntentsService& service, IntegrationClient& client,
                             localization::Locale locale) {
    for (const auto& intent : people_command_intents()) {
        install(service, client, locale, intent);
    }
    for (const auto& intent : work_command_intents()) {
        install(service, client, locale, intent);
    }
}

}  // namespace orvella::kit::intents
