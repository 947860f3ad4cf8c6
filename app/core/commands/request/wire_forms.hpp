// How the command payloads' borrowed document types cross the bridge: a field patch as the case
// index 0 (unchanged) or 1 followed by the new value, an action kind as its case index, and a
// target as the user or the contact identifier's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/core/commands/individual.hpp"
#include "app/core/documents/people/people_wire.hpp"
#include "app/core/documents/work/action_kind.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/documents/workspace/operation_value.hpp"
#include "app/core/domain_identifiers/id_value.hpp"
#include "app/core/domain_identifiers/id_value_wire.hpp"
#include "lib/result/result.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/describe.hpp"

namespace orvella::commands::request::wire_form {

// Plain mirror structs give the document types a describable shape, and the Leaf specializations
// at the end convert between the two. On the way out, to_wire picks the matching case. On the way
// in, from_wire receives a form that is already built, so the contact identifier inside it already
// exists as a value before the conversion starts. The from_wire functions return a Result, yet
// their branches produce only successes. The order of the cases ties the parts together: variants,
// enumerators and name lists have to agree on it.
template <class T>
struct OperationValueForm {
    struct Unchanged {
        friend bool operator==(const Unchanged&, const Unchanged&) = default;
    };
    struct Changed {
        T value;
        friend bool operator==(const Changed&, const Changed&) = default;
    };
    // The position of an alternative is its index, so this order has to stay in step with
    // case_names below. Swapping the two would make an untouched field read as changed.
    Variant<Unchanged, Changed> value;
    friend bool operator==(const OperationValueForm&, const OperationValueForm&) = default;
};

// Position again decides the index: Event is 0 and Commitment is 1. Inserting a kind in front
// would renumber those behind it.
enum class ActionKindForm : std::uint32_t { Event, Commitment };

// The wire name of a field patch: named after the field's type.
template <class T>
inline constexpr std::string_view operation_value_name = "OperationValue";
// A type without its own specialization falls back to the shared name "OperationValue", so two
// such types would carry the same wire name.
template <>
inline constexpr std::string_view operation_value_name<std::string> = "TextOperationValue";
template <>
inline constexpr std::string_view operation_value_name<documents::work::action_kind::ActionKind> =
    "ActionKindOperationValue";
template <>
inline constexpr std::string_view operation_value_name<documents::work::action_kind::Owner> =
    "OwnerOperationValue";
template <>
inline constexpr std::string_view operation_value_name<documents::people::group::ContactGroup> =
    "ContactGroupOperationValue";

// The contact is held as a ContactIdValue and not as the document's ContactId, which is why the
// Leaf below converts in both directions.
struct IndividualTargetForm {
    struct User {
        friend bool operator==(const User&, const User&) = default;
    };
    struct Contact {
        domain_identifiers::ContactIdValue id;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    Variant<User, Contact> value;
    friend bool operator==(const IndividualTargetForm&, const IndividualTargetForm&) = default;
};

}  // namespace orvella::commands::request::wire_form

// A partial specialization, so one definition serves whichever T is patched, and the name is
// looked up per T.
template <class T>
struct orvella::wire::VariantEnum<orvella::commands::request::wire_form::OperationValueForm<T>> {
    static constexpr std::string_view name =
        orvella::commands::request::wire_form::operation_value_name<T>;
    static constexpr std::array<std::string_view, 2> case_names{"unchanged", "changed"};
    // Matches the number of alternatives and of case_names; a new case means changing the three
    // together.
    static constexpr std::size_t bridge_cases = 2;
};

ORVELLA_WIRE_ENUM(orvella::commands::request::wire_form::ActionKindForm, "ActionKind", Event,
                  Commitment);
ORVELLA_WIRE_VARIANT(orvella::commands::request::wire_form::IndividualTargetForm,
                     "IndividualTarget", 2, user, contact);

template <class T>
struct orvella::wire::Leaf<orvella::documents::OperationValue<T>> {
    using Value = orvella::documents::OperationValue<T>;
    using Wire = orvella::commands::request::wire_form::OperationValueForm<T>;

    static Wire to_wire(const Value& patch) {
        // Tests whether a value is present, not what it holds: a patch to the empty string goes
        // out as Changed with empty text, which differs from Unchanged.
        if (patch.value()) {
            return Wire{typename Wire::Changed{*patch.value()}};
        }
        return Wire{typename Wire::Unchanged{}};
    }

    // The form is taken by value so that the new value can be moved out of it.
    static orvella::Result<Value, std::string> from_wire(Wire form) {
        if (auto* changed = orvella::get_if<typename Wire::Changed>(&form.value)) {
            return Value::changed(std::move(changed->value));
        }
        return Value::unchanged();
    }
};

template <>
struct orvella::wire::Leaf<orvella::documents::work::action_kind::ActionKind> {
    using Value = orvella::documents::work::action_kind::ActionKind;
    using Wire = orvella::commands::request::wire_form::ActionKindForm;

    static Wire to_wire(Value kind) {
        // Two-way choice: whatever is not Event becomes Commitment, and from_wire mirrors this. A
        // third kind would need both functions extended.
        return kind == Value::Event ? Wire::Event : Wire::Commitment;
    }
    static orvella::Result<Value, std::string> from_wire(Wire form) {
        return form == Wire::Event ? Value::Event : Value::Commitment;
    }
};

template <>
struct orvella::wire::Leaf<orvella::commands::individual::IndividualTarget> {
    using Value = orvella::commands::individual::IndividualTarget;
    using Wire = orvella::commands::request::wire_form::IndividualTargetForm;

    static Wire to_wire(const Value& target) {
        if (const auto* contact = orvella::get_if<Value::Contact>(&target.value)) {
            // Goes through the UUID and not through text, so nothing is parsed on the way out.
            return Wire{Wire::Contact{
                orvella::domain_identifiers::ContactIdValue::from_uuid(contact->id.uuid())}};
        }
        return Wire{Wire::User{}};
    }

    static orvella::Result<Value, std::string> from_wire(Wire form) {
        if (const auto* contact = orvella::get_if<Wire::Contact>(&form.value)) {
            return Value{Value::Contact{orvella::documents::id::ContactId::from(contact->id)}};
        }
        // Reached when get_if finds no Contact, which leaves User as the remaining case.
        return Value{Value::User{}};
    }
};
