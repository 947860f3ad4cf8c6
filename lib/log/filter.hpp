// Which records pass: a default level plus per-target levels. A target level applies to that
// module path and every path below it ("model::initialized" covers
// "model::initialized::system"); the longest matching target wins.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/log/level.hpp"

namespace orvella::log {

class Filter {
  public:
    // Info for every target.
    Filter() = default;

    // Info for every target, then the comma-separated directives `level` (the default level)
    // or `target=level`, e.g. "info,model::initialized=debug"; the level "off" passes nothing.
    // A later directive for the same target replaces an earlier one; a directive that cannot
    // be read is skipped, and named in `skipped` when given.
    static Filter parse(std::string_view directives, std::vector<std::string>* skipped = nullptr);

    bool enabled(Level level, std::string_view target) const;

    // The most verbose level any target passes; nothing when every target is off.
    std::optional<Level> most_verbose() const;

    friend bool operator==(const Filter&, const Filter&) = default;

  private:
    // The least level that passes; nothing for "off".
    using Threshold = std::optional<Level>;

    Threshold default_threshold_ = Level::info;
    std::map<std::string, Threshold, std::less<>> targets_;
};

// The environment variable holding the process's filter directives.
inline constexpr const char* filter_variable = "ORVELLA_LOG";

// Filter::parse of $ORVELLA_LOG, or the default filter when it is unset.
Filter filter_from_environment(std::vector<std::string>* skipped = nullptr);

}  // namespace orvella::log
