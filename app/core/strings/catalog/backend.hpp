// One catalog module's tables, built from its constant data on the first lookup.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>

#include "app/core/strings/catalog/source.hpp"

namespace orvella::strings::catalog {

struct Tables;

class Backend {
  public:
    explicit Backend(const ModuleSource& source) : source_(source) {}
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    ~Backend();

    // The text of `key` in exactly the table of `tag`; none when the module has no table for the
    // tag or the table lacks the key.
    std::optional<std::string_view> translate(std::string_view tag, std::string_view key) const;
    // The same, with the key's hash_text already computed.
    std::optional<std::string_view> translate(std::string_view tag, std::string_view key,
                                              std::uint64_t key_hash) const;

  private:
    // The first caller builds every table of the module while concurrent callers wait; later
    // calls read the finished tables after one acquire load.
    const Tables& tables() const;

    enum class State : unsigned char { unbuilt, building, built };

    const ModuleSource& source_;
    mutable std::atomic<State> state_{State::unbuilt};
    // Written once, before `state_` becomes built.
    mutable const Tables* tables_ = nullptr;
};

}  // namespace orvella::strings::catalog
