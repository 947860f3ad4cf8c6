#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"

#include <memory>
#include <string>

#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_queries.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"

namespace orvella::kit::intents {
namespace {

namespace cat = catalog;

QString view_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString title_of(const cat::Title& title, localization::Locale locale) {
    return QString::fromStdString(title_text(title, locale));
}

// What the window shows for an entity: its display properties joined by one space.
QString entity_label(std::string_view entity, const QVariantMap& properties) {
    QStringList parts;
    for (const auto property : cat::display_properties(entity)) {
        if (const auto value = properties.value(view_text(property)).toString(); !value.isEmpty()) {
            parts.push_back(value);
        }
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

std::optional<Question> question_for(std::string_view method, std::string_view parameter,
                                     localization::Locale locale) {
    const auto* intent = cat::find_intent(method);
    if (intent == nullptr) {
        return std::nullopt;
    }
    for (const auto& candidate : intent->parameters) {
        if (candidate.name != parameter || candidate.kind == cat::Kind::Flag ||
            candidate.kind == cat::Kind::File) {
            continue;
        }
        Question question{title_of(intent->title, locale),
                          title_of(candidate.title, locale),
                          candidate.kind,
                          candidate.kind == cat::Kind::Entity ? candidate.values : "",
                          {},
                          title_of({"components.date.done", "Done"}, locale),
                          title_of({"components.date.cancel", "Cancel"}, locale)};
        if (const auto* choices = cat::enumeration(candidate)) {
            const auto cases = view_text(choices->cases).split(QLatin1Char('|'));
            for (qsizetype i = 0; i < cases.size(); ++i) {
                const auto index = static_cast<std::size_t>(i);
                question.choices.push_back({cases[i], index < choices->titles.size()
                                                          ? title_of(choices->titles[index], locale)
                                                          : cases[i]});
            }
        }
        return question;
    }
    return std::nullopt;
}

void install_questions(IntentsService& service, IntegrationClient& client,
                       localization::Locale locale, ShowQuestion show) {
    service.handle(
        std::string(cat::intents_interface), "Ask",
        [&client, locale, show = std::move(show)](const QVariantList& arguments,
                                                  const CallReply& reply) {
            const auto method = arguments.value(0).toString().toStdString();
            const auto name = arguments.value(1).toString().toStdString();
            auto question = question_for(method, name, locale);
            if (!question) {
                reply.fail(refusal(Rejected::InvalidInput, locale));
                return;
            }
            auto answered = [reply](std::optional<QString> value) {
                if (value) {
                    reply.answer({*value});
                } else {
                    reply.fail({IntentError::Cancelled{}});
                }
            };
            if (question->kind != cat::Kind::Entity) {
                show(std::move(*question), std::move(answered));
                return;
            }
            const auto entity = question->entity;
            entities_matching(
                client, entity, QString(), locale,
                [reply, show, entity, question = std::move(*question),
                 answered = std::move(answered)](Result<Entities, IntentError> found) mutable {
                    if (!found) {
                        reply.fail(found.error());
                        return;
                    }
                    for (const auto& properties : *found) {
                        question.choices.push_back(
                            {properties.value(QStringLiteral("id")).toString(),
                             entity_label(entity, properties)});
                    }
                    show(std::move(question), std::move(answered));
                });
        });
}

}  // namespace orvella::kit::intents
