// The keychain of a scripted shell: items by their key text. A missing item fetches as missing;
// deleting a missing item succeeds.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/core/effects/secret/secret.hpp"

namespace orvella::testing::support {

class MemoryKeychain {
  public:
    effects::secret::SecretResponse answer(const effects::secret::SecretRequest& request);

    void put(const std::string& key, std::string value) { items_[key] = std::move(value); }
    bool has(const std::string& key) const { return items_.contains(key); }
    const std::string& at(const std::string& key) const { return items_.at(key); }
    // Every key held, sorted.
    std::vector<std::string> keys() const;

  private:
    std::map<std::string, std::string> items_;
};

}  // namespace orvella::testing::support
