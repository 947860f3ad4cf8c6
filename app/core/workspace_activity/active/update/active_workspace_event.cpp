/*
 * Turns open requests and events into short lower-case phrases. The text for an event is a prefix
 * for its case followed by whatever describes its payload, which comes from the to_string of the
 * nested type; an open request goes through the first overload here, so opening the contact form
 * reads "open workflow add contact". Both overloads visit the variant with one lambda per case.
 */
#include "app/core/workspace_activity/active/update/active_workspace_event.hpp"

#include "app/core/workspace_activity/workflows/router/avatar_display.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::active {

namespace {

// The group's debug form: its name capitalised ("Align").
std::string group_debug_form(documents::people::group::ContactGroup group) {
    // A copy of its own, since the first letter is changed in place.
    std::string name(documents::people::group::to_string(group));
    // Works only for a name that starts with a lower-case ASCII letter: for "align", 'a' - 'a' +
    // 'A' gives 'A'.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

}  // namespace

// The id printed is the one the request carries, and its kind differs: an edited action is named
// by its occurrence, a deleted or ended one by its action, a completed one by its entry.
std::string to_string(const ActiveWorkspaceWorkflowOpen& request) {
    using R = ActiveWorkspaceWorkflowOpen;
    using documents::people::group::to_string;
    // Every lambda has to return the same type, which is why fixed phrases are wrapped in
    // std::string. A new case without a lambda here does not compile.
    return orvella::visit(
        orvella::Overloaded{
            [](const R::AddContact&) { return std::string("add contact"); },
            [](const R::EditContact& r) { return "edit contact " + r.contact.as_str(); },
            [](const R::EditUser&) { return std::string("edit user"); },
            [](const R::EditGroup& r) { return "edit group " + std::string(to_string(r.group)); },
            [](const R::AddAction&) { return std::string("add action"); },
            [](const R::AddActionFor& r) {
                // Names the target, unlike plain "add action", so the two requests can be told
                // apart.
                return "add action for " + orvella::commands::individual::to_string(r.target);
            },
            [](const R::RecordInteraction&) { return std::string("record interaction"); },
            [](const R::EditAction& r) { return "edit action " + r.occurrence.as_str(); },
            [](const R::EditCompletedEntry& r) {
                return "edit completed entry " + r.entry.as_str();
            },
            [](const R::DeleteAction& r) { return "delete action " + r.action.as_str(); },
            [](const R::EndAction& r) { return "end action " + r.action.as_str(); },
            [](const R::DeleteContact& r) { return "delete contact " + r.contact.as_str(); },
            [](const R::DeactivateContact& r) {
                return "make contact inactive " + r.contact.as_str();
            },
            [](const R::ActivateContact& r) {
                return "make contact active " + r.contact.as_str();
            }},
        request.value);
}

std::string to_string(const ActiveWorkspaceEvent& event) {
    using E = ActiveWorkspaceEvent;
    return orvella::visit(
        orvella::Overloaded{
            [](const E::CompletionTimeFetched& e) {
                // Gives the key but not the instant, so two answers for the same key read alike.
                return "completion time fetched for " + std::to_string(e.key);
            },
            [](const E::SelectRoot& e) {
                return "select root " + screens::to_string(e.destination);
            },
            [](const E::Navigate& e) { return "navigate " + screens::to_string(e.destination); },
            [](const E::NavigateBack&) { return std::string("navigate back"); },
            [](const E::NavigateBackTo& e) {
                return "navigate back to " + std::to_string(e.depth);
            },
            [](const E::Tasks& e) { return "tasks " + screens::tasks::to_string(e.event); },
            [](const E::Avatar& e) { return "avatar " + avatar::to_string(e.event); },
            [](const E::OpenWorkflow& e) { return "open workflow " + to_string(e.request); },
            [](const E::Workflow& e) { return "workflow " + workflows::to_string(e.event); },
            [](const E::MoveContact& e) {
                // Only the group is printed: moving two different contacts to Align gives the same
                // text twice, "move contact to Align".
                return "move contact to " + group_debug_form(e.destination);
            },
            [](const E::ConsiderMove& e) {
                return "consider moving contact to " + group_debug_form(e.destination);
            },
            [](const E::ClearMoveCandidate&) { return std::string("clear move candidate"); }},
        event.value);
}

}  // namespace orvella::workspace_activity::active
