// What a command line asks of the intents service: the subcommand's method and interface with its
// arguments in the method's order and shapes, how to print, and whether a confirmation is given in
// advance; or the help text; or why the line is wrong.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <string>
#include <variant>

#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

namespace orvella::cli {

struct Call {
    QString interface;
    QString method;
    QVariantList arguments;
    // The intent asks to confirm its plan first.
    bool confirms = false;
    bool json = false;
    bool yes = false;
};

struct Help {
    std::string text;
};

struct UsageError {
    std::string message;
};

using Invocation = std::variant<Call, Help, UsageError>;

// `arguments` without the program's name.
Invocation parse(const QStringList& arguments);

// Every intent with its parameters (option, title, what it takes, default), every entity query
// and every shortcut.
std::string help_text();

// "firstName" → "first-name".
QString option_name(std::string_view parameter);

}  // namespace orvella::cli
