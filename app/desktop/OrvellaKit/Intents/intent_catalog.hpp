// What the intents service offers on the session bus, as plain data shared by the service (its
// methods and their introspection) and the command-line client (its subcommands, options and
// help): every intent with its parameters, every entity with its queries, and the application's
// shortcuts. Titles are catalog keys with their English defaults.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace orvella::kit::intents::catalog {

// The bus names: the application identifier, its object, its two interfaces and the prefix of
// the errors its methods answer with.
inline constexpr std::string_view service_name = "app.orvella.Orvella";
inline constexpr std::string_view object_path = "/app/orvella/Orvella";
inline constexpr std::string_view intents_interface = "app.orvella.Orvella.Intents";
inline constexpr std::string_view entities_interface = "app.orvella.Orvella.Entities";
inline constexpr std::string_view error_prefix = "app.orvella.Orvella.Error.";
// The longest a question of `Ask` stays, and the wait the client gives it: a person answering may
// take their time; one who walked away ends the run after this, and the service ends the question
// with it.
inline constexpr int question_timeout_ms = 600'000;

// How a parameter crosses the bus: a required text ("s"), an optional text given as zero or one
// element ("as"), a flag ("b"), or an optional file as zero or one pair of its name and bytes
// ("a(say)"). Entities travel as their identifier text, dates as "yyyy-MM-dd" day texts and
// choices as their case name.
enum class Shape { Text, OptionalText, Flag, OptionalFile };

// What a text parameter holds, so the client can check it and say what it expects.
enum class Kind { Text, Date, Entity, Choice, Flag, File };

struct Title {
    std::string_view key;
    std::string_view english;
};

struct Parameter {
    std::string_view name;
    Title title;
    Kind kind = Kind::Text;
    bool required = false;
    // The default value's text, empty for none.
    std::string_view fallback;
    // For an entity, its type name; for a choice, its cases separated by "|".
    std::string_view values;
    // When the intent asks for the value a call leaves out, beyond a required one: "missing"
    // always, "plan" when the plan of the change needs it, or "other=case|case" when the
    // parameter `other` has one of those cases; empty never.
    std::string_view asked = {};
};

struct Intent {
    // The bus method, e.g. "AddContact".
    std::string_view method;
    // The client's subcommand, e.g. "add-contact".
    std::string_view command;
    Title title;
    std::span<const Parameter> parameters;
    // Asks for a confirmation of the plan the core computes before it changes anything.
    bool confirms = false;
    // Brings the window to the front.
    bool opens = false;
};

// The enumeration a choice parameter takes its value from: its cases (as the parameter's
// `values`), its name, and each case's title in the cases' order.
struct Enumeration {
    std::string_view cases;
    Title name;
    std::span<const Title> titles;
};

// An entity type and its queries: by identifiers, suggested, and matching a text.
struct Entity {
    std::string_view name;
    // The query methods' stem, e.g. "Contacts": Contacts(as), SuggestedContacts(),
    // ContactsMatching(sas).
    std::string_view plural;
    // The client's subcommand stem, e.g. "contacts".
    std::string_view command;
    Title title;
    // Has the text query; the user, the one entity of its type, has none.
    bool searchable = true;
    // What the text query takes after its text, e.g. the contacts' group.
    std::span<const Parameter> filters = {};
};

// What the window shows: the entities' method that answers the entity type ("type") and the
// identifier ("id") of the workspace item on screen, an empty map while it shows none; and the
// client's subcommand for it.
inline constexpr std::string_view shown_entity_method = "ShownEntity";
inline constexpr std::string_view shown_entity_command = "shown-entity";

// A shortcut of the launcher's menu: the intent it runs with its defaults, its short title, its
// phrase and the icon-theme name of its image.
struct Shortcut {
    std::string_view command;
    std::string_view intent_method;
    Title short_title;
    Title phrase;
    std::string_view icon;
};

std::span<const Intent> intents();
std::span<const Entity> entities();
std::span<const Shortcut> shortcuts();

const Intent* find_intent(std::string_view method);
// What the intent does, with its parameters as "${name}" placeholders ("Add contact ${firstName}
// ${lastName}"); none for an intent without parameters.
std::optional<Title> summary(std::string_view method);
// The enumeration of a choice parameter; none for a parameter of another kind.
const Enumeration* enumeration(const Parameter& parameter);

Shape shape(const Parameter& parameter);
// The bus signature of the shape: "s", "as", "b" or "a(say)".
std::string_view signature(Shape shape);

}  // namespace orvella::kit::intents::catalog
