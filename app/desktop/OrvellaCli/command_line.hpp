// What a command line asks of the intents service: the subcommand's method and interface with its
// arguments in the method's order and shapes, how to print, and whether a confirmation is given in
// advance; or the help text; or why the line is wrong.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/value_refusal.hpp"

namespace orvella::cli {

// How a run ends, as --help lists them; scripts rely on each.
inline constexpr int exit_done = 0;
// Orvella refused or failed the request, or could not be reached; the reason is on standard error.
inline constexpr int exit_failed = 1;
// The command line is wrong, or a value it needs was not typed at the terminal.
inline constexpr int exit_usage = 2;
// A change that asks to confirm its plan was declined, or could not be confirmed.
inline constexpr int exit_not_confirmed = 3;
// A question put in Orvella's window was closed unanswered.
inline constexpr int exit_not_answered = 4;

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
    // The shortcut run, by its command word; empty for an intent's own command and a query.
    std::string shortcut = {};
    // The values the line gave, by parameter name, for a question asked in the window to name
    // its item.
    QVariantMap given = {};
};

struct Help {
    std::string text;
};

struct UsageError {
    std::string message;
};

// A change that asks to confirm its plan, run with neither a terminal to confirm on nor --yes: it
// is refused before anything is asked or sent, since its confirmation could not be given.
struct Unconfirmable {
    std::string message;
};

using Invocation = std::variant<Call, Help, UsageError, Unconfirmable>;

// What a question for a left-out value is about: the shortcut run (its command word; empty for an
// intent's own command) and the values the line gave, by parameter name.
struct Asking {
    std::string_view shortcut;
    const QVariantMap& given;
};

// Asks the person for a required value the command line left out, as the terminal's prompt does;
// none when they give none.
using Asker = std::function<std::optional<QString>(
    const kit::intents::catalog::Intent&, const kit::intents::catalog::Parameter&, const Asking&)>;

using kit::intents::catalog::GroupName;

// Reads the workspace's groups when a group is given by another text than its key; none when
// they cannot be read.
using GroupNames = std::function<std::optional<std::vector<GroupName>>()>;

// `arguments` without the program's name; `ask`, when given, fills in missing required values;
// `groups`, when given, lets a group be named as the window shows it (in any case) or by its key
// in any case, and an unknown one is refused with the names there are. Without `can_confirm` (no
// terminal), a change that asks to confirm its plan and is not given --yes is Unconfirmable.
Invocation parse(const QStringList& arguments, const Asker& ask = {}, const GroupNames& groups = {},
                 bool can_confirm = true);

// Every intent with its parameters (option, title, what it takes, default, when it is asked for),
// every entity query and every shortcut.
std::string help_text();

// A choice parameter's cases with their titles: "planLater (Follow up), schedule (Event)"; empty
// for a parameter of another kind.
std::string choices_text(const kit::intents::catalog::Parameter& parameter);

// The parameter a call's refusal asks a value for, from the error's name (the service's
// "NeedsValue.nextDate" gives "nextDate"); empty for any other error.
QString needed_parameter(const QString& error_name);

// Why a run ends when the window's question for the intent's parameter is closed unanswered:
// "First name was not given; nothing was changed".
std::string unanswered_text(std::string_view intent_method, std::string_view parameter);

// "firstName" → "first-name".
QString option_name(std::string_view parameter);

}  // namespace orvella::cli
