/*
 * Reads the values of one intent call by parameter name and checks them against the catalog's
 * description of that intent. Values are matched to parameters by position, so their order has to
 * follow the catalog's. day and choice build on text, which keeps an absent value apart from an
 * invalid one: the first is an empty optional, the second an error. refusal runs the same readers
 * over every parameter and puts the first failure into words.
 */
#include "app/desktop/OrvellaKit/Intents/intent_arguments.hpp"

#include <QDBusArgument>
#include <QStringList>
#include <utility>

#include "app/core/view/components/form/avatar_editor.hpp"

namespace orvella::kit::intents {

// A client reads no more of a file than the service takes as a picture.
static_assert(static_cast<std::uint64_t>(file_argument_limit) ==
              view::components::form::kAvatarMaximumBytes);

IntentArguments::IntentArguments(const catalog::Intent& intent, QVariantList values)
    : intent_(intent), values_(std::move(values)) {}

// The index is meaningful only when a parameter is returned. A call may carry fewer values than
// the intent has parameters: with three parameters and two values, the third has index 2, which is
// not below 2, so it counts as absent.
const catalog::Parameter* IntentArguments::parameter(std::string_view name,
                                                     qsizetype& index) const {
    index = 0;
    for (const auto& candidate : intent_.parameters) {
        if (candidate.name == name) {
            return index < values_.size() ? &candidate : nullptr;
        }
        ++index;
    }
    return nullptr;
}

Result<std::optional<std::string>, Rejected> IntentArguments::text(std::string_view name) const {
    qsizetype index = 0;
    const auto* found = parameter(name, index);
    if (found == nullptr) {
        return std::optional<std::string>();
    }
    // A parameter of this shape carries a plain string, so an empty string is still a value given.
    // Other shapes carry a list in which no element means absent.
    if (catalog::shape(*found) == catalog::Shape::Text) {
        return std::optional<std::string>(values_[index].toString().toStdString());
    }
    const auto given = values_[index].toStringList();
    if (given.size() > 1) {
        return Unexpected(Rejected::InvalidInput);
    }
    if (given.isEmpty()) {
        return std::optional<std::string>();
    }
    return std::optional<std::string>(given.first().toStdString());
}

// An absent flag reads as false, the same as one given as false.
bool IntentArguments::flag(std::string_view name) const {
    qsizetype index = 0;
    return parameter(name, index) != nullptr && values_[index].toBool();
}

Result<std::optional<FileArgument>, Rejected> IntentArguments::file(std::string_view name) const {
    qsizetype index = 0;
    if (parameter(name, index) == nullptr) {
        return std::optional<FileArgument>();
    }
    // An array of structures arrives from the bus still encoded; qdbus_cast unpacks it with
    // FileArgument's stream operator.
    const auto files = qdbus_cast<QList<FileArgument>>(values_[index]);
    if (files.size() > 1) {
        return Unexpected(Rejected::InvalidInput);
    }
    return files.isEmpty() ? std::optional<FileArgument>() : std::optional(files.first());
}

Result<std::optional<domain::date_value::DateValue>, Rejected> IntentArguments::day(
    std::string_view name) const {
    using domain::date_value::DateValue;
    auto given = text(name);
    if (!given) {
        return Unexpected(given.error());
    }
    if (!*given) {
        return std::optional<DateValue>();
    }
    auto parsed = DateValue::from_str(**given);
    if (!parsed) {
        // A day that does not parse gives the same error as a list with several values; refusal
        // tells them apart by calling text again.
        return Unexpected(Rejected::InvalidInput);
    }
    return std::optional<DateValue>(std::move(parsed).value());
}

Result<std::optional<std::string>, Rejected> IntentArguments::choice(std::string_view name) const {
    auto given = text(name);
    if (!given || !*given) {
        // Passes on both the error and the absent value unchanged.
        return given;
    }
    qsizetype index = 0;
    // Not null here, since text has already found a value under this name.
    const auto* found = parameter(name, index);
    const auto cases =
        QString::fromUtf8(found->values.data(), static_cast<qsizetype>(found->values.size()))
            .split(QLatin1Char('|'));
    // The match is exact and case-sensitive: with the values "day|week", "week" passes and "Week"
    // is refused.
    if (!cases.contains(QString::fromStdString(**given))) {
        return Unexpected(Rejected::InvalidInput);
    }
    return given;
}

// Goes in catalog order and stops at the first failure, so a call with two bad values hears only
// about the earlier one.
std::optional<IntentError> IntentArguments::refusal(localization::Locale locale) const {
    for (const auto& parameter : intent_.parameters) {
        const auto name = parameter.name;
        std::string words;
        switch (parameter.kind) {
            case catalog::Kind::Date:
                // Tests whether reading failed, not whether a value is there, so a day left out is
                // no refusal.
                if (!day(name)) {
                    words = text(name) ? "is not a yyyy-MM-dd day" : "holds more than one value";
                }
                break;
            case catalog::Kind::Choice:
                if (!choice(name)) {
                    // If text succeeds, the single value was not among the cases; otherwise there
                    // were several. The values "day|week" are worded as "is not one of day, week".
                    words = text(name) ? "is not one of " +
                                             QString::fromUtf8(
                                                 parameter.values.data(),
                                                 static_cast<qsizetype>(parameter.values.size()))
                                                 .replace(QLatin1Char('|'), QStringLiteral(", "))
                                                 .toStdString()
                                       : "holds more than one value";
                }
                break;
            case catalog::Kind::File:
                if (!file(name)) {
                    words = "holds more than one file";
                }
                break;
            case catalog::Kind::Text:
            case catalog::Kind::Entity:
                if (!text(name)) {
                    words = "holds more than one value";
                }
                break;
            case catalog::Kind::Flag:
                // Reading a flag has no failing outcome, so there is nothing to word.
                break;
        }
        if (!words.empty()) {
            return named_refusal(name, words, locale);
        }
    }
    return std::nullopt;
}

}  // namespace orvella::kit::intents
