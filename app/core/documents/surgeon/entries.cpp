/*
 * Reads and writes a journal entry, a map of five fields, and the next action nested in it, a map
 * whose key names its form. hydrate_entry takes the fields through a FieldReader and
 * reconcile_entry puts them back through a FieldWriter, so on either side the first failure ends
 * the work and is what the caller gets. Reading a next action tries the forms one by one until one
 * is found; writing first clears the keys of the other forms and then fills the chosen one.
 */
#include "app/core/documents/surgeon/entries.hpp"

#include <string>
#include <utility>

#include "app/core/documents/surgeon/actions.hpp"
#include "app/core/documents/surgeon/ids.hpp"
#include "app/core/documents/surgeon/temporal.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::documents::surgeon::entries {

namespace {

using documents::work::reaction::kSentimentTexts;
using documents::work::reaction::Sentiment;
using Next = NextActionDocument;

constexpr std::string_view kNewActionDraft = "NewActionDraft";
constexpr std::string_view kNewAction = "NewAction";
constexpr std::string_view kDefer = "Defer";
constexpr std::string_view kExistingUpcoming = "ExistingUpcoming";

Hydrated<std::optional<Sentiment>> hydrate_sentiment(const crdt::Document& document,
                                                     crdt::ObjectId map, std::string_view key) {
    using Optional = std::optional<Sentiment>;
    // hydrate_optional_string fails on a missing key, so only a stored null gives no sentiment. A
    // text outside kSentimentTexts is an error that carries the text, not a silent none.
    return hydrate_optional_string(document, map, key)
        .and_then([](const std::optional<std::string>& text) -> Hydrated<Optional> {
            if (!text) {
                return Optional{};
            }
            if (const auto sentiment = value_of(kSentimentTexts, *text)) {
                return Optional{*sentiment};
            }
            return Unexpected{HydrateError::unexpected("a valid Sentiment", *text)};
        });
}

WriteResult reconcile_sentiment(const std::optional<Sentiment>& sentiment, const Slot& slot) {
    return sentiment ? reconcile_choice(kSentimentTexts, *sentiment, slot) : reconcile_null(slot);
}

// The one-field form stored under `variant`, when its value is a map; none otherwise.
template <class Form, class Hydrate>
Hydrated<std::optional<Next>> hydrate_form(const crdt::Document& document, crdt::ObjectId map,
                                           std::string_view variant, std::string_view field,
                                           Hydrate&& hydrate) {
    return value_at(document, map, variant)
        .and_then([&](const std::optional<crdt::Value>& value) -> Hydrated<std::optional<Next>> {
            // A key holding null or a string counts as absent, so the caller moves on to the next
            // form. Once the value is a map the form is settled: a bad field inside it is a
            // failure, not a reason to try another.
            if (!value || value->kind != crdt::ValueKind::map) {
                return std::optional<Next>{};
            }
            return hydrate(document, value->object, field).transform([](auto read) {
                return std::optional<Next>{Next{Form{std::move(read)}}};
            });
        });
}

Hydrated<Next> hydrate_next_action_map(const crdt::Document& document, crdt::ObjectId map,
                                       std::string_view key) {
    auto stored = hydrate_map(document, map, key);
    if (!stored) {
        return Unexpected{std::move(stored).error()};
    }
    auto draft = has_key(document, *stored, kNewActionDraft);
    // Entered on a failed lookup as well as on a present key: and_then passes a failure through
    // and runs the reader only on success. Presence alone picks the draft, so {"NewActionDraft":
    // null, "Defer": {...}} goes to hydrate_draft and never reaches "Defer".
    if (!draft || *draft) {
        return std::move(draft).and_then([&](bool) {
            return actions::hydrate_draft(document, *stored, kNewActionDraft)
                .transform([](auto read) { return Next{Next::NewActionDraft{std::move(read)}}; });
        });
    }
    auto found = hydrate_form<Next::NewAction>(document, *stored, kNewAction, "action_id",
                                               ids::action_id::hydrate);
    // Goes on only when the last form was looked up without error and not found, so a failure
    // skips both remaining lookups and comes out at the end. With "NewAction" and "Defer" both
    // holding maps, "NewAction" wins.
    if (found && !*found) {
        found =
            hydrate_form<Next::Defer>(document, *stored, kDefer, "date", temporal::date::hydrate);
    }
    if (found && !*found) {
        found = hydrate_form<Next::ExistingUpcoming>(document, *stored, kExistingUpcoming,
                                                     "occurrence_id", ids::occurrence_id::hydrate);
    }
    return std::move(found).and_then([](std::optional<Next> next) -> Hydrated<Next> {
        if (!next) {
            return Unexpected{no_variant_key()};
        }
        return std::move(*next);
    });
}

// Writes the one field of a form into the map under its variant's name, kept in place.
template <class Value, class Reconcile>
WriteResult reconcile_form(const Slot& slot, std::string_view field, const Value& value,
                           Reconcile&& reconcile) {
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        return reconcile(value, Slot{slot.document, map, field});
    });
}

std::string_view variant_name(const Next& next) {
    // Indexed by the position of the alternative in the variant, so this list must follow the
    // order in which Next declares its alternatives. Index 2, for example, gives "Defer"; an
    // alternative added at the end there without a name here would read past the array.
    constexpr std::string_view names[] = {kNewActionDraft, kNewAction, kDefer, kExistingUpcoming};
    return names[next.value.index()];
}

WriteResult reconcile_present_next_action(const Next& next, const Slot& slot) {
    const std::string_view name = variant_name(next);
    // Removing the other keys matters because the reader takes the first form it finds: if a
    // stored "NewAction" map stayed beside a new "Defer", the next read would still give the old
    // action.
    return reconcile_variant_map(slot, name).and_then([&](crdt::ObjectId map) -> WriteResult {
        const Slot form{slot.document, map, name};
        return orvella::visit(
            Overloaded{
                [&](const Next::NewActionDraft& draft) -> WriteResult {
                    return actions::reconcile_draft(draft.draft, form);
                },
                [&](const Next::NewAction& action) -> WriteResult {
                    return reconcile_form(form, "action_id", action.action_id,
                                          ids::action_id::reconcile);
                },
                [&](const Next::Defer& defer) -> WriteResult {
                    return reconcile_form(form, "date", defer.date, temporal::date::reconcile);
                },
                [&](const Next::ExistingUpcoming& upcoming) -> WriteResult {
                    return reconcile_form(form, "occurrence_id", upcoming.occurrence_id,
                                          ids::occurrence_id::reconcile);
                },
            },
            next.value);
    });
}

}  // namespace

Hydrated<std::optional<NextActionDocument>> hydrate_next_action(const crdt::Document& document,
                                                                crdt::ObjectId map,
                                                                std::string_view key) {
    return hydrate_unless_null(document, map, key, crdt::ValueKind::map, "null or a map",
                               hydrate_next_action_map);
}

WriteResult reconcile_next_action(const SharedValue<NextActionDocument>& next_action,
                                  const Slot& slot) {
    return next_action ? reconcile_present_next_action(*next_action, slot) : reconcile_null(slot);
}

Hydrated<EntryDocument> hydrate_entry(const crdt::Document& document, crdt::ObjectId map,
                                      std::string_view key) {
    return hydrate_map(document, map, key).and_then([&](crdt::ObjectId stored) {
        // The order decides which failure is reported when several fields are bad. Only
        // "next_action" may be missing; the other four need their key, though observations,
        // sentiment and comments may hold null.
        FieldReader reader(document, stored);
        auto occurrence_id = reader.read("occurrence_id", ids::occurrence_id::hydrate);
        auto observations = reader.read("observations", hydrate_optional_string);
        auto sentiment = reader.read("sentiment", hydrate_sentiment);
        auto comments = reader.read("comments", hydrate_optional_string);
        auto next_action = reader.read("next_action", hydrate_next_action);
        // finish calls the lambda only when no read failed, so each optional holds a value when it
        // is dereferenced.
        return std::move(reader).finish([&] {
            return EntryDocument{*occurrence_id, std::move(*observations), *sentiment,
                                 std::move(*comments), std::move(*next_action)};
        });
    });
}

WriteResult reconcile_entry(const EntryDocument& entry, const Slot& slot) {
    // An existing map is edited in place, and keys other than these five are left alone. A failure
    // midway leaves the fields already written, since nothing here takes them back.
    return reconcile_map(slot).and_then([&](crdt::ObjectId map) {
        return FieldWriter(slot.document, map)
            .write("occurrence_id", entry.occurrence_id, ids::occurrence_id::reconcile)
            .write("observations", entry.observations, reconcile_optional_string)
            .write("sentiment", entry.sentiment, reconcile_sentiment)
            .write("comments", entry.comments, reconcile_optional_string)
            .write("next_action", entry.next_action, reconcile_next_action)
            .finish();
    });
}

}  // namespace orvella::documents::surgeon::entries
