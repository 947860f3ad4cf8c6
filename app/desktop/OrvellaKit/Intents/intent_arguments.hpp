// The arguments of one intent call read by their parameters' names, in the shapes the catalog
// gives them on the bus: texts, optional texts (none or one element), flags and optional files.
// Days, choices and identifiers are read from their texts; one that does not read is refused.
#pragma once

#include <QVariantList>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/domain/date_value/date_value.hpp"
#include "app/desktop/OrvellaKit/Intents/command_intent_support.hpp"
#include "app/desktop/OrvellaKit/Intents/file_argument.hpp"
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"
#include "lib/result/result.hpp"

namespace orvella::kit::intents {

class IntentArguments {
  public:
    // `values` in the order of the intent's parameters, already checked against its signature.
    IntentArguments(const catalog::Intent& intent, QVariantList values);

    // The text given, none for an optional text left out; more than one element is refused.
    Result<std::optional<std::string>, Rejected> text(std::string_view name) const;
    bool flag(std::string_view name) const;
    Result<std::optional<FileArgument>, Rejected> file(std::string_view name) const;
    // A "yyyy-MM-dd" day; any other text is refused as invalid.
    Result<std::optional<domain::date_value::DateValue>, Rejected> day(std::string_view name) const;
    // One of the parameter's cases; any other text is refused as invalid.
    Result<std::optional<std::string>, Rejected> choice(std::string_view name) const;
    // The first value the intent cannot read, named by its parameter with why: more than one
    // text or file, a day that is not "yyyy-MM-dd", a choice that is not one of its cases; none
    // when every value reads.
    std::optional<IntentError> refusal(localization::Locale locale) const;
    // An entity's identifier; a text that is no identifier is not found.
    template <class Id>
    Result<std::optional<Id>, Rejected> id(std::string_view name) const {
        auto given = text(name);
        if (!given) {
            return Unexpected(given.error());
        }
        if (!*given) {
            return std::optional<Id>();
        }
        auto parsed = Id::from_str(**given);
        if (!parsed) {
            return Unexpected(Rejected::NotFound);
        }
        return std::optional<Id>(std::move(parsed).value());
    }

  private:
    const catalog::Parameter* parameter(std::string_view name, qsizetype& index) const;

    const catalog::Intent& intent_;
    QVariantList values_;
};

}  // namespace orvella::kit::intents
