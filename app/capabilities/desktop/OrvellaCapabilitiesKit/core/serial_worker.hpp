// A thread of its own that runs posted tasks one after another, in the order they came: the
// executors whose facility may block (the disk, the keyring) carry out their requests there.
#pragma once

#include <functional>
#include <memory>

namespace orvella::capabilities {

class SerialWorker {
  public:
    SerialWorker();
    // Waits for the task in progress; tasks not yet started are dropped.
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Safe from any thread.
    void post(std::function<void()> task);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace orvella::capabilities
