// The intents the person ran in the windows, kept so the system can offer them again: each with
// its parameters and the workspace items it involves, in a file of the shell's own under the data
// folder. Suggestions are read from it; donations involving a deleted item are removed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lib/result/result.hpp"

namespace orvella::kit::intents {

// An item of the workspace by entity type ("Contact", "Action", …) and identifier text.
struct EntityReference {
    std::string type;
    std::string id;
    friend bool operator==(const EntityReference&, const EntityReference&) = default;
};

struct Donation {
    // The intent's method on the bus, e.g. "DeferTask".
    std::string intent;
    // Parameter name → value text, as the bus takes them.
    std::map<std::string, std::string> parameters;
    std::vector<EntityReference> entities;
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
    // Oldest first; an unreadable file reads as none.
    std::vector<Donation> donations() const;
    // The identifiers of `type` the donations involve, most recent first, each once.
    std::vector<std::string> suggested(std::string_view type) const;

  private:
    Result<void, std::string> write(const std::vector<Donation>& donations) const;

    std::filesystem::path file_;
};

}  // namespace orvella::kit::intents
