// orvella-cli: the intents and entity queries of the running Orvella of this user, and what its
// window shows, from a terminal or a script, over the session bus. A destructive change (deleting,
// ending, making a contact active or inactive) shows the core's plan and asks in the terminal;
// --yes confirms in advance; without a terminal and without --yes it refuses before it asks or
// sends anything. A value the service asks for is asked too: on the terminal, or without one (a
// shortcut run from a launcher) in a window of the application named after the shortcut or the
// intent and its item, saying on standard error where it is asked; closing it unanswered ends the
// run, saying so. An application that does not run yet is started through the bus. Every run that
// changed nothing says why on standard error and exits non-zero (the statuses are in
// command_line.hpp).
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QJsonArray>
#include <QJsonObject>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/OrvellaCli/application_start.hpp"
#include "app/desktop/OrvellaCli/arguments.hpp"
#include "app/desktop/OrvellaCli/command_line.hpp"
#include "app/desktop/OrvellaCli/confirmation_prompt.hpp"
#include "app/desktop/OrvellaCli/output.hpp"
#include "app/desktop/OrvellaCli/terminal_text.hpp"
#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"
#include "app/desktop/OrvellaKit/Intents/value_refusal.hpp"
#include "lib/variant/overloaded.hpp"

namespace {

namespace cat = orvella::kit::intents::catalog;
using orvella::cli::Call;

using orvella::cli::exit_failed;
using orvella::cli::exit_not_answered;
using orvella::cli::exit_not_confirmed;
using orvella::cli::exit_usage;

QString q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Long enough for the service's own 15-second limit to answer first.
constexpr int call_timeout_ms = 30'000;

// The first call starts the application when it does not run; a start that failed answers every
// call with why.
QDBusMessage send(QDBusConnection& bus, const QString& interface, const QString& method,
                  const QVariantList& arguments, int timeout_ms = call_timeout_ms) {
    static const auto not_started = orvella::cli::start_application(bus);
    if (not_started) {
        return QDBusMessage::createError(q(cat::error_prefix) + QStringLiteral("NotStarted"),
                                         QString::fromStdString(*not_started));
    }
    auto message = QDBusMessage::createMethodCall(q(cat::service_name), q(cat::object_path),
                                                  interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, timeout_ms);
}

// A value the service asks for before it runs the intent: the parameter, the option to give it
// with and the question to ask.
struct NeedsValue {
    QString parameter;
    QString option;
    std::string question;
};

QJsonValue result_of(const QDBusMessage& reply) {
    return reply.arguments().isEmpty() ? QJsonValue(QJsonObject())
                                       : orvella::cli::to_json(reply.arguments().first());
}

// The workspace's groups as the entities' text query lists them, read once; none when the service
// does not answer with them.
orvella::cli::GroupNames workspace_groups() {
    return [read = std::optional<std::optional<std::vector<orvella::cli::GroupName>>>()]() mutable {
        if (!read) {
            auto& known = read.emplace();
            auto bus = QDBusConnection::sessionBus();
            const auto reply = send(bus, q(cat::entities_interface),
                                    QStringLiteral("GroupsMatching"), {QString()});
            if (reply.type() == QDBusMessage::ReplyMessage) {
                auto& groups = known.emplace();
                for (const auto& group : result_of(reply).toArray()) {
                    const auto entity = group.toObject();
                    groups.push_back({entity.value(QStringLiteral("id")).toString(),
                                      entity.value(QStringLiteral("name")).toString()});
                }
            }
        }
        return *read;
    };
}

// Why the call to `method` failed, said on standard error; a refusal of one of the method's values
// names it by its option, as the line gave it.
int failed(const QDBusMessage& reply, std::string_view method = {}) {
    if (reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")) {
        std::cerr << "orvella-cli: Orvella is not running\n";
        return exit_failed;
    }
    auto said = reply.errorMessage();
    // The service names the value by its title, then gives the parameter and the rest of its text.
    if (const auto details = reply.arguments(); details.size() >= 3) {
        if (const auto* parameter =
                cat::refused_parameter(method, details.at(1).toString().toStdString())) {
            said = QString::fromStdString(
                cat::value_refusal("--" + orvella::cli::option_name(parameter->name).toStdString(),
                                   details.at(2).toString().toStdString()));
        }
    }
    std::cerr << "orvella-cli: " << orvella::cli::visible(said).toStdString() << '\n';
    return exit_failed;
}

// The value the person gives in the application's window for the intent's parameter, in a window
// that names the shortcut run and the item the given values name; else how the run ends, said on
// standard error: closed unanswered, or the question could not be put.
std::variant<QString, int> ask_in_window(std::string_view intent, const QString& parameter,
                                         std::string_view shortcut, const QVariantMap& given) {
    // Said before the window opens: a run without a terminal otherwise shows nothing while it
    // waits for the person.
    const auto* asked = cat::find_intent(intent);
    for (const auto& declared :
         asked == nullptr ? std::span<const cat::Parameter>() : asked->parameters) {
        if (q(declared.name) == parameter) {
            std::cerr << "orvella-cli: Answer the question in the Orvella window: "
                      << declared.title.english << " (or give it with --"
                      << orvella::cli::option_name(declared.name).toStdString() << ")\n";
        }
    }
    auto bus = QDBusConnection::sessionBus();
    // The service ends the question when the wait it is given passes; the call waits a little
    // longer, so that its answer says so.
    constexpr int wait_ms = cat::question_timeout_ms;
    const auto reply =
        send(bus, q(cat::intents_interface), QStringLiteral("Ask"),
             {q(intent), parameter, q(shortcut), given, std::uint32_t{wait_ms}}, wait_ms + 5'000);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        return reply.arguments().first().toString();
    }
    if (reply.errorName() == q(cat::error_prefix) + QStringLiteral("Cancelled")) {
        std::cerr << "orvella-cli: "
                  << orvella::cli::unanswered_text(intent, parameter.toStdString()) << '\n';
        return exit_not_answered;
    }
    return failed(reply);
}

std::variant<int, NeedsValue> run(const Call& call) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::cerr << "orvella-cli: no session bus\n";
        return exit_failed;
    }
    auto reply = send(bus, call.interface, call.method, call.arguments);
    if (const auto needed = orvella::cli::needed_parameter(reply.errorName()); !needed.isEmpty()) {
        auto question = orvella::cli::visible(reply.errorMessage()).toStdString();
        if (const auto* intent = cat::find_intent(call.method.toStdString())) {
            for (const auto& parameter : intent->parameters) {
                if (q(parameter.name) == needed) {
                    if (const auto choices = orvella::cli::choices_text(parameter);
                        !choices.empty()) {
                        question += " [" + choices + "]";
                    }
                }
            }
        }
        return NeedsValue{needed,
                          QStringLiteral("--") + orvella::cli::option_name(needed.toStdString()),
                          question};
    }
    if (reply.type() != QDBusMessage::ReplyMessage) {
        return failed(reply, call.method.toStdString());
    }
    auto result = result_of(reply);
    // What the change did, said once it is done: the confirmed plan's summary, else the intent
    // with the item it answered with.
    std::string done;
    if (!call.confirms && !call.changes.empty()) {
        done = orvella::cli::done_line(call.changes, result);
    }
    if (call.confirms) {
        if (const auto plan = orvella::cli::confirmation_plan(result)) {
            const auto answer = orvella::cli::ask(*plan, call.yes, ::isatty(STDIN_FILENO) == 1,
                                                  std::cin, std::cout);
            const auto token = QVariantList{q(plan->confirmation)};
            // Without a terminal the line was refused before it was sent (parse).
            if (answer != orvella::cli::Answer::Confirmed) {
                send(bus, call.interface, QStringLiteral("Decline"), token);
                std::cerr << "orvella-cli: not confirmed; nothing was changed\n";
                return exit_not_confirmed;
            }
            reply = send(bus, call.interface, QStringLiteral("Confirm"), token);
            if (reply.type() != QDBusMessage::ReplyMessage) {
                return failed(reply, call.method.toStdString());
            }
            result = result_of(reply);
            done = orvella::cli::done_line(plan->summary.empty() ? call.changes : plan->summary,
                                           plan->summary.empty() ? result : QJsonValue());
        }
    }
    if (!call.json) {
        std::cout << done;
    }
    if (!call.entity.empty() && !call.json) {
        std::cout << orvella::cli::render_entities(result, call.entity);
    } else {
        std::cout << orvella::cli::render(result, call.json);
    }
    return 0;
}

// Asks for the value `call` needs, in a window without a terminal: an exit code when the run
// ends, none when `arguments` took the answer and the intent runs again.
std::optional<int> ask_for(const NeedsValue& needed, const Call& call, bool terminal,
                           QStringList& arguments) {
    if (!terminal) {
        return std::visit(
            orvella::Overloaded{
                [](int code) -> std::optional<int> { return code; },
                [&](QString answer) -> std::optional<int> {
                    arguments << needed.option << std::move(answer);
                    return std::nullopt;
                },
            },
            ask_in_window(call.method.toStdString(), needed.parameter, call.shortcut, call.given));
    }
    std::cout << needed.question << ": " << std::flush;
    std::string line;
    std::getline(std::cin, line);
    const auto typed = orvella::cli::strict_utf8(line);
    if (line.empty() || !typed) {
        std::cerr << "orvella-cli: " << needed.question << " (" << needed.option.toStdString()
                  << (typed ? ")\n" : " is not valid UTF-8)\n");
        return exit_usage;
    }
    arguments << needed.option << *typed;
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    orvella::kit::intents::register_file_argument();
    // The words as given, not as Qt decodes them: bytes that are not UTF-8 are refused, never
    // replaced.
    auto decoded = orvella::cli::decoded_arguments(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)));
    if (const auto* usage = std::get_if<orvella::cli::UsageError>(&decoded)) {
        std::cerr << "orvella-cli: " << usage->message << '\n';
        return exit_usage;
    }
    auto arguments = std::get<QStringList>(std::move(decoded));
    // A required value left out is asked for, as the prompt of a shortcut would: on the terminal,
    // else in the application's window.
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    // Set once a question in the window ends the run: cancelled, or not put.
    std::optional<int> ended;
    // What was answered, kept as options so that a run again for a value the service asks for
    // does not ask it once more.
    QStringList answered;
    const auto keep = [&answered](const cat::Parameter& parameter, std::optional<QString> answer) {
        if (answer) {
            answered << QStringLiteral("--") + orvella::cli::option_name(parameter.name) << *answer;
        }
        return answer;
    };
    orvella::cli::Asker ask;
    if (!terminal) {
        ask = [&ended, keep](const cat::Intent& intent, const cat::Parameter& parameter,
                             const orvella::cli::Asking& asking) -> std::optional<QString> {
            if (ended) {
                return std::nullopt;
            }
            auto answer =
                ask_in_window(intent.method, q(parameter.name), asking.shortcut, asking.given);
            if (const auto* code = std::get_if<int>(&answer)) {
                ended = *code;
                return std::nullopt;
            }
            return keep(parameter, std::get<QString>(std::move(answer)));
        };
    } else {
        ask = [keep](const cat::Intent&, const cat::Parameter& parameter,
                     const orvella::cli::Asking&) -> std::optional<QString> {
            std::cout << parameter.title.english << ": " << std::flush;
            std::string line;
            if (!std::getline(std::cin, line) || line.empty()) {
                return std::nullopt;
            }
            // A typed line that is not UTF-8 counts as no answer: the call then names the value.
            return keep(parameter, orvella::cli::strict_utf8(line));
        };
    }
    // A group may be named as the window shows it.
    const auto groups = workspace_groups();
    // A value the service asks for is asked too, and the intent runs again with it.
    while (true) {
        const auto invocation = orvella::cli::parse(arguments, ask, groups, terminal);
        if (ended) {
            return *ended;
        }
        const std::optional<int> exit_code = std::visit(
            orvella::Overloaded{
                [](const orvella::cli::Unconfirmable& unconfirmable) -> std::optional<int> {
                    std::cerr << "orvella-cli: " << unconfirmable.message << '\n';
                    return exit_not_confirmed;
                },
                [](const orvella::cli::Help& help) -> std::optional<int> {
                    std::cout << help.text;
                    return 0;
                },
                [](const orvella::cli::UsageError& usage) -> std::optional<int> {
                    std::cerr << "orvella-cli: " << usage.message << '\n';
                    return exit_usage;
                },
                [&](const Call& call) -> std::optional<int> {
                    arguments << answered;
                    answered.clear();
                    return std::visit(orvella::Overloaded{
                                          [](int code) -> std::optional<int> { return code; },
                                          [&](const NeedsValue& needed) {
                                              return ask_for(needed, call, terminal, arguments);
                                          },
                                      },
                                      run(call));
                },
            },
            invocation);
        if (exit_code) {
            return *exit_code;
        }
    }
}
