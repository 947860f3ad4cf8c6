/*
 * Keeps the stack of screens and passes a task list memo from dropped screens to the next tasks
 * screen built. Removals all go through release_from, which saves a memo in kept_memo before
 * handing the screens over to be freed. Additions take that memo back, through built or, when
 * reconcile refills an empty stack, directly. reconcile walks the stack from the root up and may
 * shorten it on the way.
 */
#include "app/core/workspace_activity/screens/navigation/navigation_state.hpp"

#include <iterator>
#include <memory>
#include <utility>

#include "lib/parallel/release.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::workspace_activity::navigation {

namespace {

HomeSelection home_of(const Screen& screen) {
    using documents::people::individual::IndividualId;
    using screens::IndividualScreenSelection;
    return orvella::visit(
        orvella::Overloaded{
            [](const Screen::Account&) { return HomeSelection{HomeSelection::Account{}}; },
            [](const Screen::Tasks&) { return HomeSelection{HomeSelection::Tasks{}}; },
            // Never asked: single-task screens are passed over.
            [](const Screen::Task&) { return HomeSelection{HomeSelection::Tasks{}}; },
            [](const Screen::Individual& s) {
                // No contact in the value means the screen is the user's own.
                const auto* contact =
                    orvella::get_if<IndividualId::Contact>(&s.screen.individual.value);
                return HomeSelection{HomeSelection::Individual{
                    contact == nullptr
                        ? IndividualScreenSelection{IndividualScreenSelection::User{}}
                        : IndividualScreenSelection{IndividualScreenSelection::Contact{
                              domain_identifiers::ContactIdValue::from(contact->id)}}}};
            },
            [](const Screen::Group& s) {
                return HomeSelection{HomeSelection::Group{s.screen.group}};
            }},
        screen.value);
}

}  // namespace

void NavigationState::select_root(const WorkspaceDestination& destination,
                                  const TasksContext& context, bool default_selection) {
    // Dropping comes before building so that the memo of an old tasks screen is already in
    // kept_memo when the new one is made.
    release_from(0);
    screens.push_back(built(destination, context, default_selection));
}

void NavigationState::push(const WorkspaceDestination& destination, const TasksContext& context,
                           bool default_selection) {
    screens.push_back(built(destination, context, default_selection));
}

void NavigationState::pop() {
    // On an empty stack size() - 1 would wrap round to a huge count.
    if (!screens.empty()) {
        release_from(screens.size() - 1);
    }
}

void NavigationState::pop_to(std::size_t count) {
    release_from(count);
}

Screen NavigationState::built(const WorkspaceDestination& destination, const TasksContext& context,
                              bool default_selection) {
    // The memo is passed as a copy of the pointer, because it is not known yet whether the new
    // screen will use it.
    auto screen = Screen::from_destination(destination, context, default_selection, kept_memo);
    // Given up only once the new screen holds this very memo. An account screen, for instance, has
    // no tasks screen, so the memo waits for a later one.
    if (const auto* tasks = screen.tasks_screen();
        tasks != nullptr && tasks->section.memo == kept_memo) {
        kept_memo.reset();
    }
    return screen;
}

void NavigationState::release_from(std::size_t count) {
    if (count >= screens.size()) {
        return;
    }
    const auto first = screens.begin() + static_cast<std::ptrdiff_t>(count);
    // A memo already kept wins over those being dropped. Otherwise the lowest dropped tasks screen
    // gives its own, and the shared pointer keeps it alive when that screen is freed.
    if (kept_memo == nullptr) {
        for (auto screen = first; screen != screens.end(); ++screen) {
            if (const auto* tasks = screen->tasks_screen()) {
                kept_memo = tasks->section.memo;
                break;
            }
        }
    }
    // With four screens and a count of 1, the last three are moved into the new vector. Moving
    // leaves emptied screens behind in the stack, so the erase below is still needed to shorten
    // it.
    auto dropped = std::make_shared<std::vector<Screen>>(std::make_move_iterator(first),
                                                         std::make_move_iterator(screens.end()));
    screens.erase(first, screens.end());
    parallel::release_in_background(std::move(dropped));
}

std::optional<HomeSelection> NavigationState::home_selection() const {
    // Searched from the top down: a stack of Tasks, Individual, Task gives the individual.
    for (auto screen = screens.rbegin(); screen != screens.rend(); ++screen) {
        if (!orvella::holds_alternative<Screen::Task>(screen->value)) {
            return home_of(*screen);
        }
    }
    return std::nullopt;
}

bool NavigationState::reconcile(const TasksContext& context, bool default_selection) {
    bool changed = false;
    for (std::size_t index = 0; index < screens.size(); ++index) {
        auto& screen = screens[index];
        if (auto* tasks = screen.tasks_screen()) {
            // The call stands left of the || so that it runs for each tasks screen reached, even
            // after an earlier one has changed.
            changed = tasks->reconcile(context, default_selection) || changed;
            continue;
        }
        const auto* individual = orvella::get_if<Screen::Individual>(&screen.value);
        const auto* contact =
            individual == nullptr
                ? nullptr
                : orvella::get_if<documents::people::individual::IndividualId::Contact>(
                      &individual->screen.individual.value);
        // Dropping shortens the vector and leaves screen, individual and contact dangling, so the
        // loop has to end here. A deleted contact at index 2 of five screens takes indexes 2 to 4
        // with it; at index 0 the stack ends up empty.
        if (contact != nullptr && context.reader.contact(contact->id) == nullptr) {
            // The screens above a deleted contact's go with it, unreconciled.
            pop_to(index);
            changed = true;
            break;
        }
    }
    if (!screens.empty() || !default_selection) {
        return changed;
    }
    // The memo may be one that the drop above has just saved. Moving it out leaves kept_memo null.
    screens.push_back(Screen::from_selection_with_default_selection(
        HomeSelection{HomeSelection::Tasks{}}, context, true, std::move(kept_memo)));
    return true;
}

}  // namespace orvella::workspace_activity::navigation
