// For tests of once-per-process behaviour (pipeline installation, fatal errors): runs a
// function in a forked child and collects what it wrote to standard error and how it ended.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace orvella::log::testing {

struct ChildOutcome {
    // Set when the child exited; 0 when the function returned.
    std::optional<int> exit_code;
    // Set when a signal ended the child.
    std::optional<int> signal;
    std::string standard_error;
};

ChildOutcome run_in_child(const std::function<void()>& body);

}  // namespace orvella::log::testing
