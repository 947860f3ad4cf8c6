// The generic form of every workflow screen: sections of typed fields, each named by the value it
// edits. Options carry the exact event that picks them, so the shell draws a form without
// knowing the domain.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/documents/work/work_wire.hpp"
#include "app/core/view/authenticated/active/ready/workspace_activity/active/recurrence_section.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/components/date/date_picker.hpp"
#include "app/core/view/components/form/avatar_editor.hpp"
#include "app/core/view/components/form/form_field_id.hpp"
#include "app/core/view/components/text/text.hpp"
#include "app/core/view/icon.hpp"
#include "lib/variant/variant.hpp"
#include "lib/wire/boxed.hpp"
#include "lib/wire/describe.hpp"
#include "lib/wire/shared.hpp"
#include "lib/wire/wire.hpp"

namespace orvella::model {
// A declaration is enough here because options hold the event through wire::Boxed. Code that
// creates or reads an event includes its full definition itself.
struct Event;
}  // namespace orvella::model

namespace orvella::view::components::form {

// Few options are drawn side by side, many in a picker.
enum class FormChoiceCardinality : std::uint32_t { Few, Many };

// A typed-in value with its input. The defaulted comparison covers every member, so a change of
// `error` alone makes two fields unequal.
struct FormTextFieldViewModel {
    // The default is just the first enumerator: a field built without an id would pass for the
    // user's first name.
    FormFieldId id = FormFieldId::UserFirstName;
    text::TextInputViewModel input;
    // Independent of `error`: nothing here fills in a message when a required field is blank.
    bool required = false;
    // The field's validation message.
    std::optional<std::string> error;
    friend bool operator==(const FormTextFieldViewModel&, const FormTextFieldViewModel&) = default;
};

struct FormDateFieldViewModel {
    // Other date fields, such as the one for NextActionDate, must set their id explicitly.
    FormFieldId id = FormFieldId::ActionDate;
    date::DatePickerViewModel picker;
    friend bool operator==(const FormDateFieldViewModel&, const FormDateFieldViewModel&) = default;
};

// One entry of a choice field. The builders fill it by position, so inserting or reordering
// members changes which argument lands in which member.
struct FormChoiceOptionViewModel {
    // Stable key of the value, such as "mine" or "theirs".
    std::string id;
    std::string label;
    std::optional<std::string> help;
    std::optional<color::AppColor> color;
    // Nothing in this type limits a list to one selected option. The builders get there by
    // comparing each distinct value with the current one.
    bool selected = false;
    // Boxed because an optional of the bare event would need its complete type here. Empty means
    // that picking the option sends nothing.
    std::optional<wire::Boxed<model::Event>> select;
    friend bool operator==(const FormChoiceOptionViewModel&,
                           const FormChoiceOptionViewModel&) = default;
};

struct FormChoiceFieldViewModel {
    FormFieldId id = FormFieldId::ActionKind;
    std::string label;
    // Not derived from the number of options: whoever fills in a long list has to set Many as
    // well.
    FormChoiceCardinality cardinality = FormChoiceCardinality::Few;
    // Shared, so a long list kept between renders (everyone a form may address) is handed out
    // again with its bytes rather than built and encoded anew.
    wire::Shared<std::vector<FormChoiceOptionViewModel>> options;
    friend bool operator==(const FormChoiceFieldViewModel&,
                           const FormChoiceFieldViewModel&) = default;
};

// Unlike a general choice option it has no string id; `value` says which sentiment it stands for,
// and icon and colour are required rather than optional.
struct FormSentimentOptionViewModel {
    std::string label;
    bool selected = false;
    documents::work::reaction::Sentiment value = documents::work::reaction::Sentiment::Neutral;
    icon::AppIcon icon = icon::AppIcon::SentimentNeutral;
    color::AppColor color = color::AppColor::SentimentNeutral;
    // Empty when the caller's `choose` gave no event for this sentiment.
    std::optional<wire::Boxed<model::Event>> select;
    friend bool operator==(const FormSentimentOptionViewModel&,
                           const FormSentimentOptionViewModel&) = default;
};

// Has no cardinality, and it holds its options directly instead of through wire::Shared, as the
// list is built anew by each call of sentiment_field.
struct FormSentimentFieldViewModel {
    FormFieldId id = FormFieldId::Sentiment;
    std::string label;
    std::vector<FormSentimentOptionViewModel> options;
    friend bool operator==(const FormSentimentFieldViewModel&,
                           const FormSentimentFieldViewModel&) = default;
};

struct FormAvatarFieldViewModel {
    // A user's avatar needs UserAvatar set explicitly, since the default names the contact's.
    FormFieldId id = FormFieldId::ContactAvatar;
    AvatarEditorViewModel editor;
    friend bool operator==(const FormAvatarFieldViewModel&,
                           const FormAvatarFieldViewModel&) = default;
};

// One field of any kind. Each alternative is a small struct of its own around a `field` member, so
// code that handles a field picks the alternative first and then reads `field`.
struct FormFieldViewModel {
    struct Text {
        FormTextFieldViewModel field;
        friend bool operator==(const Text&, const Text&) = default;
    };
    struct Date {
        FormDateFieldViewModel field;
        friend bool operator==(const Date&, const Date&) = default;
    };
    struct Choice {
        FormChoiceFieldViewModel field;
        friend bool operator==(const Choice&, const Choice&) = default;
    };
    struct Sentiment {
        FormSentimentFieldViewModel field;
        friend bool operator==(const Sentiment&, const Sentiment&) = default;
    };
    // The only alternative whose content type is declared outside this namespace.
    struct Recurrence {
        authenticated::active::ready::workspace_activity::active::RecurrenceSectionViewModel field;
        friend bool operator==(const Recurrence&, const Recurrence&) = default;
    };
    struct Avatar {
        FormAvatarFieldViewModel field;
        friend bool operator==(const Avatar&, const Avatar&) = default;
    };
    // Keep this list in step with the ORVELLA_WIRE_VARIANT entry below, which repeats the number
    // of alternatives and their names in the same order. A seventh kind of field needs a type
    // here, a name there and the count raised to 7.
    Variant<Text, Date, Choice, Sentiment, Recurrence, Avatar> value;
    friend bool operator==(const FormFieldViewModel&, const FormFieldViewModel&) = default;
};

// A run of fields drawn in vector order. Both texts are optional, so a default section is empty
// and untitled.
struct FormSectionViewModel {
    std::optional<std::string> heading;
    std::optional<std::string> help;
    std::vector<FormFieldViewModel> fields;
    friend bool operator==(const FormSectionViewModel&, const FormSectionViewModel&) = default;
};

struct FormViewModel {
    std::vector<FormSectionViewModel> sections;

    // One section without heading or help holding `fields` in order; an empty list still gives
    // that one section.
    static FormViewModel fields(std::vector<FormFieldViewModel> fields);

    friend bool operator==(const FormViewModel&, const FormViewModel&) = default;
};

}  // namespace orvella::view::components::form

ORVELLA_WIRE_ENUM(orvella::view::components::form::FormChoiceCardinality, "FormChoiceCardinality",
                  Few, Many);
// The 6 is the number of alternatives in `value`, and the names follow their order, from Text to
// Avatar.
ORVELLA_WIRE_VARIANT(orvella::view::components::form::FormFieldViewModel, "FormFieldViewModel", 6,
                     text, date, choice, sentiment, recurrence, avatar);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormFieldViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormChoiceFieldViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormSentimentFieldViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormAvatarFieldViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormChoiceCardinality);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormSectionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormTextFieldViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormDateFieldViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormChoiceOptionViewModel);
ORVELLA_WIRE_DECLARE(orvella::view::components::form::FormSentimentOptionViewModel);
// FormChoiceFieldViewModel shares the whole vector, so the vector type gets a declaration of its
// own besides the one for its element.
ORVELLA_WIRE_SHARED_DECLARE(
    std::vector<orvella::view::components::form::FormChoiceOptionViewModel>);
