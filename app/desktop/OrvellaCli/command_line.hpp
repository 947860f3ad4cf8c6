// What a command line asks of the intents service: the subcommand's method and interface with its
// arguments in the method's order and shapes, how to print, and whether a confirmation is given in
// advance; or the help text; or why the line is wrong.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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
    // The entity type an entity query answers with ("Contact", …); empty for an intent.
    std::string entity;
    // The intent's title when it changes the workspace ("Add Contact"), said with what it did;
    // empty for a query and for an intent that only opens a place.
    std::string changes;
};

struct Help {
    std::string text;
};

struct UsageError {
    std::string message;
};

using Invocation = std::variant<Call, Help, UsageError>;

// Asks the person for a required value the command line left out, as the terminal's prompt does;
// none when they give none.
using Asker = std::function<std::optional<QString>(const kit::intents::catalog::Intent&,
                                                   const kit::intents::catalog::Parameter&)>;

// A group of the workspace: its key and the name the window shows for it.
struct GroupName {
    QString key;
    QString name;
};

// Reads the workspace's groups when a group is given by another text than its key; none when
// they cannot be read.
using GroupNames = std::function<std::optional<std::vector<GroupName>>()>;

// `arguments` without the program's name; `ask`, when given, fills in missing required values;
// `groups`, when given, lets a group be named as the window shows it (in any case) or by its key
// in any case, and an unknown one is refused with the names there are.
Invocation parse(const QStringList& arguments, const Asker& ask = {},
                 const GroupNames& groups = {});

// Every intent with its parameters (option, title, what it takes, default), every entity query
// and every shortcut.
std::string help_text();

// A choice parameter's cases with their titles: "planLater (Follow up), schedule (Event)"; empty
// for a parameter of another kind.
std::string choices_text(const kit::intents::catalog::Parameter& parameter);

// The parameter a call's refusal asks a value for, from the error's name (the service's
// "NeedsValue.nextDate" gives "nextDate"); empty for any other error.
QString needed_parameter(const QString& error_name);

// "firstName" → "first-name".
QString option_name(std::string_view parameter);

}  // namespace orvella::cli
