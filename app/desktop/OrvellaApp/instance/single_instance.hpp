// One running copy per data folder: two copies would write through the same temporary files. The
// first holds an advisory lock on the folder and listens on a local socket; a later launch asks it
// to bring its window forward and exits, or, when it cannot reach it, exits with a message that
// says why.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

namespace orvella::app::instance {

// Held by the running copy for its whole life.
class InstanceLock {
  public:
    InstanceLock(int descriptor, std::unique_ptr<QLocalServer> server);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    int descriptor_;
    std::unique_ptr<QLocalServer> server_;
};

struct Claim {
    // Set for the first copy; otherwise this launch ends with `exit_code` after showing `message`.
    std::unique_ptr<InstanceLock> lock;
    int exit_code = 0;
    std::string message;
};

// Needs the Qt application object. `raise` runs on the main thread each time a later launch asks.
Claim claim_data_folder(const std::filesystem::path& folder, std::function<void()> raise);

// Brings every visible top-level window of this process to the front, restoring a minimised one;
// each keeps its size, place and maximised or full-screen state.
void raise_windows();

}  // namespace orvella::app::instance
