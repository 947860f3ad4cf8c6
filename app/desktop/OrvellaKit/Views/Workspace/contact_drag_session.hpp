// The contact drag running in the open workspace's window, one instance shared by every drag
// source and drop target of that window (the frame owns it): which drag carries which contact.
// A drop target learns the contact only when the drop is performed, so while the drag hovers it
// reads the contact here. Writing a value equal to the one held changes nothing and tells no
// observer. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace orvella::kit::workspace {

class ContactDragSessionState {
  public:
    // A drag's identifier, given by the state when the drag starts.
    using SessionId = std::uint64_t;
    using Observer = std::function<void()>;

    // A fresh identifier for a drag that starts, never one given before.
    SessionId next_session() { return ++last_session_; }

    const std::optional<SessionId>& id() const { return id_; }
    const std::optional<std::string>& contact_id() const { return contact_id_; }

    // Records the drag and its contact, replacing whatever was recorded.
    void begin(SessionId session, std::string contact_id);
    // Forgets the recorded drag when it is this one; the end of an older drag leaves a newer one
    // recorded, and an end with nothing recorded does nothing.
    void end(SessionId session);

    // Calls the observer after each change of the drag or the contact, until forgotten.
    std::size_t observe(Observer observer);
    void forget(std::size_t observer);

  private:
    template <class Value>
    void assign(std::optional<Value>& property, std::optional<Value> value);

    std::optional<SessionId> id_;
    std::optional<std::string> contact_id_;
    SessionId last_session_ = 0;
    std::size_t last_observer_ = 0;
    std::map<std::size_t, Observer> observers_;
};

}  // namespace orvella::kit::workspace
