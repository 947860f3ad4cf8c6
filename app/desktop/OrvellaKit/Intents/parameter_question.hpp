// A value an intent needs that its caller could not ask for (a shortcut run from a launcher has no
// terminal): the intents service's `Ask(intent, parameter, shortcut, given, wait)` puts the
// parameter's question to the person in a small window of the application, with the choices the
// parameter takes, in their language, and answers with the value as the intent takes it; a
// cancelled question answers "Cancelled", one its caller stopped waiting for "TimedOut". The
// window is titled with what asks: the shortcut's title when a shortcut was run (its command
// word, else empty), else the intent's, followed by the item the values already given name
// ("Delete Action — Tea (Ada Lovelace)"), so two questions of two runs can be told apart. Main
// thread only.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/core/localization/locale.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::kit::intents {

class IntentsService;
class IntegrationClient;
class QuestionDesk;

// One value the person can pick: what the intent takes ("partner", an identifier, "mine") and
// what the window shows for it.
struct QuestionChoice {
    QString value;
    QString label;
};

struct Question {
    // The window's: the intent's or its shortcut's title, and the item asked about.
    QString title;
    // The parameter's title: what is asked.
    QString prompt;
    catalog::Kind kind = catalog::Kind::Text;
    // For an entity, its type ("Contact"), whose standard list gives the choices.
    std::string_view entity;
    // For an entity or a choice: what can be picked, in order.
    QList<QuestionChoice> choices;
    // The buttons' texts.
    QString answer;
    QString cancel;
    // Why the answer waits while a line of text is still empty.
    QString answer_needs_value;
};

// The question of the intent `method`'s parameter `parameter` in `locale`, without the choices of
// an entity (the core lists those); none when the intent has no such parameter, or it is a flag
// or a file.
std::optional<Question> question_for(std::string_view method, std::string_view parameter,
                                     localization::Locale locale);

// The window's title: the shortcut's title when `shortcut` is the command word of one of the
// intent's shortcuts, else the intent's; then " — " and `item` when there is one.
QString question_title(const catalog::Intent& intent, std::string_view shortcut,
                       const QString& item, localization::Locale locale);

// What the window names an item by: its display properties, then its subject in parentheses when
// it has one ("Tea (Ada Lovelace)").
QString item_label(std::string_view entity, const QVariantMap& properties);

// Answers `Ask` through the desk for as long as its caller says it waits: an entity's choices are
// the first page of its standard list, as the running core has it when the question's turn comes.
void install_questions(IntentsService& service, IntegrationClient& client, QuestionDesk& desk,
                       localization::Locale locale);

}  // namespace orvella::kit::intents
