/*
 * Renders destinations as text, one visitor branch for each case. The outer text is a short word
 * for the kind of place, followed by what the nested value prints; a tasks destination is spelled
 * out field by field through the helpers below. The visitors have no catch-all branch, so a new
 * case needs its own text here.
 */
#include "app/core/workspace_activity/screens/navigation/destination.hpp"

#include "app/core/workspace_activity/screens/tasks/filters.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::screens {

namespace {

// A contact prints as its identifier's debug form alone, without a wrapper like the one around a
// group.
std::string people_scope_text(const tasks::PeopleScope& scope) {
    using P = tasks::PeopleScope;
    return orvella::visit(
        orvella::Overloaded{
            [](const P::Everyone&) { return std::string("Everyone"); },
            [](const P::Me&) { return std::string("Me"); },
            [](const P::Group& g) { return "Group(" + std::string(to_string(g.group)) + ")"; },
            [](const P::Contact& c) { return debug_string(c.contact_id); }},
        scope.value);
}

// The day is copied in unchecked. A day that is present but empty prints "Some()", which stays
// distinct from "None".
std::string optional_day_text(const std::optional<std::string>& day) {
    return day ? "Some(" + *day + ")" : std::string("None");
}

// With no dates and no selection the text ends in "from: None, to: None, selection: None }".
std::string tasks_destination_debug(const tasks::TasksDestination& destination) {
    return "TasksDestination { scope: " + people_scope_text(destination.scope) +
           ", status: " + tasks::to_string(destination.status) +
           ", owner: " + tasks::to_string(destination.owner) +
           ", from: " + optional_day_text(destination.dates.from) +
           ", to: " + optional_day_text(destination.dates.to) + ", selection: " +
           (destination.selection ? "Some(" + tasks::to_string(*destination.selection) + ")"
                                  : std::string("None")) +
           " }";
}

}  // namespace

std::string to_string(const IndividualScreenSelection& selection) {
    if (const auto* contact =
            orvella::get_if<IndividualScreenSelection::Contact>(&selection.value)) {
        return "contact " + contact->contact_id.as_str();
    }
    return "user";
}

// Prefixes add up through the nested call: an individual destination for contact x prints
// "individual contact x".
std::string to_string(const WorkspaceDestination& destination) {
    using D = WorkspaceDestination;
    return orvella::visit(
        orvella::Overloaded{
            [](const D::Account&) { return std::string("account"); },
            [](const D::Tasks& d) { return "tasks " + tasks_destination_debug(d.destination); },
            [](const D::Task&) { return std::string("task"); },
            [](const D::Group& d) { return "group " + std::string(to_string(d.group)); },
            [](const D::Individual& d) { return "individual " + to_string(d.selection); }},
        destination.value);
}

}  // namespace orvella::workspace_activity::screens
