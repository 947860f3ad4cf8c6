/*
 * Turns one missing intent parameter into a question and answers the bus call that needs it. The
 * handler first builds the question from the catalogue alone, then gives the desk a prepare step
 * to run when the question's turn comes. That step may make two reads, one after the other: the
 * item named by the given values, for the title, then the list of an entity parameter, for the
 * choices. Both are asynchronous, so the client and the catalogue entry, held by reference, must
 * stay valid until the prepared callback has been called.
 */
#include "app/desktop/OrvellaKit/Intents/parameter_question.hpp"

#include <QDBusArgument>
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_queries.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_titles.hpp"
#include "app/desktop/OrvellaKit/Intents/intents_service.hpp"
#include "app/desktop/OrvellaKit/Intents/question_desk.hpp"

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
        // Empty or missing properties are left out, so they add no stray space: "Ada", "" and
        // "Lovelace" give "Ada Lovelace".
        if (const auto value = properties.value(view_text(property)).toString(); !value.isEmpty()) {
            parts.push_back(value);
        }
    }
    return parts.join(QLatin1Char(' '));
}

// The first entity parameter of the intent given a value: the item the question is about.
std::optional<std::pair<std::string_view, std::string>> asked_about(const cat::Intent& intent,
                                                                    const QVariantMap& given) {
    // The order of the intent's parameters decides which item is named, not the order of the map,
    // which is sorted by key. An empty value counts as not given.
    for (const auto& parameter : intent.parameters) {
        if (parameter.kind != cat::Kind::Entity) {
            continue;
        }
        if (const auto value = given.value(view_text(parameter.name)).toString();
            !value.isEmpty()) {
            return std::pair{parameter.values, value.toStdString()};
        }
    }
    return std::nullopt;
}

}  // namespace

QString question_title(const cat::Intent& intent, std::string_view shortcut, const QString& item,
                       localization::Locale locale) {
    auto title = title_of(intent.title, locale);
    for (const auto& candidate : cat::shortcuts()) {
        // An empty shortcut matches nothing, and a command word that belongs to another intent is
        // ignored; in both cases the intent's own title stays.
        if (!shortcut.empty() && candidate.command == shortcut &&
            candidate.intent_method == intent.method) {
            title = title_of(candidate.short_title, locale);
        }
    }
    return item.isEmpty() ? title : title + QStringLiteral(" — ") + item;
}

QString item_label(std::string_view entity, const QVariantMap& properties) {
    auto label = entity_label(entity, properties);
    // A subject equal to the label is left out, so an item shown by its subject alone does not
    // read "Tea (Tea)".
    if (const auto subject = properties.value(QStringLiteral("subject")).toString();
        !subject.isEmpty() && subject != label) {
        label += QStringLiteral(" (") + subject + QLatin1Char(')');
    }
    return label;
}

std::optional<Question> question_for(std::string_view method, std::string_view parameter,
                                     localization::Locale locale) {
    const auto* intent = cat::find_intent(method);
    if (intent == nullptr) {
        return std::nullopt;
    }
    for (const auto& candidate : intent->parameters) {
        // A flag or a file is passed over even when its name matches, so the loop runs out and the
        // caller gets no question.
        if (candidate.name != parameter || candidate.kind == cat::Kind::Flag ||
            candidate.kind == cat::Kind::File) {
            continue;
        }
        // These values fill Question by position and several neighbours are strings, so two of
        // them swapped would still compile and show the wrong text in the window. Keep them in the
        // order of the header's fields.
        Question question{
            title_of(intent->title, locale),
            title_of(candidate.title, locale),
            candidate.kind,
            candidate.kind == cat::Kind::Entity ? candidate.values : "",
            {},
            title_of({"components.date.done", "Done"}, locale),
            title_of({"components.date.cancel", "Cancel"}, locale),
            title_of({"components.question.value_required", "Enter a value to continue."}, locale)};
        if (const auto* choices = cat::enumeration(candidate)) {
            const auto cases = view_text(choices->cases).split(QLatin1Char('|'));
            for (qsizetype i = 0; i < cases.size(); ++i) {
                const auto index = static_cast<std::size_t>(i);
                // When there are fewer titles than cases, the case serves as its own label: cases
                // "a|b|c" with two titles show the third as "c". The value stays the untranslated
                // case, so the answer does not depend on the locale.
                question.choices.push_back({cases[i], index < choices->titles.size()
                                                          ? title_of(choices->titles[index], locale)
                                                          : cases[i]});
            }
        }
        return question;
    }
    return std::nullopt;
}

void install_questions(IntentsService& service, IntegrationClient& client, QuestionDesk& desk,
                       localization::Locale locale) {
    service.handle(
        std::string(cat::intents_interface), "Ask",
        [&client, &desk, locale](const QVariantList& arguments, const CallReply& reply) {
            // QVariantList::value gives an empty variant past the end of the list, so a call with
            // too few arguments reads as empty texts instead of reading out of bounds.
            const auto method = arguments.value(0).toString().toStdString();
            const auto name = arguments.value(1).toString().toStdString();
            const auto shortcut = arguments.value(2).toString().toStdString();
            // A map nested in a bus message can arrive as a QDBusArgument that is still to be
            // unpacked; qdbus_cast handles that as well as a plain map.
            const auto given = qdbus_cast<QVariantMap>(arguments.value(3));
            // A wait that is missing or not a number reads as 0 milliseconds; the desk caps a long
            // one.
            const auto wait = std::chrono::milliseconds(arguments.value(4).toUInt());
            auto question = question_for(method, name, locale);
            if (!question) {
                reply.fail(refusal(Rejected::InvalidInput, locale));
                return;
            }
            // The pointer can be followed without a check because question_for gives a question
            // only after the same lookup succeeded. The prepare step keeps this reference, not a
            // copy.
            const auto& intent = *cat::find_intent(method);
            question->title = question_title(intent, shortcut, {}, locale);
            desk.ask(
                reply, wait,
                [&client, &intent, shortcut, given, locale,
                 question = std::move(*question)](QuestionPrepared prepared) {
                    // The choices of an entity, then the question.
                    auto put = [&client, locale, prepared](Question asked) {
                        // Only an entity needs the core for its choices; the other kinds are
                        // complete as question_for built them.
                        if (asked.kind != cat::Kind::Entity) {
                            prepared(std::move(asked));
                            return;
                        }
                        // Taken out before `asked` is moved into the callback below: the order in
                        // which a call's arguments are evaluated is not fixed, so reading it from
                        // `asked` there could read a moved-from question.
                        const auto entity = asked.entity;
                        entities_matching(
                            client, entity, QString(), locale,
                            [prepared, entity, asked = std::move(asked)](
                                Result<Entities, IntentError> found) mutable {
                                // Without its list an entity question has nothing to pick from, so
                                // the error goes to the desk, which ends the question with it.
                                if (!found) {
                                    prepared(Unexpected(found.error()));
                                    return;
                                }
                                for (const auto& properties : *found) {
                                    asked.choices.push_back(
                                        {properties.value(QStringLiteral("id")).toString(),
                                         entity_label(entity, properties)});
                                }
                                prepared(std::move(asked));
                            });
                    };
                    const auto about = asked_about(intent, given);
                    if (!about) {
                        put(question);
                        return;
                    }
                    // The item the given values name, as the core has it now; the window goes
                    // without it when it cannot be read, since the intent says why once it runs.
                    entity_named(
                        client, about->first, about->second, locale,
                        [&intent, shortcut, locale, entity = about->first, question,
                         put = std::move(put)](Result<QVariantMap, IntentError> found) mutable {
                            // A failed read leaves the title set before the question joined the
                            // line, that of the shortcut or the intent.
                            if (found) {
                                question.title = question_title(intent, shortcut,
                                                                item_label(entity, *found), locale);
                            }
                            put(std::move(question));
                        });
                });
        });
}

}  // namespace orvella::kit::intents
