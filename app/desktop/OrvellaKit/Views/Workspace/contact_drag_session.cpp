/*
 * Holds the running drag and its contact, and tells observers when either changes. Both begin and
 * end write through assign, which compares, stores and only then notifies, so observers read the
 * new value.
 */
#include "app/desktop/OrvellaKit/Views/Workspace/contact_drag_session.hpp"

#include <utility>
#include <vector>

namespace orvella::kit::workspace {

template <class Value>
void ContactDragSessionState::assign(std::optional<Value>& property, std::optional<Value> value) {
    if (property == value) {
        return;
    }
    property = std::move(value);
    // An observer may forget itself or another while being told.
    std::vector<Observer> told;
    for (const auto& [key, observer] : observers_) {
        told.push_back(observer);
    }
    // An observer forgotten during this loop is still called in this round, since the copy holds
    // it.
    for (const auto& observer : told) {
        observer();
    }
}

void ContactDragSessionState::begin(SessionId session, std::string contact_id) {
    // Observers are told after each write, so they can see the new identifier before its contact.
    assign(id_, std::optional(session));
    assign(contact_id_, std::optional(std::move(contact_id)));
}

void ContactDragSessionState::end(SessionId session) {
    if (id_ != session) {
        return;
    }
    assign(id_, std::optional<SessionId>());
    assign(contact_id_, std::optional<std::string>());
}

std::size_t ContactDragSessionState::observe(Observer observer) {
    observers_.emplace(++last_observer_, std::move(observer));
    return last_observer_;
}

void ContactDragSessionState::forget(std::size_t observer) {
    observers_.erase(observer);
}

}  // namespace orvella::kit::workspace
