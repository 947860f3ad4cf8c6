/*
 * Turns the decoded words into one Invocation: a bus call ready to send, the help text, or a
 * refusal. parse_words takes out the global switches and matches the command against the catalog,
 * then intent_call or entity_call collects the options, resolves group names to keys and converts
 * each text to its bus value. Arguments are positional, so they are built in the catalog's order
 * and not in the order typed. The help text is built from the same catalog, and parse makes usage
 * errors fit for the terminal at the end.
 */
#include "app/desktop/OrvellaCli/command_line.hpp"

#include <QDate>
#include <QFileInfo>
#include <map>
#include <optional>
#include <utility>

#include "app/desktop/OrvellaCli/file_contents.hpp"
#include "app/desktop/OrvellaCli/terminal_text.hpp"
#include "app/desktop/OrvellaKit/Intents/entity_catalog.hpp"
#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"

namespace orvella::cli {
namespace {

namespace cat = kit::intents::catalog;

// The length is passed along because a view need not end in a null byte.
QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string s(const QString& text) {
    return text.toStdString();
}

// The bus value of one parameter's shape; a file is read here, so the service never opens paths.
std::variant<QVariant, UsageError> value_of(const cat::Parameter& parameter,
                                            const std::optional<QString>& given) {
    // The shape fixes the bus type: a flag is a bool, a file a list of none or one, a text a plain
    // string, and whatever is left a list of none or one string.
    const auto shape = cat::shape(parameter);
    const auto option = "--" + s(option_name(parameter.name));
    if (shape == cat::Shape::Flag) {
        // Being given is enough, whatever the text; a flag left out is true only if the catalog's
        // default says so.
        return QVariant(given.has_value() || parameter.fallback == "true");
    }
    if (shape == cat::Shape::OptionalFile) {
        QList<kit::intents::FileArgument> files;
        if (given) {
            auto contents = file_contents(*given, kit::intents::file_argument_limit);
            if (auto* refused = std::get_if<std::string>(&contents)) {
                return UsageError{option + ": " + *refused};
            }
            // Only the last part of the path goes along with the contents, so the service does not
            // learn where the file lies.
            files.push_back(
                {QFileInfo(*given).fileName(), std::get<QByteArray>(std::move(contents))});
        }
        return QVariant::fromValue(files);
    }
    // The default comes from the catalog and is not checked; the two checks below apply only to
    // what was given. For instance 2025-02-30 has the right form but is no day, so it is refused.
    auto text = given ? *given : q(parameter.fallback);
    if (given && parameter.kind == cat::Kind::Date &&
        !QDate::fromString(text, Qt::ISODate).isValid()) {
        return UsageError{option + " takes a day as yyyy-MM-dd, not \"" + s(text) + "\""};
    }
    if (given && parameter.kind == cat::Kind::Choice &&
        !q(parameter.values).split(QLatin1Char('|')).contains(text)) {
        return UsageError{option + " takes one of " + std::string(parameter.values)};
    }
    if (shape == cat::Shape::Text) {
        // Catches both an option left out that has no default and one given as an empty text.
        if (text.isEmpty()) {
            return UsageError{option + " is required"};
        }
        return QVariant(text);
    }
    // An option left out becomes an empty list, and its default is not sent. An empty text that
    // was given is still a list of one, so the two stay distinct.
    return QVariant(given ? QStringList{text} : QStringList{});
}

// The groups' keys, as the contacts' group filter offers them.
QStringList group_keys() {
    // The first filter that names a group supplies the keys; without one the list is empty and no
    // text counts as a key.
    for (const auto& entity : cat::entities()) {
        for (const auto& filter : entity.filters) {
            if (cat::names_group(filter)) {
                return q(filter.values).split(QLatin1Char('|'));
            }
        }
    }
    return {};
}

// The key of the group `given` names: a key as it is, else the name the window shows or a key, in
// any case. Without the workspace's groups the text goes as it is, for the service to judge.
std::variant<QString, UsageError> group_key(const QString& given, const std::string& option,
                                            const GroupNames& groups) {
    // An exact key is settled from the catalog alone, without calling groups().
    if (!groups || group_keys().contains(given)) {
        return given;
    }
    const auto known = groups();
    if (!known) {
        return given;
    }
    // Names are tried on all groups before any key. With a group keyed "a" and named "Work" and
    // another keyed "work", the text "WORK" gives "a", while "work" typed exactly was already
    // taken as a key above.
    const auto wanted = given.trimmed();
    for (const auto& group : *known) {
        if (group.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
            return group.key;
        }
    }
    for (const auto& group : *known) {
        if (group.key.compare(wanted, Qt::CaseInsensitive) == 0) {
            return group.key;
        }
    }
    return UsageError{cat::value_refusal(option, cat::unknown_group_words(given, *known) + ".")};
}

// The given text of a group parameter turned into its key; other parameters' texts as they are.
std::variant<std::optional<QString>, UsageError> resolved(const cat::Parameter& parameter,
                                                          std::optional<QString> given,
                                                          const GroupNames& groups) {
    // An absent value stays absent, so value_of can still tell it from one that was given.
    if (!given || !cat::names_group(parameter)) {
        return given;
    }
    auto key = group_key(*given, "--" + s(option_name(parameter.name)), groups);
    if (auto* error = std::get_if<UsageError>(&key)) {
        return *error;
    }
    return std::optional<QString>(std::get<QString>(std::move(key)));
}

// Works in three passes: the words are matched to options, everything typed is recorded in
// call.given, and then each parameter in catalog order is asked for if needed, resolved and
// converted. The first problem ends it with a refusal.
Invocation intent_call(const cat::Intent& intent, std::string_view shortcut,
                       const QStringList& rest, bool json, bool yes, bool can_confirm,
                       const Asker& ask, const GroupNames& groups) {
    // Checked first, so nobody is asked for values and no file is read for a change that could not
    // be confirmed anyway.
    if (intent.confirms && !yes && !can_confirm) {
        return Unconfirmable{std::string(intent.command) +
                             ": no terminal to confirm on; pass --yes to confirm in advance"};
    }
    // Keyed by option name, so a repeated option keeps its last value.
    std::map<QString, QString> given;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const auto& word = rest[i];
        if (!word.startsWith(QStringLiteral("--"))) {
            return UsageError{"unexpected argument \"" + s(word) + "\""};
        }
        // All that follows the dashes is the name. The form --title=x is not split: it looks for
        // an option called "title=x" and is refused.
        const auto name = word.mid(2);
        const auto* parameter = [&]() -> const cat::Parameter* {
            for (const auto& candidate : intent.parameters) {
                if (option_name(candidate.name) == name) {
                    return &candidate;
                }
            }
            return nullptr;
        }();
        if (parameter == nullptr) {
            return UsageError{std::string(intent.command) + " has no option --" + s(name)};
        }
        // A flag takes no value, so in "--flag true" the second word is refused as an unexpected
        // argument.
        if (parameter->kind == cat::Kind::Flag) {
            given[name] = QStringLiteral("true");
            continue;
        }
        if (i + 1 >= rest.size()) {
            return UsageError{"--" + s(name) + " needs a value"};
        }
        // The next word is the value even if it starts with dashes; the increment keeps the loop
        // from reading it again as an option.
        given[name] = rest[++i];
    }
    // The values are matched to Call's fields by position, so their order must follow the struct.
    // The two empty lists are filled below, and the title stays empty for an intent that opens
    // something.
    Call call{q(cat::intents_interface),
              q(intent.method),
              {},
              intent.confirms,
              json,
              yes,
              {},
              intent.opens ? std::string() : std::string(intent.title.english),
              std::string(shortcut)};
    // Done before any question is asked, so the asker sees every option that was typed, including
    // those of parameters later in the catalog. Here the key is the catalog's own name, not the
    // dashed option.
    for (const auto& parameter : intent.parameters) {
        if (const auto found = given.find(option_name(parameter.name)); found != given.end()) {
            call.given.insert(q(parameter.name), found->second);
        }
    }
    // The bus method takes its arguments by position, so each parameter adds exactly one value,
    // even when it was left out.
    for (const auto& parameter : intent.parameters) {
        const auto found = given.find(option_name(parameter.name));
        auto text = found == given.end() ? std::nullopt : std::optional<QString>(found->second);
        // Only a text that has no default is worth a question. Without an asker, or when it
        // returns nothing, the text stays empty and value_of refuses it as required.
        if (!text && ask && cat::shape(parameter) == cat::Shape::Text &&
            parameter.fallback.empty()) {
            text = ask(intent, parameter, {shortcut, call.given});
            // Recorded so that the next question sees this answer too. The answer then goes
            // through the same resolving and checks as a typed value.
            if (text) {
                call.given.insert(q(parameter.name), *text);
            }
        }
        auto named = resolved(parameter, std::move(text), groups);
        if (auto* error = std::get_if<UsageError>(&named)) {
            return *error;
        }
        auto value = value_of(parameter, std::get<std::optional<QString>>(named));
        if (auto* error = std::get_if<UsageError>(&value)) {
            return *error;
        }
        call.arguments.push_back(std::get<QVariant>(value));
    }
    return call;
}

// The filter of the entity's text query that the option names; none for another option.
const cat::Parameter* filter_named(const cat::Entity& entity, const QString& option) {
    for (const auto& filter : entity.filters) {
        if (option_name(filter.name) == option) {
            return &filter;
        }
    }
    return nullptr;
}

// `contacts` lists, `contacts ID...` looks up, `contacts --matching TEXT` searches, each list or
// search narrowed by the text query's filters (`--group NAME`); the other entity types alike. The
// user, the one entity of its type, is looked up by its identifier.
std::optional<Invocation> entity_call(const QString& command, const QStringList& rest, bool json,
                                      const GroupNames& groups) {
    // An empty result means that the word is no entity command at all, and the caller goes on to
    // report it as unknown. A wrong use of a known command returns a UsageError instead.
    for (const auto& entity : cat::entities()) {
        const auto stem = q(entity.command);
        const auto plural = q(entity.plural);
        const auto interface = q(cat::entities_interface);
        const auto type = std::string(entity.name);
        const bool listing = command == stem;
        const bool searching = entity.searchable && command == QStringLiteral("search-") + stem;
        if (listing || searching) {
            std::optional<QString> text;
            std::map<QString, QString> filters;
            QStringList identifiers;
            for (qsizetype i = 0; i < rest.size(); ++i) {
                const auto& word = rest[i];
                if (!word.startsWith(QStringLiteral("--"))) {
                    identifiers.push_back(word);
                    continue;
                }
                const auto name = word.mid(2);
                // --matching belongs to the plain listing of a searchable entity; search-... takes
                // its text as a bare word, so there the option is refused unless a filter has that
                // name.
                const bool matching =
                    listing && entity.searchable && name == QStringLiteral("matching");
                if (!matching && filter_named(entity, name) == nullptr) {
                    return UsageError{s(command) + " has no option " + s(word)};
                }
                // Past this check the next word is the value. Only the chosen side of the
                // conditional below is evaluated, so --matching leaves no entry among the filters.
                if (i + 1 >= rest.size()) {
                    return UsageError{matching ? "--matching takes one text to search for"
                                               : s(word) + " needs a value"};
                }
                (matching ? text.emplace() : filters[name]) = rest[++i];
            }
            if (searching) {
                if (identifiers.size() != 1) {
                    return UsageError{s(command) + " takes one text to search for"};
                }
                // Taking the word out leaves the identifiers empty, so the check below does not
                // mistake the search text for a lookup.
                text = identifiers.takeFirst();
            }
            if (!identifiers.isEmpty()) {
                if (text || !filters.empty()) {
                    return UsageError{s(command) + " takes identifiers or a search, not both"};
                }
                return Call{interface, plural, {identifiers}, false, json, false, type, {}};
            }
            // Reached only without identifiers. Such an entity has no list to show, so the plain
            // command looks up the fixed identifier "user".
            if (!entity.searchable) {
                return Call{interface, plural, {QStringList{QStringLiteral("user")}},
                            false,     json,   false,
                            type,      {}};
            }
            // A plain listing is a search for the empty text and uses the same method. The text
            // comes first, then one value for each filter in catalog order, given or not.
            QVariantList arguments{text.value_or(QString())};
            for (const auto& filter : entity.filters) {
                const auto found = filters.find(option_name(filter.name));
                auto named = resolved(
                    filter,
                    found == filters.end() ? std::nullopt : std::optional<QString>(found->second),
                    groups);
                if (auto* error = std::get_if<UsageError>(&named)) {
                    return *error;
                }
                auto value = value_of(filter, std::get<std::optional<QString>>(named));
                if (auto* error = std::get_if<UsageError>(&value)) {
                    return *error;
                }
                arguments.push_back(std::get<QVariant>(value));
            }
            return Call{
                interface, plural + QStringLiteral("Matching"), arguments, false, json, false, type,
                {}};
        }
        if (command == QStringLiteral("suggested-") + stem) {
            if (!rest.isEmpty()) {
                return UsageError{s(command) + " takes no arguments"};
            }
            return Call{
                interface, QStringLiteral("Suggested") + plural, {}, false, json, false, type, {}};
        }
    }
    return std::nullopt;
}

std::string kind_text(const cat::Parameter& parameter) {
    // There is no default case, so compilers can warn when a new kind is not handled here.
    switch (parameter.kind) {
        case cat::Kind::Date:
            return "yyyy-MM-dd";
        case cat::Kind::Entity:
            return cat::names_group(parameter) ? "Group name or key"
                                               : std::string(parameter.values) + " identifier";
        case cat::Kind::Choice:
            return std::string(parameter.values);
        case cat::Kind::Flag:
            // Empty tells parameter_help to leave out the angle brackets, as a flag takes no
            // value.
            return "";
        case cat::Kind::File:
            return "file";
        case cat::Kind::Text:
            break;
    }
    return "text";
}

// When a value left out is asked for: a required one always, before the call; another when the
// service asks for it, under the condition the catalog gives. Empty when it is never asked for.
std::string asked_text(const cat::Parameter& parameter) {
    if (parameter.required) {
        return "required, asked for when missing";
    }
    const auto when = parameter.asked;
    if (when.empty()) {
        return {};
    }
    if (when == "missing") {
        return "asked for when missing";
    }
    if (when == "plan") {
        return "asked for when missing and the change needs it";
    }
    // What is left has the form parameter=a|b|c. For "kind=a|b|c" the last case is taken off, the
    // others are joined as "a, b", and the text ends in "--kind is a, b or c"; a single case
    // stands alone.
    const auto equals = when.find('=');
    auto cases = q(when.substr(equals + 1)).split(QLatin1Char('|'));
    const auto last = cases.takeLast();
    const auto listed =
        cases.isEmpty() ? last : cases.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    return "asked for when missing and --" + s(option_name(when.substr(0, equals))) + " is " +
           s(listed);
}

// One option's lines: its name, what it takes, its title and default, when it is asked for, and
// its choices.
std::string parameter_help(const cat::Parameter& parameter) {
    auto text = "      --" + s(option_name(parameter.name));
    if (const auto kind = kind_text(parameter); !kind.empty()) {
        text += " <" + kind + ">";
    }
    text += "  " + std::string(parameter.title.english);
    // A default hides the note about asking, since a value left out is then already settled.
    if (!parameter.fallback.empty()) {
        text += " (default: " + std::string(parameter.fallback) + ")";
    } else if (const auto asked = asked_text(parameter); !asked.empty()) {
        text += " (" + asked + ")";
    }
    text += "\n";
    if (const auto choices = choices_text(parameter); !choices.empty()) {
        text += "          " + choices + "\n";
    }
    return text;
}

}  // namespace

std::string choices_text(const cat::Parameter& parameter) {
    // Null means that the parameter has no fixed set of choices; the empty result makes the help
    // leave out the line.
    const auto* choices = cat::enumeration(parameter);
    if (choices == nullptr) {
        return {};
    }
    const auto cases = q(choices->cases).split(QLatin1Char('|'));
    std::string text;
    for (qsizetype i = 0; i < cases.size(); ++i) {
        text += (i == 0 ? "" : ", ") + s(cases[i]);
        // There may be fewer titles than cases, and a case beyond them is printed bare: cases
        // "a|b" with the one title "First" give "a (First), b".
        if (static_cast<std::size_t>(i) < choices->titles.size()) {
            text += " (" + std::string(choices->titles[static_cast<std::size_t>(i)].english) + ")";
        }
    }
    return text;
}

QString needed_parameter(const QString& error_name) {
    // The parameter's name is what follows "NeedsValue." in the error name. Any other error gives
    // an empty string, which callers can read as no value being asked for.
    const auto prefix = q(cat::error_prefix) + QStringLiteral("NeedsValue.");
    return error_name.startsWith(prefix) ? error_name.mid(prefix.size()) : QString();
}

// Puts a dash before each ASCII capital and lowers it: "firstName" becomes "first-name". Typed
// options are found by converting the catalog's names this way and comparing, so two parameters of
// one intent must not give the same result.
QString option_name(std::string_view parameter) {
    QString name;
    for (const char c : parameter) {
        if (c >= 'A' && c <= 'Z') {
            name += QLatin1Char('-');
            name += QLatin1Char(static_cast<char>(c - 'A' + 'a'));
        } else {
            name += QLatin1Char(c);
        }
    }
    return name;
}

std::string unanswered_text(std::string_view intent_method, std::string_view parameter) {
    // The parameter's own name stands in when the catalog does not know the intent or the
    // parameter.
    std::string asked(parameter);
    if (const auto* intent = cat::find_intent(intent_method)) {
        for (const auto& declared : intent->parameters) {
            if (declared.name == parameter) {
                asked = declared.title.english;
            }
        }
    }
    return asked + " was not given; nothing was changed";
}

std::string help_text() {
    std::string text =
        "Usage: orvella-cli COMMAND [OPTIONS] [--json]\n"
        "Reads and changes the workspace of the running Orvella of this user.\n"
        "  --json   print the result as JSON\n"
        "  --yes    confirm a destructive change's plan in advance (needed without a terminal)\n"
        "\nIntents:\n";
    // Intents, entities and shortcuts are all listed from the catalog, so a new entry appears here
    // without a change to this function.
    for (const auto& intent : cat::intents()) {
        text +=
            "  " + std::string(intent.command) + "  " + std::string(intent.title.english) + "\n";
        for (const auto& parameter : intent.parameters) {
            text += parameter_help(parameter);
        }
    }
    text += "\nEntities:\n";
    for (const auto& entity : cat::entities()) {
        const auto stem = std::string(entity.command);
        const auto title = std::string(entity.title.english);
        // An entity that cannot be searched gets neither the list nor the search lines, and its
        // filters are not shown.
        if (entity.searchable) {
            text += "  " + stem + "  " + title + ": the first " + std::to_string(cat::first_page) +
                    " of the standard list\n";
        }
        text += "  " + stem + " ID...  " + title + " by identifier\n";
        if (entity.searchable) {
            text += "  " + stem + " --matching TEXT  " + title + " matching a text\n  search-" +
                    stem + " TEXT\n";
            for (const auto& filter : entity.filters) {
                text += parameter_help(filter);
            }
        }
        text += "  suggested-" + stem + "  " + title + " suggestions: " +
                (entity.searchable ? "the standard list's first page" : "the one user") + "\n";
        text += "      properties: id";
        for (const auto& property : cat::properties(entity.name)) {
            text += ", " + std::string(property.name);
        }
        text += "\n";
    }
    text += "  " + std::string(cat::shown_entity_command) +
            "  the item the window shows: its entity type and ID (nothing while it shows none)\n";
    text += "\nShortcuts:\n";
    for (const auto& shortcut : cat::shortcuts()) {
        text += "  " + std::string(shortcut.command) + "  " +
                std::string(shortcut.short_title.english) + "\n";
    }
    // Pairs the exit constants with their meaning; a status added elsewhere has to be added here
    // to be documented.
    const std::pair<int, std::string_view> statuses[] = {
        {exit_done, "done"},
        {exit_failed,
         "Orvella refused or failed the request, or could not be reached (why: on "
         "standard error)"},
        {exit_usage, "the command line is wrong, or a value it needs was not typed"},
        {exit_not_confirmed,
         "the change's plan was declined, or there was no terminal to confirm it on"},
        {exit_not_answered, "a question in Orvella's window was closed unanswered"},
    };
    text += "\nExit status:\n";
    for (const auto& [status, meaning] : statuses) {
        text += "  " + std::to_string(status) + "  " + std::string(meaning) + "\n";
    }
    return text;
}

namespace {

Invocation parse_words(const QStringList& arguments, const Asker& ask, const GroupNames& groups,
                       bool can_confirm) {
    QStringList rest;
    bool json = false;
    bool yes = false;
    // The switches are taken out wherever they stand, so they work before and after the command.
    // Help returns at once, even if the rest of the line is wrong.
    for (const auto& word : arguments) {
        if (word == QStringLiteral("--json")) {
            json = true;
        } else if (word == QStringLiteral("--yes")) {
            yes = true;
        } else if (word == QStringLiteral("--help") || word == QStringLiteral("-h")) {
            return Help{help_text()};
        } else {
            rest.push_back(word);
        }
    }
    if (rest.isEmpty()) {
        return UsageError{"no command given; orvella-cli --help lists them"};
    }
    // From here on `rest` holds only what belongs to the command.
    const auto command = rest.takeFirst();
    for (const auto& shortcut : cat::shortcuts()) {
        if (command == q(shortcut.command)) {
            // find_intent's result is used without a check, so each shortcut in the catalog must
            // name an intent that exists. Passing the shortcut's own command lets the call and the
            // asker know which word was typed.
            return intent_call(*cat::find_intent(shortcut.intent_method), shortcut.command, rest,
                               json, yes, can_confirm, ask, groups);
        }
    }
    for (const auto& intent : cat::intents()) {
        if (command == q(intent.command)) {
            return intent_call(intent, {}, rest, json, yes, can_confirm, ask, groups);
        }
    }
    // Shortcuts and intents have been tried by now and entities come last, so on a clash of names
    // the earlier kind wins.
    if (command == q(cat::shown_entity_command)) {
        if (!rest.isEmpty()) {
            return UsageError{s(command) + " takes no arguments"};
        }
        return Call{q(cat::entities_interface),
                    q(cat::shown_entity_method),
                    {},
                    false,
                    json,
                    false,
                    {},
                    {}};
    }
    if (auto call = entity_call(command, rest, json, groups)) {
        return *call;
    }
    return UsageError{"unknown command \"" + s(command) + "\"; orvella-cli --help lists them"};
}

}  // namespace

// The one way in from outside: whichever step refuses, its message passes through here. Help and
// finished calls are returned unchanged.
Invocation parse(const QStringList& arguments, const Asker& ask, const GroupNames& groups,
                 bool can_confirm) {
    auto invocation = parse_words(arguments, ask, groups, can_confirm);
    // A refusal quotes the words it refuses and the workspace's group names: printed as they are,
    // their control characters would act on the terminal.
    if (auto* usage = std::get_if<UsageError>(&invocation)) {
        usage->message = s(visible(q(usage->message)));
    }
    return invocation;
}

}  // namespace orvella::cli
