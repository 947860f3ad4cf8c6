// Work done by another process of the machine, which the server tells apart from the test's own
// connections: a forked child runs it and reports lines back through a pipe.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace orvella::devserver::testing {

class OtherProcess {
  public:
    using Say = std::function<void(const std::string& line)>;

    // The child runs `work`, which may report lines with `say`, then ends.
    explicit OtherProcess(const std::function<void(const Say& say)>& work);
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;
    // Ends the child if it still runs.
    ~OtherProcess();

    // The next line the child reported, if one comes within the time.
    std::optional<std::string> next_line(std::chrono::milliseconds within);

  private:
    pid_t child_ = -1;
    int pipe_ = -1;
    std::string pending_;
};

// Whether the server can tell the processes of this machine apart; where it cannot (no socket
// diagnostics, a restricted process table), every local peer is one and the limits per peer are
// limits on all of them.
bool processes_told_apart();

}  // namespace orvella::devserver::testing
