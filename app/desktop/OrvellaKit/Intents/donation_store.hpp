// The intents the person ran in the windows, kept so the desktop can offer them again: each with
// its parameters, the workspace items it involves and, for a change to one item, that item as the
// core had it afterwards, in a file of the shell's own under the data folder (intents/
// donations.json). Donations involving a deleted item are removed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lib/result/result.hpp"

namespace orvella::kit::intents {

// An item of the workspace by entity type ("Contact", "Action", …) and identifier text.
struct EntityReference {
    std::string type;
    std::string id;
    friend bool operator==(const EntityReference&, const EntityReference&) = default;
};

// A workspace item as the core answered for it: its property values by name, as text.
struct DonatedEntity {
    EntityReference entity;
    std::map<std::string, std::string> properties;
    friend bool operator==(const DonatedEntity&, const DonatedEntity&) = default;
};

struct Donation {
    // The intent's method on the bus, e.g. "DeferTask".
    std::string intent;
    // Parameter name → value text, as the bus takes them; a parameter left at its default is
    // absent. An avatar is kept by its file name alone: the picture is in the workspace.
    std::map<std::string, std::string> parameters;
    // Every item the parameters or the result name, so that deleting one removes the donation.
    std::vector<EntityReference> entities;
    // The item the change left; none for a donation of the intent alone.
    std::optional<DonatedEntity> result = std::nullopt;
    friend bool operator==(const Donation&, const Donation&) = default;
};

class DonationStore {
  public:
    // The most donations kept; the oldest go first.
    static constexpr std::size_t capacity = 200;

    explicit DonationStore(std::filesystem::path file) : file_(std::move(file)) {}

    // Adds the donation after every earlier one. Fails with why the file could not be written.
    Result<void, std::string> donate(Donation donation);
    // Removes every donation involving `entity`; gives how many went.
    Result<std::size_t, std::string> remove_involving(const EntityReference& entity);
    // Oldest first; a damaged file reads as none and is set aside beside itself (logged), so the
    // next donation neither overwrites nor keeps failing on it.
    std::vector<Donation> donations() const;

  private:
    Result<void, std::string> write(const std::vector<Donation>& donations) const;

    std::filesystem::path file_;
};

}  // namespace orvella::kit::intents
